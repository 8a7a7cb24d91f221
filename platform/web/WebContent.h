#pragma once
// The content files as the page fetched them, held in memory by relative path.
#include "engine/services/content_source.h"

#include <map>
#include <string>

namespace bm::web {

class WebContent : public ContentSource {
public:
    void add(const std::string& path, std::string text) { files_[path] = std::move(text); }
    bool has(const std::string& path) const { return files_.count(path) != 0; }
    Expected<std::string> read(const std::string& path) const override;
    std::size_t size() const { return files_.size(); }
    // Every file the page will send has arrived.
    void setComplete() { complete_ = true; }
    bool complete() const { return complete_; }

private:
    bool complete_ = false;
    std::map<std::string, std::string> files_;
};

} // namespace bm::web
