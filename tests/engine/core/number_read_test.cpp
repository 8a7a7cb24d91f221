// The number reader against the host's C library: the same value (bit for bit) and the same end
// for every text, from the grammar's corners to midpoints between doubles and long digit runs.
#include "engine/core/number_read.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Comparing bit patterns tells -0 from 0, which == treats as equal.
std::uint64_t bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// The end offset is checked as well as the value, since a reader can get the number right and
// still consume too much or too little. For a NaN only its being one is compared, not its sign or
// payload bits.
void expectSameAsLibrary(const std::string& text) {
    char* ourEnd = nullptr;
    char* theirEnd = nullptr;
    double ours = bm::readDouble(text.c_str(), &ourEnd);
    double theirs = std::strtod(text.c_str(), &theirEnd);
    EXPECT_EQ(ourEnd - text.c_str(), theirEnd - text.c_str()) << "end of '" << text << "'";
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << text;
    } else {
        EXPECT_EQ(bits(ours), bits(theirs))
            << "'" << text << "': " << std::hexfloat << ours << " against " << theirs;
    }
}

TEST(NumberRead, GrammarAsTheLibraryReadsIt) {
    // Incomplete forms must fall back to the longest valid prefix: "1e+" reads 1 and stops at the
    // e, "0x" reads 0 and stops at the x, and "." reads nothing. The rounding cases sit on or
    // beside ties: 9007199254740993 lies halfway between two doubles and goes to the even one,
    // ending in 992, while a tiny extra fraction sends it to 994. Likewise 0x1p-1075 is half the
    // smallest subnormal and gives 0, but 0x1.000001p-1075 rounds up to it.
    const char* cases[] = {
        "0",
        "-0",
        "+0",
        "1",
        "-1",
        "12.5",
        "  \t\n7.25x",
        "1.",
        ".5",
        "-.5",
        ".",
        "-",
        "+",
        "",
        "e5",
        ".e5",
        "1e",
        "1e+",
        "1e-",
        "1e5",
        "1E-5",
        "1e+05",
        "00012.0300",
        "0.000",
        "1.5e3.2",
        "12abc",
        "1..2",
        "inf",
        "-INF",
        "Infinity",
        "infinit",
        "infx",
        "in",
        "i",
        "n",
        "na",
        "nan",
        "-nan",
        "NaN(abc_12)",
        "nan(",
        "nan(ab",
        "nan()",
        "0x",
        "0x.",
        "-0x",
        "0xp1",
        "0x1p",
        "0x1p+",
        "0x1.8",
        "0X1.8P1",
        "0x.8p1",
        "0x1p-1074",
        "0x1p-1075",
        "0x1.000001p-1075",
        "0x1p1023",
        "0x1p1024",
        "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff8p1023",
        "0x1.fffffffffffff7ffp1023",
        "0x123456789abcdef123p-10",
        "0x0000000000000000000001p0",
        "0x1.0000000000000800000000001p0",
        "0x1.00000000000008p0",
        "0x1.00000000000018p0",
        "1e400",
        "-1e400",
        "1e-400",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.797693134862315807937289714053e308",
        "1.7976931348623159e308",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327208828439643411e-324",
        "5e-324",
        "3e-324",
        "0.1",
        "0.2",
        "0.3",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "9007199254740993",
        "9007199254740992.5",
        "9007199254740993.0000000000000001",
        "1e23",
        "8.589973e9",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "1.00000000000000011102230246251565404236316680908203126",
    };
    for (const char* c : cases) expectSameAsLibrary(c);
}

