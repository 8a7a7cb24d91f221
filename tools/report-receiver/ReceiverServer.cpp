#include "tools/report-receiver/ReceiverServer.h"

#include "tools/report-receiver/FormBody.h"
#include "tools/report-receiver/GuardedServer.h"

#include <httplib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bm::receiver {

namespace {
bool isForm(const std::string& contentType) {
    std::string base = contentType.substr(0, contentType.find(';'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (auto& c : base)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base == "application/x-www-form-urlencoded";
}

bool acceptsGzip(const httplib::Request& req) {
    return req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

std::optional<std::string> gzip(const std::string& data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string out;
    out.resize(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// The body's declared length; 0 when none is declared (chunked), the most when unreadable.
std::size_t declaredLength(const httplib::Request& req) {
    std::string v = req.get_header_value("Content-Length");
    if (v.empty()) return 0;
    if (v.size() > 12 || v.find_first_not_of("0123456789") != std::string::npos) return SIZE_MAX;
    return static_cast<std::size_t>(std::strtoull(v.c_str(), nullptr, 10));
}

void plain(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}
} // namespace

ReceiverServer::ReceiverServer(ReceiverOptions options, ReportStore& store)
    : options_(std::move(options)), store_(store),
      server_(std::make_unique<GuardedServer>(options_.limits)) {
    auto& s = *server_;
    s.set_payload_max_length(options_.maxBody);
    // The body is read here rather than by the library, whose own form reading stops at
    // 8 KiB; the library still refuses a body over the limit with 413.
    s.Post(options_.path, [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
        if (!isForm(req.get_header_value("Content-Type"))) {
            plain(res, 415, "expected application/x-www-form-urlencoded");
            return;
        }
        if (declaredLength(req) > options_.maxBody) {
            plain(res, 413, "the report is too long");
            return;
        }
        std::string body;
        bool tooLong = false;
        reader([&](const char* data, std::size_t len) {
            if (body.size() + len > options_.maxBody) {
                tooLong = true;
                return false;
            }
            body.append(data, len);
            return true;
        });
        if (tooLong) {
            plain(res, 413, "the report is too long");
            return;
        }
        auto field = readFormField(body, options_.field);
        if (field.status == FieldStatus::BadEscape) {
            plain(res, 400, "malformed % escape in the form");
            return;
        }
        if (field.status == FieldStatus::Missing) {
            plain(res, 400, "missing field " + options_.field);
            return;
        }
        if (isBlank(field.value)) {
            plain(res, 400, "the report is empty");
            return;
        }
        if (!isCleanText(field.value)) {
            plain(res, 400, "the report is not UTF-8 text (or holds a NUL byte)");
            return;
        }
        if (auto st = store_.add(field.value, utcNow()); !st) {
            plain(res, 500, "the report could not be stored");
            return;
        }
        plain(res, 200, "ok");
    });
    if (options_.staticFiles) {
        s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            auto file = options_.staticFiles->resolve(req.path);
            if (!file) {
                plain(res, 404, "not found");
                return;
            }
            std::ifstream in(*file, std::ios::binary);
            std::stringstream buf;
            buf << in.rdbuf();
            if (!in.good() && !in.eof()) {
                plain(res, 500, "cannot read the file");
                return;
            }
            std::string type = contentTypeFor(*file);
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_header("Vary", "Accept-Encoding");
            // The library compresses text types itself; the WebAssembly module is ours to.
            if (type == "application/wasm" && acceptsGzip(req)) {
                if (auto z = gzip(buf.str())) {
                    res.set_header("Content-Encoding", "gzip");
                    res.set_content(*z, type.c_str());
                    return;
                }
            }
            res.set_content(buf.str(), type.c_str());
        });
    }
}

ReceiverServer::~ReceiverServer() {
    stop();
}

long ReceiverServer::refused() const {
    return server_->refused();
}

Expected<int> ReceiverServer::bind() {
    if (options_.port == 0) {
        int p = server_->bind_to_any_port(options_.host);
        if (p <= 0) return Error{"cannot listen on " + options_.host};
        port_ = p;
    } else {
        if (!server_->bind_to_port(options_.host, options_.port))
            return Error{"cannot listen on " + options_.host + ":" + std::to_string(options_.port)};
        port_ = options_.port;
    }
    return port_;
}

bool ReceiverServer::serve() {
    return server_->listen_after_bind();
}

void ReceiverServer::stop() {
    if (server_) server_->stop();
}

} // namespace bm::receiver
