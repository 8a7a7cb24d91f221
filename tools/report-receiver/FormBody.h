#pragma once
// Reading an application/x-www-form-urlencoded body.
#include <optional>
#include <string>

namespace bm::receiver {

// The decoded value of the first field named key ('+' is a space, %XX a byte), or none
// when the field is missing or its escapes are broken.
std::optional<std::string> formField(const std::string& body, const std::string& key);

} // namespace bm::receiver
