#pragma once
// Serving a folder: which file a request path names (never one outside the folder, also
// not through a link) and the content type of a file by its extension.
#include <filesystem>
#include <optional>
#include <string>

namespace bm::receiver {

class StaticFiles {
public:
    // root must be an existing folder; empty when it is not.
    static std::optional<StaticFiles> open(const std::string& root);
    // The file for a decoded request path ("/", "/index.html", "/assets/app.wasm"), or none.
    std::optional<std::filesystem::path> resolve(const std::string& requestPath) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_; // canonical
};

// "text/html; charset=utf-8", "application/wasm", ...; application/octet-stream when unknown.
std::string contentTypeFor(const std::filesystem::path& file);

} // namespace bm::receiver
