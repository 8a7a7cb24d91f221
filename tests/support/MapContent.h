#pragma once
// Content read from a map of file names to texts: small fixtures for tests.
#include "engine/services/content_source.h"

#include <map>
#include <string>

namespace bm::test {

class MapContent : public ContentSource {
public:
    std::map<std::string, std::string> files;
    Expected<std::string> read(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return Error{path + ": no such file"};
        return it->second;
    }
};

} // namespace bm::test
