#pragma once
// Text to double as the C library's strtod reads it: the same grammar (space, sign, decimal or
// hexadecimal digits, exponent, "inf", "infinity", "nan", "nan(...)"), the same correctly rounded
// result (to nearest, ties to even) and the same end. It uses only 64-bit integer and double
// arithmetic, so the web build can take it instead of the C library's long double reader.
namespace bm {

// `end`, when given, is set after the last character read, or to `text` when nothing was read.
// The errno of a result out of range is ERANGE, as the C library sets it.
double readDouble(const char* text, char** end);

} // namespace bm
