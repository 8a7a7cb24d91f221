#include "engine/core/json.h"

#include <cmath>
#include <limits>

namespace bm {

namespace {
// DOM builder that records the parse error instead of throwing it.
class CapturingSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit CapturingSax(json& root) : json_sax_dom_parser(root, false) {}
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        message = ex.what();
        return false;
    }
    std::string message;
};

// The parser's own depth is unbounded; refuse absurd nesting before recursion gets deep.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') --depth;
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
    if (std::fabs(r) < 1e15 && r == std::round(r)) return json(static_cast<long long>(std::llround(r)));
    return json(r);
}

std::optional<double> asNumber(const json& v) {
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

std::optional<int> asInt(const json& v) {
    if (v.is_number_integer()) {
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

} // namespace bm
