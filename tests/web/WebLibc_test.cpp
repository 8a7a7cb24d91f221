// The page's small snprintf against the host's: the same text and the same count, a truncated
// buffer included, for the conversions it takes; the others are refused.
#include "platform/web/WebLibc.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

struct Both {
    std::string ours, theirs;
    int ourCount, theirCount;
};

// Runs the same arguments through both formatters. size is what each is told its buffer holds, so
// it must not exceed the 128 bytes here. The buffers start zeroed, so a size of 0, where nothing
// is written, compares as two empty strings.
Both format(std::size_t size, const char* fmt, ...) {
    char a[128] = {}, b[128] = {};
    va_list args, copy;
    va_start(args, fmt);
    // Reading a va_list uses it up, so the second formatter needs its own copy, made before the
    // first one runs.
    va_copy(copy, args);
    Both r;
    r.ourCount = bm::web::formatText(a, size, fmt, args);
    r.theirCount = std::vsnprintf(b, size, fmt, copy);
    va_end(copy);
    va_end(args);
    r.ours = a;
    r.theirs = b;
    return r;
}

#define EXPECT_SAME(...)                                                                           \
    do {                                                                                           \
        Both r = format(__VA_ARGS__);                                                              \
        EXPECT_EQ(r.ours, r.theirs) << #__VA_ARGS__;                                               \
        EXPECT_EQ(r.ourCount, r.theirCount) << #__VA_ARGS__;                                       \
    } while (0)

TEST(WebLibc, FormatsAsTheHostLibraryDoes) {
    // The JSON library's own two: escapes and a character in an error message.
    EXPECT_SAME(128, "\\u%04x", 0x1f);
    EXPECT_SAME(128, "<U+%.4X>", 0xab);
    EXPECT_SAME(128, "%d|%i|%u", -42, 7, 4000000000u);
    // Covers the corner cases of sign, width and precision: %.0d of 0 prints no digits at all, and
    // %8.3d of -7 gives -007 padded with spaces to eight.
    EXPECT_SAME(128, "%5d|%-5d|%05d|%+d|% d|%.3d|%.0d|%8.3d", 42, 42, -42, 3, 3, 5, 0, -7);
    EXPECT_SAME(128, "%x|%X|%#x|%#X|%#o|%o|%#o|%08x", 255u, 255u, 255u, 0u, 8u, 0u, 0u, 0xbeefu);
    // The length modifiers cut the value down: 300 prints as 44 in one byte and 70000 as 4464 in
    // two.
    EXPECT_SAME(128, "%hhd|%hd|%hhu|%hu", 300, 70000, 300, 70000);
    EXPECT_SAME(128, "%ld|%lld|%lu|%llx|%zu|%jd", -5L, -9000000000LL, 5UL, 0xfedcba9876543210ULL,
                static_cast<std::size_t>(12), static_cast<intmax_t>(-1));
    EXPECT_SAME(128, "%s|%5s|%-5s|%.2s|%c|%3c|%%", "abc", "ab", "ab", "abc", 'z', 'y');
    EXPECT_SAME(128, "%*d|%-*d|%.*d", 6, 1, 4, 2, 3, 9);
    // The lowest long long is written as a subtraction because its magnitude does not fit the
    // type, which is also why a formatter cannot simply negate it.
    EXPECT_SAME(128, "%lld", static_cast<long long>(-9223372036854775807LL - 1));
    EXPECT_SAME(128, "plain text");
}

TEST(WebLibc, ATruncatedBufferStillCountsTheWholeText) {
    // The whole text is 6 characters; a buffer of 5 keeps the first 4 and the terminator, while
    // the count returned is still 6.
    EXPECT_SAME(5, "\\u%04x", 0x1f);
    EXPECT_SAME(1, "%d", 12345);
    EXPECT_SAME(0, "%s", "abc");
}

TEST(WebLibc, RefusesWhatItDoesNotFormat) {
    char buf[16] = "x";
    auto call = [&](const char* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        int n = bm::web::formatText(buf, sizeof buf, fmt, args);
        va_end(args);
        return n;
    };
    // A conversion that is not taken gives -1 for the whole call, so a caller has to check for a
    // negative count.
    EXPECT_EQ(call("%f", 1.5), -1);
    EXPECT_EQ(call("%g", 1.5), -1);
    EXPECT_EQ(call("%p", buf), -1);
}

} // namespace
