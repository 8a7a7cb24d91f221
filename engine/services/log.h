#pragma once
// The diagnostic log of plain text lines.
#include <string>

namespace bm {

class Log {
public:
    virtual ~Log() = default;
    virtual void line(const std::string& text) = 0;
};

} // namespace bm
