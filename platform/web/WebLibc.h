#pragma once
// Smaller stand-ins for two C library functions in the page's code. The C library's snprintf
// and strtod carry its whole printf engine and a long double number reader (about 9 KB of
// compressed code); the game and its JSON library use only integer and text formats and decimal
// reading, which these provide with the same results.
#include <cstdarg>
#include <cstddef>

namespace bm::web {

// vsnprintf for the conversions d i u x X o c s and %, with the flags - 0 + space #, a width and
// a precision (numbers or *), and the length modifiers hh h l ll j z t. Any other conversion
// (floating point, %n, %p) makes it return -1, and the page's snprintf stop.
int formatText(char* out, std::size_t size, const char* format, va_list args);

} // namespace bm::web
