/*
 * Formats text for the page's snprintf and reads numbers for its strtod. formatText walks the
 * format once: plain characters go straight to a Sink, and each conversion is parsed as flags,
 * width, precision and length before its argument is taken from the list. The Sink stops storing
 * at the end of the buffer but goes on counting, so the result is the full length. In the
 * Emscripten build the extern "C" functions at the end take the C library's names and forward here
 * or trap.
 */
#include "platform/web/WebLibc.h"

#include "engine/core/number_read.h"

#include <cstdint>
#include <cstring>

namespace bm::web {

namespace {

// Appends to the caller's buffer, counting what would have been written past its end.
struct Sink {
    char* out;
    std::size_t size;
    std::size_t length = 0;
    void put(char c) {
        // The last byte is kept for the terminator: with size 4, "abcdef" stores "abc" while
        // length reaches 6. With size 0 nothing is stored, so out is not touched.
        if (length + 1 < size) out[length] = c;
        ++length;
    }
    void repeat(char c, int n) {
        while (n-- > 0) put(c);
    }
    void finish() {
        // Ends the text after its last character, or in the last byte when it was cut: length 6 in
        // size 4 puts the terminator at index 3.
        if (size) out[length < size ? length : size - 1] = '\0';
    }
};

} // namespace

int formatText(char* out, std::size_t size, const char* format, va_list args) {
    Sink sink{out, size};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            sink.put(*p);
            continue;
        }
        ++p;
        bool left = false, zero = false, plus = false, space = false, alt = false;
        // Flags may come in any order and repeat; the first other character ends the loop, so a 0
        // here is a flag and never part of the width.
        for (;; ++p) {
            if (*p == '-') left = true;
            else if (*p == '0')
                zero = true;
            else if (*p == '+')
                plus = true;
            else if (*p == ' ')
                space = true;
            else if (*p == '#')
                alt = true;
            else
                break;
        }
        int width = 0, precision = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative * width means left-aligned: -5 acts as the - flag with width 5.
            if (width < 0) {
                left = true;
                width = -width;
            }
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            // A dot with no digits means precision 0. A negative * precision stays below zero,
            // which counts as none given.
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
            }
        }
        int longs = 0; // -2 hh, -1 h, 1 l, 2 ll (j, z and t as wide as their types)
        for (;; ++p) {
            if (*p == 'h') --longs;
            else if (*p == 'l')
                ++longs;
            else if (*p == 'j' || *p == 't' || *p == 'z')
                longs = *p == 'j' ? 2 : sizeof(std::size_t) == 8 ? 2 : 1;
            else
                break;
        }
        char conv = *p;
        if (conv == '%') {
            sink.put('%');
            continue;
        }
        // The 0 flag has no effect here. A %c of '\0' still puts one character, as its n is fixed
        // at 1; for %s the precision is tested before the next character matters, and it caps the
        // length: "%.2s" of "abc" gives "ab".
        if (conv == 'c' || conv == 's') {
            char c = 0;
            const char* s = &c;
            std::size_t n = 1;
            if (conv == 'c') {
                c = static_cast<char>(va_arg(args, int));
            } else {
                s = va_arg(args, const char*);
                if (!s) s = "(null)";
                n = 0;
                while (s[n] && (precision < 0 || n < static_cast<std::size_t>(precision))) ++n;
            }
            int pad = width - static_cast<int>(n);
            if (!left) sink.repeat(' ', pad);
            for (std::size_t i = 0; i < n; ++i) sink.put(s[i]);
            if (left) sink.repeat(' ', pad);
            continue;
        }
        unsigned base = conv == 'x' || conv == 'X' ? 16 : conv == 'o' ? 8 : 10;
        bool isSigned = conv == 'd' || conv == 'i';
        // Base 10 without d, i or u is a conversion not made here, as is a format that ends inside
        // a conversion. What was written so far is terminated before the -1.
        if (!isSigned && conv != 'u' && base == 10) {
            if (size) sink.finish();
            return -1;
        }
        std::uint64_t v;
        bool negative = false;
        if (isSigned) {
            // The type read must match what the caller passed, or later arguments would be
            // misread. char and short arrive promoted to int, so they are read as int and then
            // narrowed: %hhd of 300 gives 44.
            std::int64_t s = longs >= 2   ? va_arg(args, long long)
                             : longs == 1 ? va_arg(args, long)
                                          : va_arg(args, int);
            if (longs == -1) s = static_cast<short>(s);
            if (longs <= -2) s = static_cast<signed char>(s);
            negative = s < 0;
            // Negated as unsigned, because the most negative 64-bit value has no positive
            // counterpart and negating it signed would overflow.
            v = negative ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
        } else {
            v = longs >= 2   ? va_arg(args, unsigned long long)
                : longs == 1 ? va_arg(args, unsigned long)
                             : va_arg(args, unsigned);
            if (longs == -1) v = static_cast<unsigned short>(v);
            if (longs <= -2) v = static_cast<unsigned char>(v);
        }
        // Enough for the longest case, 22 octal digits of a 64-bit value. Digits are stored lowest
        // first and put out in reverse.
        char digits[24];
        int n = 0;
        const char* set = conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        for (std::uint64_t t = v; t; t /= base) digits[n++] = set[t % base];
        // The loop above yields no digit for zero. Without a precision it prints "0"; with an
        // explicit precision of 0 it prints no digits.
        if (precision < 0 && v == 0) digits[n++] = '0';
        int zeros = precision > n ? precision - n : 0;
        // # makes an octal number start with 0: 8 gives "010". A plain zero already does, and zero
        // with precision 0 gets its single "0" here.
        if (alt && base == 8 && zeros == 0 && (n == 0 || digits[n - 1] != '0')) zeros = 1;
        const char* prefix = negative ? "-" : plus && isSigned ? "+" : space && isSigned ? " " : "";
        if (alt && base == 16 && v) prefix = conv == 'X' ? "0X" : "0x";
        int prefixLength = static_cast<int>(std::strlen(prefix));
        int pad = width - prefixLength - zeros - n;
        // The padding becomes zeros after the sign or prefix: "%05d" of -42 has pad 2 and gives
        // "-0042". A - flag or an explicit precision turns this off.
        if (zero && !left && precision < 0) {
            zeros += pad > 0 ? pad : 0;
            pad = 0;
        }
        if (!left) sink.repeat(' ', pad);
        for (const char* q = prefix; *q; ++q) sink.put(*q);
        sink.repeat('0', zeros);
        while (n) sink.put(digits[--n]);
        if (left) sink.repeat(' ', pad);
    }
    sink.finish();
    // The length without the terminator, even when the text was cut, so a caller can size a buffer
    // from it.
    return static_cast<int>(sink.length);
}

} // namespace bm::web

#ifdef __EMSCRIPTEN__
#include <locale.h>
#include <stdlib.h>

// The page's own build links these in place of the C library's.
extern "C" int snprintf(char* out, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = bm::web::formatText(out, size, format, args);
    va_end(args);
    // A conversion it does not make (a floating point one, say) stops the page loudly: a caller
    // such as std::to_string(double) would otherwise retry with ever larger buffers.
    if (n < 0) __builtin_trap();
    return n;
}

extern "C" double strtod(const char* text, char** end) { return bm::readDouble(text, end); }
// The same file of the C library defines these, which its C++ library refers to (the game
// calls none of them): defined here so that the long double reader is not linked at all.
extern "C" double strtod_l(const char* text, char** end, locale_t) {
    return bm::readDouble(text, end);
}
extern "C" float strtof(const char*, char**) { __builtin_trap(); }
extern "C" float strtof_l(const char*, char**, locale_t) { __builtin_trap(); }
extern "C" long double strtold(const char*, char**) { __builtin_trap(); }
extern "C" long double strtold_l(const char*, char**, locale_t) { __builtin_trap(); }
#endif
