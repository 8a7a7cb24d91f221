#pragma once
// JSON reading without exceptions: parse errors and type mismatches come back as values.
#include "engine/core/expected.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace bm {

using json = nlohmann::ordered_json;

// Parses text; on failure the error names `where` (usually the file) and the position.
Expected<json> parseJson(const std::string& text, const std::string& where);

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
