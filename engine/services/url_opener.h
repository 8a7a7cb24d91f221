#pragma once
// Opens a web page or a mailto link with the system.
#include <string>

namespace bm {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

} // namespace bm
