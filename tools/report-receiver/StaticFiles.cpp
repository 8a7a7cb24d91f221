/*
 * Decides which file answers a request path and in what form it is sent. open fixes the root as a
 * canonical path; resolve and sibling canonicalise their candidates too and compare them with the
 * root, so links are judged by their targets. The free functions hold no state: they weigh the
 * client's Accept-Encoding against the copies that exist, derive the cache rule and entity tag,
 * test a client's tags against that one and look up the content type.
 */
#include "tools/report-receiver/StaticFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fs = std::filesystem;

namespace bm::receiver {

std::optional<StaticFiles> StaticFiles::open(const std::string& root) {
    std::error_code ec;
    fs::path canon = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canon, ec)) return std::nullopt;
    StaticFiles s;
    s.root_ = canon;
    return s;
}

std::optional<fs::path> StaticFiles::resolve(const std::string& requestPath) const {
    if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos)
        return std::nullopt;
    // The slash goes because joining an absolute path would replace root_; "//x" still leaves
    // "/x", which the is_absolute test refuses.
    std::string rel = requestPath.substr(1);
    if (rel.empty() || rel.back() == '/') rel += "index.html";
    fs::path rp(rel);
    if (rp.is_absolute()) return std::nullopt;
    // Compared part by part, so a name such as "a..b" stays allowed.
    for (auto& part : rp)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    fs::path file = fs::canonical(root_ / rp, ec); // follows links: the target is what counts
    if (ec) return std::nullopt;
    // A folder named without its closing slash gets its index too; that file may itself be a link,
    // hence the second canonical.
    if (fs::is_directory(file, ec)) {
        file = fs::canonical(file / "index.html", ec);
        if (ec) return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // Walks the paths by component, so with the root /srv/www a file under /srv/www2 does not
    // pass. r reaching the end means that the whole root is a prefix.
    auto [r, f] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    if (r != root_.end()) return std::nullopt; // outside the folder
    return file;
}

std::optional<fs::path> StaticFiles::sibling(const fs::path& file, std::string_view suffix) const {
    std::error_code ec;
    // The suffix is added to the full name, so app.js gives app.js.br.
    fs::path other = fs::canonical(fs::path(file.string() + std::string(suffix)), ec);
    if (ec || !fs::is_regular_file(other, ec)) return std::nullopt;
    auto [r, f] = std::mismatch(root_.begin(), root_.end(), other.begin(), other.end());
    if (r != root_.end()) return std::nullopt;
    return other;
}

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The weight of one Accept-Encoding item ("gzip;q=0.5"): 1 without q, 0 when unreadable.
double weightOf(std::string_view params) {
    std::size_t semi;
    while ((semi = params.find(';')) != std::string_view::npos) {
        params.remove_prefix(semi + 1);
        std::string_view p = trim(params.substr(0, params.find(';')));
        if (p.size() >= 2 && (p[0] == 'q' || p[0] == 'Q') && p[1] == '=') {
            std::string_view v = p.substr(2);
            if (v.empty() || v.size() > 5) return 0;
            if (v[0] == '1') return 1;
            if (v[0] != '0') return 0;
            // For "0.5" the loop starts past "0." and adds 5 * 0.1; a bare "0" skips it and stays
            // 0. The length limit of 5 leaves room for three decimals.
            double w = 0, scale = 0.1;
            for (std::size_t i = 2; i < v.size(); ++i, scale /= 10) {
                if (v[1] != '.' || v[i] < '0' || v[i] > '9') return 0;
                w += (v[i] - '0') * scale;
            }
            return w;
        }
    }
    return 1;
}
} // namespace

Encoding chooseEncoding(std::string_view accept, bool haveBrotli, bool haveGzip) {
    // -1 stands for not mentioned, apart from 0, which is a refusal.
    double br = -1, gz = -1, any = -1;
    while (!accept.empty()) {
        std::size_t comma = accept.find(',');
        std::string_view item = accept.substr(0, comma);
        accept = comma == std::string_view::npos ? std::string_view{} : accept.substr(comma + 1);
        std::string_view name = trim(item.substr(0, item.find(';')));
        double w = weightOf(item);
        if (equalsNoCase(name, "br")) br = w;
        else if (equalsNoCase(name, "gzip") || equalsNoCase(name, "x-gzip"))
            gz = w;
        else if (name == "*")
            any = w;
    }
    // Done after the loop because '*' may come before the names. "gzip, *;q=0" leaves gzip at 1
    // and sets br to 0.
    if (br < 0) br = any;
    if (gz < 0) gz = any;
    // A tie goes to Brotli. "br;q=0.5, gzip" gives gzip when both copies exist and Brotli when
    // only that copy does; with an empty header both weights stay -1 and the plain file is sent.
    if (haveBrotli && br > 0 && (br >= gz || !haveGzip)) return Encoding::Brotli;
    if (haveGzip && gz > 0) return Encoding::Gzip;
    return Encoding::Identity;
}

const char* encodingName(Encoding e) {
    switch (e) {
    case Encoding::Brotli: return "br";
    case Encoding::Gzip: return "gzip";
    default: return "";
    }
}

bool isHashedName(std::string_view name) {
    std::size_t last = name.rfind('.');
    if (last == std::string_view::npos || last == 0) return false;
    std::size_t prev = name.rfind('.', last - 1);
    if (prev == std::string_view::npos || prev == 0) return false;
    // In "app.3f9a2c1b.js" the dots are at 3 and 12, so the hash is the 12 - 3 - 1 = 8 characters
    // from 4. "jquery.min.js" fails on length.
    std::string_view hash = name.substr(prev + 1, last - prev - 1);
    if (hash.size() < 8 || hash.size() > 64) return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return last + 1 < name.size();
}

const char* cacheControlFor(std::string_view name) {
    // 31536000 seconds are 365 days. no-cache still lets a browser keep the file but makes it ask
    // each time, which a matching entity tag answers with a 304.
    return isHashedName(name) ? "public, max-age=31536000, immutable" : "no-cache";
}

std::string entityTag(std::uintmax_t size, std::int64_t modifiedNs, Encoding e) {
    char buf[64];
    // Size and time are in hexadecimal: the tag of 4096 bytes sent as gzip starts with 1000 and
    // ends in -gzip. The longest result, 40 characters, fits buf.
    std::snprintf(buf, sizeof buf, "\"%jx-%llx%s%s\"", size,
                  static_cast<unsigned long long>(modifiedNs), e == Encoding::Identity ? "" : "-",
                  encodingName(e));
    return buf;
}

bool noneMatchHits(std::string_view header, std::string_view tag) {
    if (trim(header) == "*") return true;
    std::string_view want = tag;
    while (!header.empty()) {
        std::size_t comma = header.find(',');
        std::string_view item = trim(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
        // The mark of a weak tag is dropped, so W/"x" matches "x". Splitting at commas works
        // because entityTag puts none in a tag.
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == want) return true;
    }
    return false;
}

std::string contentTypeFor(const fs::path& file) {
    // Only the last extension counts, and lower case makes .PNG match; a name without one falls
    // through to the default.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, const char*> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".txt", "text/plain; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".data", "application/octet-stream"},
    };
    for (auto& [e, t] : types)
        if (ext == e) return t;
    return "application/octet-stream";
}

} // namespace bm::receiver
