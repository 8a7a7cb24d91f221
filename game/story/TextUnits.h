#pragma once
// Splits a UTF-8 sentence into the pieces a dialogue box types, one per UTF-16 text unit.
// A character outside the basic plane takes two units: its first piece is empty and the
// whole character comes with the second, so a label never holds half a character.
#include <optional>
#include <string>
#include <vector>

namespace bm::game {

// The pieces in order; nullopt when the text is not valid UTF-8.
std::optional<std::vector<std::string>> typingPieces(const std::string& utf8);

// The number of UTF-16 units of a valid UTF-8 text.
std::size_t utf16Length(const std::string& utf8);

} // namespace bm::game
