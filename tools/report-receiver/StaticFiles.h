#pragma once
// Serving a folder: which file a request path names (never one outside the folder, also
// not through a link), the content type of a file by its extension, and how it is cached and
// which precompressed copy (NAME.br, NAME.gz beside it) answers a request.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bm::receiver {

class StaticFiles {
public:
    // root must be an existing folder; empty when it is not.
    static std::optional<StaticFiles> open(const std::string& root);
    // The file for a decoded request path ("/", "/index.html", "/assets/app.wasm"), or none.
    std::optional<std::filesystem::path> resolve(const std::string& requestPath) const;
    const std::filesystem::path& root() const { return root_; }
    // The file with suffix added to its name (".br", ".gz") when it too is a regular file
    // inside the folder.
    std::optional<std::filesystem::path> sibling(const std::filesystem::path& file,
                                                 std::string_view suffix) const;

private:
    std::filesystem::path root_; // canonical
};

// "text/html; charset=utf-8", "application/wasm", ...; application/octet-stream when unknown.
std::string contentTypeFor(const std::filesystem::path& file);

// The content codings a client takes, from its Accept-Encoding header.
enum class Encoding { Identity, Gzip, Brotli };

// The coding to answer with: Brotli before gzip, each only when the client takes it (q > 0)
// and its precompressed copy exists.
Encoding chooseEncoding(std::string_view acceptEncoding, bool haveBrotli, bool haveGzip);
// "br", "gzip" or "" for identity.
const char* encodingName(Encoding e);

// A file name carries its content's hash when it reads NAME.HASH.EXT, HASH being 8 to 64
// lowercase hexadecimal digits ("app.3f9a2c1b7d.js"): such a file never changes under its
// name, so it may be cached for good.
bool isHashedName(std::string_view fileName);
// The Cache-Control of a file by its name.
const char* cacheControlFor(std::string_view fileName);

// A strong entity tag for one stored form of a file: its size and modification time, and
// the coding, since each coding is a different body.
std::string entityTag(std::uintmax_t size, std::int64_t modifiedNs, Encoding e);
// True when an If-None-Match header ("*", or a list of tags, weak ones compared by value)
// names the tag.
bool noneMatchHits(std::string_view ifNoneMatch, std::string_view tag);

} // namespace bm::receiver
