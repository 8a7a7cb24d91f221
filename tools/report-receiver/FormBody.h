#pragma once
// Reading an application/x-www-form-urlencoded body, and what a report's text must be.
#include <optional>
#include <string>
#include <string_view>

namespace bm::receiver {

enum class FieldStatus { Found, Missing, BadEscape };

struct FieldResult {
    FieldStatus status = FieldStatus::Missing;
    std::string value; // decoded, when found
};

// The first field named key ('+' is a space, %XX a byte). A broken escape anywhere in the
// body makes the whole body malformed (BadEscape), whether or not it is in that field.
FieldResult readFormField(const std::string& body, const std::string& key);

// The decoded value of the first field named key, or none when the field is missing or the
// body's escapes are broken.
std::optional<std::string> formField(const std::string& body, const std::string& key);

// True when text is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF)
// and holds no NUL byte.
bool isCleanText(std::string_view text);

// True when text holds nothing but spaces, tabs and line breaks (or nothing at all).
bool isBlank(std::string_view text);

} // namespace bm::receiver
