/*
 * Reads content files below a root directory: read checks the relative path, lets readFile load
 * the bytes unchanged, and rewords a failure to name the content path and the root.
 */
#include "platform/native/DirectoryContent.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bm::native {

Expected<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot be read: " + std::strerror(errno)};
    std::stringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return Error{path + ": read error"};
    return buf.str();
}

Expected<std::string> DirectoryContent::read(const std::string& path) const {
    // Any ".." is refused, even inside a name such as a..b.txt.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
        return Error{path + ": not a content path"};
    auto text = readFile(root_ + "/" + path);
    if (!text) return Error{path + ": cannot be read from " + root_};
    return text;
}

} // namespace bm::native
