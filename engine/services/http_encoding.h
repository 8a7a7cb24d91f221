#pragma once
// Escaping for URLs and forms.
#include <string>
#include <utility>
#include <vector>

namespace bm {

// Percent-encodes the UTF-8 bytes of every character outside the unreserved set
// (A-Z a-z 0-9 - . _ ~), with upper-case hex digits: a line feed becomes %0A.
std::string uriEscapeData(const std::string& s);

// An application/x-www-form-urlencoded body: key=value pairs joined by '&', each part
// escaped as uriEscapeData does.
std::string formUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace bm
