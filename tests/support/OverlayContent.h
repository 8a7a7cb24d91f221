#pragma once
// The game's content directory with some files replaced by the test's texts.
#include "engine/services/content_source.h"
#include "platform/native/DirectoryContent.h"

#include <map>
#include <string>

namespace bm::test {

std::string contentDir();

class OverlayContent : public ContentSource {
public:
    explicit OverlayContent(std::string root = contentDir()) : base_(std::move(root)) {}
    std::map<std::string, std::string> replaced;
    Expected<std::string> read(const std::string& path) const override {
        if (auto it = replaced.find(path); it != replaced.end()) return it->second;
        return base_.read(path);
    }

private:
    native::DirectoryContent base_;
};

} // namespace bm::test
