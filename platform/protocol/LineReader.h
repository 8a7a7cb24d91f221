#pragma once
// Reads the driver's command lines with a bound: a line longer than the limit is skipped to
// its end and reported, so that one huge line cannot take the process's memory.
#include <cstddef>
#include <istream>
#include <string>

namespace bm::protocol {

constexpr std::size_t kMaxCommandLine = 1 << 20;

enum class LineRead { Line, TooLong, End };

// The next line (without its newline) into `line`; TooLong when it ran past `limit` bytes (its
// rest is read and dropped); End at the end of the input.
LineRead readCommandLine(std::istream& in, std::string& line, std::size_t limit = kMaxCommandLine);

// The answer to a line that was too long.
std::string tooLongAnswer(std::size_t limit = kMaxCommandLine);

} // namespace bm::protocol
