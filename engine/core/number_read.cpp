#include "engine/core/number_read.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace bm {

namespace {

// An unsigned integer of up to 10,240 bits, enough for every comparison below: 800 digits
// (2,658 bits) times 5^1,126 and shifted by the exponents' spread.
struct Big {
    static constexpr int kLimbs = 320;
    std::uint32_t limb[kLimbs];
    int used = 0;

    void set(std::uint64_t v) {
        used = 0;
        while (v) {
            limb[used++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }
    void copy(const Big& from) {
        used = from.used;
        std::memcpy(limb, from.limb, sizeof limb[0] * static_cast<std::size_t>(used));
    }
    void mulAdd(std::uint32_t m, std::uint32_t add) {
        std::uint64_t carry = add;
        for (int i = 0; i < used; ++i) {
            carry += static_cast<std::uint64_t>(limb[i]) * m;
            limb[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry && used < kLimbs) limb[used++] = static_cast<std::uint32_t>(carry);
    }
    void mulPow5(int k) {
        for (; k >= 13; k -= 13) mulAdd(1220703125u, 0); // 5^13
        std::uint32_t p = 1;
        while (k-- > 0) p *= 5;
        if (p > 1) mulAdd(p, 0);
    }
    void shiftLeft(int bits) {
        if (!used || bits <= 0) return;
        int words = bits / 32, rest = bits % 32;
        int top = used + words + 1;
        if (top > kLimbs) top = kLimbs;
        for (int i = top - 1; i >= 0; --i) {
            int from = i - words;
            std::uint64_t hi = from >= 0 && from < used ? limb[from] : 0;
            std::uint64_t lo = from - 1 >= 0 && from - 1 < used ? limb[from - 1] : 0;
            limb[i] = static_cast<std::uint32_t>(((hi << 32 | lo) << rest) >> 32);
        }
        used = top;
        while (used && !limb[used - 1]) --used;
    }
};

int compare(const Big& a, const Big& b) {
    if (a.used != b.used) return a.used < b.used ? -1 : 1;
    for (int i = a.used - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// The exact value digits * 2^e2 * 5^e5, and the search for the double nearest to it.
struct Exact {
    Big digits;
    int e2 = 0, e5 = 0;
};

double fromBits(std::uint64_t u) {
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}
std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

constexpr std::uint64_t kInfBits = 0x7ff0000000000000ull;

// The value of a positive double's bits as mantissa * 2^exponent (infinity as 2^1024).
void split(std::uint64_t u, std::uint64_t& m, int& k) {
    int field = static_cast<int>(u >> 52);
    m = u & ((1ull << 52) - 1);
    if (field == 0) {
        k = -1074;
    } else {
        m |= 1ull << 52;
        k = field - 1075;
    }
}

// Compares the exact value with the point halfway between the adjacent doubles lo and lo + 1.
int compareWithMidpoint(const Exact& x, std::uint64_t lo) {
    std::uint64_t ma, mb;
    int ka, kb;
    split(lo, ma, ka);
    split(lo + 1, mb, kb);
    int k = ka < kb ? ka : kb;
    std::uint64_t mid = (ma << (ka - k)) + (mb << (kb - k)); // times 2^(k - 1)
    Big a, b;
    a.copy(x.digits);
    b.set(mid);
    if (x.e5 > 0) a.mulPow5(x.e5);
    else
        b.mulPow5(-x.e5);
    int shift = x.e2 - (k - 1);
    if (shift > 0) a.shiftLeft(shift);
    else
        b.shiftLeft(-shift);
    return compare(a, b);
}

// The nearest double to the exact value, found from a guess a few units off by stepping one
// unit at a time while the value lies past a midpoint (a tie goes to the even neighbour).
double nearest(const Exact& x, double guess) {
    std::uint64_t u = guess != guess || guess < 0 ? 0 : bitsOf(guess);
    if (u > kInfBits) u = kInfBits;
    if (u == kInfBits) --u;
    for (;;) {
        if (u < kInfBits) {
            int c = compareWithMidpoint(x, u);
            if (c > 0 || (c == 0 && (u & 1))) {
                ++u;
                continue;
            }
        }
        if (u > 0 && u <= kInfBits) {
            int c = compareWithMidpoint(x, u - 1);
            if (c < 0 || (c == 0 && (u & 1))) {
                --u;
                continue;
            }
        }
        return fromBits(u);
    }
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int lower(char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    int l = lower(c);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// An exponent's digits, kept within a bound far past any double's range.
const char* readExponent(const char* p, long& out) {
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return nullptr;
    long e = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (e < 100000) e = e * 10 + (*p - '0');
    out = negative ? -e : e;
    return p;
}

double outOfRange(double v) {
    errno = ERANGE;
    return v;
}

// Digits after "0x": hexadecimal digits, a point, and a binary exponent after 'p'.
double readHex(const char* p, const char** end) {
    constexpr int kKept = 16; // 64 bits: more than a double's 53 and the bit that rounds
    std::uint64_t m = 0;
    int kept = 0;
    bool any = false, sticky = false, point = false;
    long e2 = 0;
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        int v = hexValue(*p);
        if (v < 0) break;
        any = true;
        if (kept == 0 && v == 0) {
            if (point) e2 -= 4;
        } else if (kept < kKept) {
            m = m << 4 | static_cast<std::uint64_t>(v);
            ++kept;
            if (point) e2 -= 4;
        } else {
            sticky |= v != 0;
            if (!point) e2 += 4;
        }
    }
    if (!any) return -1; // no digits: the caller reads just the "0"
    if (lower(*p) == 'p') {
        long e;
        if (const char* q = readExponent(p + 1, e)) {
            e2 += e;
            p = q;
        }
    }
    *end = p;
    if (m == 0) return 0;
    int bits = 0;
    for (std::uint64_t t = m; t; t >>= 1) ++bits;
    if (e2 + bits > 1025) return outOfRange(std::numeric_limits<double>::infinity());
    if (e2 + bits < -1075) return outOfRange(0);
    Exact x;
    x.digits.set(m);
    if (sticky) {
        x.digits.mulAdd(16, 1);
        e2 -= 4;
    }
    x.e2 = static_cast<int>(e2);
    // The guess: the top bits scaled by halves or doubles (exact until the result's own rounding).
    double guess = static_cast<double>(m);
    long s = e2 + (sticky ? 4 : 0);
    for (; s > 0; --s) guess *= 2;
    for (; s < 0; ++s) guess *= 0.5;
    double r = nearest(x, guess);
    if (r == 0 || r == std::numeric_limits<double>::infinity()) return outOfRange(r);
    return r;
}

double readDecimal(const char* p, const char** end) {
    constexpr int kKept = 800; // past the 768 significant digits any midpoint of two doubles has
    Exact x;
    std::uint64_t first = 0; // the first 19 digits, for the guess
    int kept = 0, inFirst = 0;
    bool any = false, sticky = false, point = false;
    long e10 = 0;
    std::uint32_t chunk = 0;
    int inChunk = 0;
    auto flush = [&] {
        static constexpr std::uint32_t kScale[] = {
            1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
        if (inChunk) x.digits.mulAdd(kScale[inChunk], chunk);
        chunk = 0;
        inChunk = 0;
    };
    x.digits.used = 0;
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        int v = *p - '0';
        any = true;
        if (kept == 0 && v == 0) {
            if (point) --e10;
        } else if (kept < kKept) {
            if (inFirst < 19) {
                first = first * 10 + static_cast<std::uint64_t>(v);
                ++inFirst;
            }
            chunk = chunk * 10 + static_cast<std::uint32_t>(v);
            if (++inChunk == 9) flush();
            ++kept;
            if (point) --e10;
        } else {
            sticky |= v != 0;
            if (!point) ++e10;
        }
    }
    if (!any) return -1;
    if (lower(*p) == 'e') {
        long e;
        if (const char* q = readExponent(p + 1, e)) {
            e10 += e;
            p = q;
        }
    }
    *end = p;
    if (kept == 0) return 0;
    // Exact for up to 15 digits: both the digits and the power of ten are doubles exactly.
    if (!sticky && kept <= 15 && e10 >= -22 && e10 <= 22) {
        double d = static_cast<double>(first);
        return e10 < 0 ? d / kPow10[-e10] : d * kPow10[e10];
    }
    if (kept + e10 > 310) return outOfRange(std::numeric_limits<double>::infinity());
    if (kept + e10 < -324) return outOfRange(0);
    if (sticky) {
        chunk = chunk * 10 + 1;
        ++inChunk;
        --e10;
    }
    flush();
    x.e2 = x.e5 = static_cast<int>(e10);
    // The guess: the first digits scaled by powers of ten, a few units from the result.
    double guess = static_cast<double>(first);
    long s = e10 + (kept + (sticky ? 1 : 0) - inFirst);
    for (; s > 22; s -= 22) guess *= 1e22;
    for (; s < -22; s += 22) guess /= 1e22;
    guess = s < 0 ? guess / kPow10[-s] : guess * kPow10[s];
    double r = nearest(x, guess);
    if (r == 0 || r == std::numeric_limits<double>::infinity()) return outOfRange(r);
    return r;
}

} // namespace

double readDouble(const char* text, char** end) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* stop = text;
    double v = 0;
    auto matches = [&](const char* word) {
        std::size_t i = 0;
        while (word[i] && lower(p[i]) == word[i]) ++i;
        return i;
    };
    if (matches("inf") == 3) {
        stop = p + (matches("infinity") == 8 ? 8 : 3);
        v = std::numeric_limits<double>::infinity();
    } else if (matches("nan") == 3) {
        // The C library's NaN carries no sign; "(chars)" after it is read when closed.
        stop = p + 3;
        if (*stop == '(') {
            const char* q = stop + 1;
            while ((*q >= '0' && *q <= '9') || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')
                ++q;
            if (*q == ')') stop = q + 1;
        }
        negative = false;
        v = std::numeric_limits<double>::quiet_NaN();
    } else if (p[0] == '0' && lower(p[1]) == 'x') {
        v = readHex(p + 2, &stop);
        if (v < 0) {
            stop = p + 1;
            v = 0;
        }
    } else {
        v = readDecimal(p, &stop);
        if (v < 0) {
            stop = text;
            v = 0;
            negative = false;
        }
    }
    if (end) *end = const_cast<char*>(stop);
    return negative ? -v : v;
}

} // namespace bm
