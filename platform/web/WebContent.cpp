/*
 * Serves content files from memory; a path not added gives an error naming it.
 */
#include "platform/web/WebContent.h"

namespace bm::web {

Expected<std::string> WebContent::read(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return Error{path + ": not in the downloaded content"};
    return it->second;
}

} // namespace bm::web
