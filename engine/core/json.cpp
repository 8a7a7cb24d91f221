/*
 * Wraps nlohmann::json so that bad input comes back as a value. parseJson() scans the raw text for
 * NUL bytes and for depth before the library sees it, and the typed readers check a value's type
 * before taking it. objectMemberSpans() works without the library: it walks the text with skip
 * helpers that take an index and return the one just past what they read, and records offsets for
 * a later parse.
 */
#include "engine/core/json.h"

#include <cmath>
#include <limits>

namespace bm {

namespace {
// DOM builder that records the parse error instead of throwing it.
class CapturingSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    // False turns off the base class's throwing. The parser is a template on the handler's type,
    // so it calls the parse_error below instead of the base's.
    explicit CapturingSax(json& root) : json_sax_dom_parser(root, false) {}
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        message = ex.what();
        // False stops the parse, so message keeps the first error.
        return false;
    }
    std::string message;
};

// The parser's own depth is unbounded; refuse absurd nesting before recursion gets deep.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    // Brackets inside strings are plain text, so quotes and escapes have to be followed: without
    // escaped, the \" in "a\"[" would seem to close the string and the [ would count as a level.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Exactly limit levels pass. Stray closers can take depth below zero; they are left
            // for the parser to report.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}
} // namespace

Expected<json> parseJson(const std::string& text, const std::string& where) {
    // The parser takes a NUL byte for the end of the text; a JSON text never holds one.
    if (auto nul = text.find('\0'); nul != std::string::npos)
        return Error{where + ": a NUL byte at offset " + std::to_string(nul)};
    if (!nestingWithin(text, 200)) return Error{where + ": nesting deeper than 200 levels"};
    json root;
    CapturingSax sax(root);
    // The last two flags refuse anything but white space and comments after the value, and let the
    // text hold comments.
    bool ok = json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, true);
    if (!ok || root.is_discarded()) {
        std::string msg = sax.message.empty() ? "not valid JSON" : sax.message;
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        auto pos = msg.find("] ");
        if (msg.rfind("[json.exception", 0) == 0 && pos != std::string::npos)
            msg = msg.substr(pos + 2);
        return Error{where + ": " + msg};
    }
    return root;
}

std::string jsonTypeName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

json jsonNumber(double v) {
    double r = std::round(v * 1e6) / 1e6;
    // 2.0000001 rounds to 2 and becomes an integer, while 0.1234567 stays a float, 0.123457. Below
    // 1e15 a whole double converts to long long exactly; larger values stay floating point.
    if (std::fabs(r) < 1e15 && r == std::round(r))
        return json(static_cast<long long>(std::llround(r)));
    return json(r);
}

std::optional<double> asNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    // Integers convert too; those beyond 2^53 may be rounded to a nearby double.
    return v.get<double>();
}

std::optional<int> asInt(const json& v) {
    if (v.is_number_integer()) {
        // Read at 64 bits so that the range test comes before the narrowing: 3000000000 gives
        // nothing instead of a wrapped int.
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole float counts as an integer: 3.0 gives 3, 2.5 gives nothing. The 2e9 bound lies
        // inside int's range, which keeps the cast defined.
        if (std::floor(d) == d && std::fabs(d) < 2e9) return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<bool> asBool(const json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::optional<std::string> asString(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

namespace {
std::size_t skipSpace(std::string_view t, std::size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}
// Past the string that opens at t[i] (a quote), or npos when it does not close.
std::size_t skipString(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote doesn't end the
        // string: for "a\"b" opening at 0 the result is 6.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}
// Past the value that starts at t[i]: strings and brackets are matched, scalars run to the
// next comma, bracket or white space (the full parse checks them).
std::size_t skipValue(std::string_view t, std::size_t i) {
    if (i >= t.size()) return std::string_view::npos;
    if (t[i] == '"') return skipString(t, i);
    if (t[i] == '{' || t[i] == '[') {
        // The closers still owed, innermost last. A bare depth count would accept [1}.
        std::vector<char> open;
        for (; i < t.size(); ++i) {
            char c = t[i];
            if (c == '"') {
                i = skipString(t, i);
                if (i == std::string_view::npos) return i;
                // The loop's own ++i follows, so step back one. In ["a"] skipString gives 4, the
                // closing bracket, which would otherwise be skipped.
                --i;
            } else if (c == '{' || c == '[') {
                open.push_back(c == '{' ? '}' : ']');
            } else if (c == '}' || c == ']') {
                if (open.empty() || open.back() != c) return std::string_view::npos;
                open.pop_back();
                if (open.empty()) return i + 1;
            }
        }
        return std::string_view::npos;
    }
    std::size_t start = i;
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' &&
           t[i] != '\t' && t[i] != '\n' && t[i] != '\r')
        ++i;
    // An empty scalar means that the value is absent, as in {"a":,}.
    return i == start ? std::string_view::npos : i;
}
} // namespace

std::optional<std::vector<JsonMemberSpan>> objectMemberSpans(std::string_view t, std::size_t at,
                                                             std::size_t* end) {
    constexpr std::size_t npos = std::string_view::npos;
    std::size_t i = skipSpace(t, at);
    if (i >= t.size() || t[i] != '{') return std::nullopt;
    std::vector<JsonMemberSpan> out;
    i = skipSpace(t, i + 1);
    if (i < t.size() && t[i] == '}') {
        if (end) *end = i + 1;
        // An empty object gives an empty list, which callers must tell apart from nothing.
        return out;
    }
    while (i < t.size()) {
        // Also ends the scan on a trailing comma, where a } stands in place of a key, and on a
        // comment before a key, although parseJson() accepts comments.
        if (t[i] != '"') return std::nullopt;
        std::size_t k = skipString(t, i);
        if (k == npos) return std::nullopt;
        // k is just past the closing quote, so the key is k - i - 2 long: in {"ab":1}, i is 1 and
        // k is 5, which leaves the 2 characters of ab.
        std::string_view key = t.substr(i + 1, k - i - 2);
        // Keys with escapes are rare in content: those objects are parsed whole.
        if (key.find('\\') != npos) return std::nullopt;
        i = skipSpace(t, k);
        if (i >= t.size() || t[i] != ':') return std::nullopt;
        std::size_t v = skipSpace(t, i + 1);
        std::size_t ve = skipValue(t, v);
        if (ve == npos) return std::nullopt;
        // Offsets count from the start of t, not from at. A repeated key gets a span for each
        // occurrence, in text order.
        out.push_back({std::string(key), v, ve});
        i = skipSpace(t, ve);
        if (i >= t.size()) return std::nullopt;
        if (t[i] == '}') {
            if (end) *end = i + 1;
            return out;
        }
        if (t[i] != ',') return std::nullopt;
        i = skipSpace(t, i + 1);
    }
    // The text ran out after a comma. end is written just on success, so here it keeps the
    // caller's value.
    return std::nullopt;
}

} // namespace bm
