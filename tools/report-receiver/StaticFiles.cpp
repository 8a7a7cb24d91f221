#include "tools/report-receiver/StaticFiles.h"

#include <algorithm>
#include <cctype>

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
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos) return std::nullopt;
    std::string rel = requestPath.substr(1);
    if (rel.empty() || rel.back() == '/') rel += "index.html";
    fs::path rp(rel);
    if (rp.is_absolute()) return std::nullopt;
    for (auto& part : rp)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    fs::path file = fs::canonical(root_ / rp, ec); // follows links: the target is what counts
    if (ec) return std::nullopt;
    if (fs::is_directory(file, ec)) {
        file = fs::canonical(file / "index.html", ec);
        if (ec) return std::nullopt;
    }
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    auto [r, f] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    if (r != root_.end()) return std::nullopt; // outside the folder
    return file;
}

std::string contentTypeFor(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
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
