#pragma once
// JSON reading without exceptions: parse errors and type mismatches come back as values.
#include "engine/core/expected.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

using json = nlohmann::ordered_json;

// Parses text; on failure the error names `where` (usually the file) and the position.
Expected<json> parseJson(const std::string& text, const std::string& where);

// One member of an object found in a JSON text: its key and where its value's text lies.
struct JsonMemberSpan {
    std::string key;
    std::size_t begin = 0, end = 0; // the value is text[begin, end)
};
// The members of the object whose text starts at `at` (white space may come first), without
// parsing their values, so that a large object can be parsed a member at a time; `end` is set
// to just past its closing brace. Nothing when that text is not an object, a key is not a
// plain string, or a value's brackets and quotes do not match (a full parse names the fault).
std::optional<std::vector<JsonMemberSpan>> objectMemberSpans(std::string_view text, std::size_t at,
                                                             std::size_t* end = nullptr);

// A short name of a JSON value's type, for error messages.
std::string jsonTypeName(const json& v);

// A number as reports write it: integral values without a fraction ("3", not "3.0"),
// others rounded to six decimals.
json jsonNumber(double v);

// Typed reads that never throw.
std::optional<double> asNumber(const json& v);
std::optional<int> asInt(const json& v);
std::optional<bool> asBool(const json& v);
std::optional<std::string> asString(const json& v);

} // namespace bm
