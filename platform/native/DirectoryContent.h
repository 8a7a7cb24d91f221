#pragma once
// Reads content files from a directory on disk.
#include "engine/services/content_source.h"

#include <string>

namespace bm::native {

class DirectoryContent : public ContentSource {
public:
    explicit DirectoryContent(std::string root) : root_(std::move(root)) {}
    // Only relative paths inside the root are read.
    Expected<std::string> read(const std::string& path) const override;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// Reads a whole file; the error names it.
Expected<std::string> readFile(const std::string& path);

} // namespace bm::native
