/*
 * Reads a stream byte by byte so that the stored part of a line stays bounded, and builds the JSON
 * reply for a line that ran over.
 */
#include "platform/protocol/LineReader.h"

namespace bm::protocol {

LineRead readCommandLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    bool any = false, tooLong = false;
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline is still returned; End comes on the call after it.
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        // With limit 4, "abcd" is kept, and a fifth byte discards everything stored.
        if (line.size() >= limit) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

std::string tooLongAnswer(std::size_t limit) {
    return R"({"ok":false,"error":"the command line is longer than )" + std::to_string(limit) +
           R"( bytes"})";
}

} // namespace bm::protocol
