/*
 * Runs the HTTP side of the receiver. The constructor registers the routes: a POST whose report
 * passes checks of type, length, form field and text before it reaches the store, then the inbox's
 * routes, then, with a folder set, a GET for whatever is left. bind must succeed before serve,
 * which blocks until stop is called; the destructor calls stop as well. The handlers capture this
 * and use options_ and store_, so the store, held by reference, must outlive the server.
 */
#include "tools/report-receiver/ReceiverServer.h"

#include "tools/report-receiver/FormBody.h"
#include "tools/report-receiver/GuardedServer.h"
#include "tools/report-receiver/Inbox.h"

#include <httplib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace bm::receiver {

namespace fs = std::filesystem;

namespace {
// Compares only the part before the first ';', without trailing spaces and in lower case, so
// "Application/X-WWW-Form-Urlencoded ; charset=UTF-8" passes and "multipart/form-data" does not.
bool isForm(const std::string& contentType) {
    std::string base = contentType.substr(0, contentType.find(';'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (auto& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return base == "application/x-www-form-urlencoded";
}

// The body's declared length; 0 when none is declared (chunked), the most when unreadable.
std::size_t declaredLength(const httplib::Request& req) {
    std::string v = req.get_header_value("Content-Length");
    if (v.empty()) return 0;
    // Twelve digits at most keep strtoull far from overflow; a sign, a space or a longer number
    // gives SIZE_MAX, which the caller's limit check turns into a 413.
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
        // Turns away an oversized report before reading it. A chunked body counts as 0 here and is
        // measured by the reader below.
        if (declaredLength(req) > options_.maxBody) {
            plain(res, 413, "the report is too long");
            return;
        }
        std::string body;
        bool tooLong = false;
        reader([&](const char* data, std::size_t len) {
            // Tested before appending, so body never grows past maxBody: with a limit of 65536 and
            // 65000 bytes held, a piece of 536 still fits and one of 537 stops the reading.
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
    // The library tries handlers in the order they were registered, so the inbox must come before
    // the catch-all pattern below, which would otherwise take its GETs.
    addInboxRoutes(s, store_, options_.inbox);
    if (options_.staticFiles) {
        s.Get(".*",
              [this](const httplib::Request& req, httplib::Response& res) { serveFile(req, res); });
    }
}

namespace {
// Reads a file in pieces as the answer is written, so a large file never sits in memory.
void streamFile(httplib::Response& res, const fs::path& file, std::uintmax_t size,
                const std::string& type) {
    // The provider runs after the handler has returned, so the stream is shared into the lambda to
    // stay open until the answer is finished.
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    res.set_content_provider(
        static_cast<std::size_t>(size), type,
        [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            char buf[64 * 1024];
            // A short read leaves the end and fail bits set, and seekg does nothing on a failed
            // stream.
            in->clear();
            in->seekg(static_cast<std::streamoff>(offset));
            // Sends at most 64 KiB a call; the library asks again from the new offset. A file of
            // 100000 bytes goes out as 65536 and then 34464.
            in->read(buf, static_cast<std::streamsize>(std::min(length, sizeof buf)));
            std::streamsize got = in->gcount();
            if (got <= 0) return false; // the file shrank or cannot be read: the answer is cut off
            return sink.write(buf, static_cast<std::size_t>(got));
        });
}
} // namespace

void ReceiverServer::serveFile(const httplib::Request& req, httplib::Response& res) const {
    auto& files = *options_.staticFiles;
    auto file = files.resolve(req.path);
    if (!file) {
        plain(res, 404, "not found");
        return;
    }
    // A precompressed copy written beside the file by the build; never compressed here.
    auto br = files.sibling(*file, ".br");
    auto gz = files.sibling(*file, ".gz");
    Encoding enc = chooseEncoding(req.get_header_value("Accept-Encoding"), br.has_value(),
                                  gz.has_value());
    // Both dereferences hold because chooseEncoding returns a coding only when told that its copy
    // exists.
    fs::path body = enc == Encoding::Brotli ? *br : enc == Encoding::Gzip ? *gz : *file;
    std::error_code ec;
    std::uintmax_t size = fs::file_size(body, ec);
    auto modified = fs::last_write_time(body, ec);
    if (ec) {
        plain(res, 500, "cannot read the file");
        return;
    }
    // The cache rule goes by the plain file's name: "app.3f9a2c1b.js.br" would not count as
    // hashed.
    std::string name = file->filename().string();
    std::string tag = entityTag(size,
                                static_cast<std::int64_t>(modified.time_since_epoch().count()), enc);
    // Set before the 304 so that both answers carry them. Vary goes out for the uncompressed form
    // too, since a shared cache must not hand one client's coding to another.
    res.set_header("ETag", tag);
    res.set_header("Cache-Control", cacheControlFor(name));
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (noneMatchHits(req.get_header_value("If-None-Match"), tag)) {
        res.status = 304;
        return;
    }
    if (enc != Encoding::Identity) res.set_header("Content-Encoding", encodingName(enc));
    streamFile(res, body, size, contentTypeFor(*file));
}

ReceiverServer::~ReceiverServer() { stop(); }

long ReceiverServer::refused() const { return server_->refused(); }

Expected<int> ReceiverServer::bind() {
    if (options_.port == 0) {
        int p = server_->bind_to_any_port(options_.host);
        if (p <= 0) return Error{"cannot listen on " + options_.host};
        // Keeps the port the system picked, so port() is right for a configured 0 too.
        port_ = p;
    } else {
        if (!server_->bind_to_port(options_.host, options_.port))
            return Error{"cannot listen on " + options_.host + ":" + std::to_string(options_.port)};
        port_ = options_.port;
    }
    server_->widenBacklog();
    return port_;
}

bool ReceiverServer::serve() { return server_->listen_after_bind(); }

void ReceiverServer::stop() {
    if (server_) server_->stop();
}

} // namespace bm::receiver