// The exact decimal of the midpoint between a double and the next one up, from the host's long
// double (64-bit mantissa) printed in full; ties and the texts just beside them are the hard
// cases of rounding.
TEST(NumberRead, MidpointsAndTheirNeighbours) {
    // A midpoint needs one bit more than a double's 53, so a long double no wider than a double
    // would round it away.
    if (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "needs an 80-bit long double";
    std::mt19937_64 rng(20261226);
    std::vector<double> seeds = {1.0,
                                 0.1,
                                 1e-300,
                                 1e300,
                                 2.2250738585072014e-308,
                                 4e-320,
                                 1.7976931348623155e308,
                                 123456.789,
                                 9007199254740992.0};
    // The bounds are the bit patterns of the smallest subnormal and the largest finite double.
    // Drawing patterns instead of values spreads the seeds over all magnitudes.
    std::uniform_int_distribution<std::uint64_t> anyBits(1, 0x7fefffffffffffffull);
    for (int i = 0; i < 300; ++i) {
        std::uint64_t u = anyBits(rng);
        double d;
        std::memcpy(&d, &u, sizeof d);
        seeds.push_back(d);
    }
    char buf[1200];
    for (double d : seeds) {
        // The largest finite double has infinity as its upper neighbour, so there is no finite
        // midpoint to print.
        if (std::isinf(std::nextafter(d, INFINITY))) continue;
        // The cast widens the sum before it is made; added as doubles, it would be rounded or
        // could overflow.
        long double mid = (static_cast<long double>(d) + std::nextafter(d, INFINITY)) / 2;
        std::snprintf(buf, sizeof buf, "%.800Le", mid);
        std::string exact = buf; // 801 digits: exact for every midpoint
        // Split at the exponent so that digits can be appended to the mantissa without changing
        // the scale.
        std::string mantissa = exact.substr(0, exact.find('e'));
        std::string exponent = exact.substr(exact.find('e'));
        while (mantissa.back() == '0') mantissa.pop_back();
        expectSameAsLibrary(mantissa + exponent);
        // A single 1 far behind the midpoint breaks the tie upwards, so a reader that drops late
        // digits fails here. The next text adds only zeros and must remain a tie.
        expectSameAsLibrary(mantissa + "00000000000000000000001" + exponent);
        expectSameAsLibrary(mantissa + "00000000000000000000000000000000000000000000" + exponent);
        // Just below: the last digit taken down by one, then a run of nines.
        std::string below = mantissa;
        // Stops at a nonzero digit so that taking one off never needs a borrow: 1.25 becomes 1.24,
        // and the nines make it 1.24999..., just under the tie.
        std::size_t at = below.size() - 1;
        while (below[at] == '0' || below[at] == '.') --at;
        below[at] = static_cast<char>(below[at] - 1);
        expectSameAsLibrary(below + "999999999999999999999" + exponent);
        // Seventeen digits and fewer, as a printer writes them.
        for (int digits : {6, 15, 16, 17, 18}) {
            // The precision counts digits after the point, hence one less. Seventeen significant
            // digits are enough to identify any double; the shorter forms may name a neighbouring
            // value, which both readers must still agree on.
            std::snprintf(buf, sizeof buf, "%.*e", digits - 1, d);
            expectSameAsLibrary(buf);
        }
        // The hexadecimal form writes the double exactly, covering the other grammar with the same
        // seeds.
        std::snprintf(buf, sizeof buf, "%a", d);
        expectSameAsLibrary(buf);
    }
}

TEST(NumberRead, RandomDigitRunsAndExponents) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> length(1, 40), digit(0, 9), exponent(-360, 330), hex(0, 15);
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        int n = length(rng);
        // A value of -1 or n places no point, and 0 puts it before the first digit. The decimal
        // and the hexadecimal text share the same length and point.
        int point = std::uniform_int_distribution<int>(-1, n)(rng);
        for (int k = 0; k < n; ++k) {
            if (k == point) s += '.';
            s += static_cast<char>('0' + digit(rng));
        }
        // Every third text has no exponent. The others range far enough to overflow and underflow
        // as well as to give ordinary values.
        if (i % 3) s += "e" + std::to_string(exponent(rng));
        expectSameAsLibrary(s);
        std::string h = "0x";
        for (int k = 0; k < n; ++k) {
            if (k == point) h += '.';
            h += "0123456789abcdef"[hex(rng)];
        }
        // This exponent is a power of two, so it is tripled to cover -1080 to 990. With up to 40
        // hex digits in front, that passes both ends of the double range.
        h += "p" + std::to_string(exponent(rng) * 3);
        expectSameAsLibrary(h);
    }
}

TEST(NumberRead, LongRunsOfDigits) {
    // More digits than are kept: the rest still decide a tie.
    std::string half = "0." + std::string(1000, '0') + "5";
    expectSameAsLibrary(half);
    // Nine hundred zeros and e-900 cancel to exactly 1, so digits that are not stored must still
    // count towards the scale.
    expectSameAsLibrary("1" + std::string(900, '0') + "e-900");
    expectSameAsLibrary("1" + std::string(900, '0') + "1e-900");
    // The zeros and the exponent cancel, leaving the exact tie at 9007199254740993.
    expectSameAsLibrary("9007199254740993" + std::string(900, '0') + "e-900");
    expectSameAsLibrary("9007199254740993" + std::string(900, '0') + "1e-900");
    // The nines come after the scaled point, giving 9007199254740992.999..., just below that tie,
    // so it must round down.
    expectSameAsLibrary("9007199254740992" + std::string(900, '9') + "e-900");
    // Overflows through its digits alone, with no exponent to give it away.
    expectSameAsLibrary(std::string(400, '9'));
    // Three hundred f digits are 1200 one bits, so the value is just under 1 and rounds up to it.
    expectSameAsLibrary("0x" + std::string(300, 'f') + "p-1200");
}

TEST(NumberRead, OutOfRangeSetsErrno) {
    // Cleared before each call because a successful read need not reset it, and a stale ERANGE
    // would let the next check pass. The null end pointer shows that a caller may decline the end
    // position.
    errno = 0;
    EXPECT_EQ(bm::readDouble("1e400", nullptr), INFINITY);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(bm::readDouble("1e-400", nullptr), 0.0);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    EXPECT_EQ(bm::readDouble("12.5", nullptr), 12.5);
    // An ordinary read must leave errno alone, so callers can use it to detect range errors.
    EXPECT_EQ(errno, 0);
}

} // namespace
