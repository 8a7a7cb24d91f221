#pragma once
// Where a text may break across lines, by the Japanese rules: no line begins with a closing
// mark, a prolonged-sound mark or a small kana, none ends with an opening bracket, and Latin
// words and numbers stay whole. Front ends measure and break only at these points.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

// Byte offsets (0 < offset < size) where a new line may begin; a '\n' always ends a line and
// is not listed.
std::vector<std::uint32_t> lineBreakPoints(std::string_view text);
// The same points appended to `out`.
void appendLineBreakPoints(std::string_view text, std::vector<std::uint32_t>& out);

// The lines of a text laid out in `width`: each '\n' ends a line, and a line is filled with as
// many pieces between break points as `measure` says fit (a piece wider than the width
// stands alone on its line; the text is never shrunk).
template <class Measure> std::vector<std::string> wrapLines(std::string_view text,
                                                            std::span<const std::uint32_t> breaks,
                                                            double width, Measure measure) {
    std::vector<std::string> lines;
    std::size_t b = 0, start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string line;
        std::size_t piece = start;
        while (piece < end) {
            while (b < breaks.size() && breaks[b] <= piece) ++b;
            std::size_t next = b < breaks.size() && breaks[b] < end ? breaks[b] : end;
            std::string_view part = text.substr(piece, next - piece);
            if (!line.empty() && width > 0 && measure(line + std::string(part)) > width) {
                // Spaces where a line breaks are not carried to the next line.
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(std::move(line));
                line.clear();
                while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            }
            line += part;
            piece = next;
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace bm
