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

// Typed reads that never throw.
std::optional<double> asNumber(const json& v);
std::optional<int> asInt(const json& v);
std::optional<bool> asBool(const json& v);
std::optional<std::string> asString(const json& v);

} // namespace bm
