/*
 * Turns stored reports into text, CSV or JSON lines, and checks the two option values an export
 * takes. A format name becomes an ExportFormat, which picks the branch formatReports uses for each
 * report. Each format guards its own structure against what a report's text may hold: quoting in
 * CSV, escaping in JSON, indentation in plain text.
 */
#include "tools/report-receiver/Export.h"

#include "engine/core/json.h"

#include <cctype>

namespace bm::receiver {

// Names must match exactly, in lower case; anything else gives none.
std::optional<ExportFormat> exportFormatNamed(const std::string& name) {
    if (name == "text") return ExportFormat::Text;
    if (name == "csv") return ExportFormat::Csv;
    if (name == "jsonl") return ExportFormat::Jsonl;
    return std::nullopt;
}

std::optional<std::string> sinceValue(const std::string& v) {
    // The shape of each character: 9 a digit, anything else itself.
    auto shaped = [&](const char* shape) {
        std::string s(shape);
        if (v.size() != s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == '9' ? !std::isdigit(static_cast<unsigned char>(v[i])) : v[i] != s[i])
                return false;
        return true;
    };
    bool date = shaped("9999-99-99");
    bool time = shaped("9999-99-99T99:99:99Z") || shaped("9999-99-99T99:99:99.999Z");
    if (!date && !time) return std::nullopt;
    // Reads two digits at i. The shape check has already proved that they are digits and that the
    // offsets lie inside v.
    auto two = [&](std::size_t i) { return (v[i] - '0') * 10 + (v[i + 1] - '0'); };
    int month = two(5), day = two(8);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (time) {
        int h = two(11), m = two(14), s = two(17);
        // Second 60 is let through for leap seconds.
        if (h > 23 || m > 59 || s > 60) return std::nullopt;
        // Stored times carry milliseconds: "...:00Z" is the same moment as "...:00.000Z".
        if (v.size() == 20) return v.substr(0, 19) + ".000Z";
    }
    // A plain date stays as it is. Compared as text it sorts before each time on that day, being a
    // prefix of them.
    return v;
}

std::string csvCell(const std::string& value) {
    // The first character alone decides, so a plain "-5" also becomes "'-5" inside quotes.
    bool formula = !value.empty() && std::string("=+-@\t\r").find(value[0]) != std::string::npos;
    bool quote = formula || value.find_first_of(",\"\r\n") != std::string::npos;
    if (!quote) return value;
    std::string out = "\"";
    if (formula) out += '\'';
    for (char c : value) {
        // A quote inside a quoted cell is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string formatReports(const std::vector<Report>& reports, ExportFormat format) {
    std::string out;
    // The heading row is written even when there are no reports.
    if (format == ExportFormat::Csv) out += "id,time,done,text\r\n";
    for (auto& r : reports) {
        switch (format) {
        case ExportFormat::Jsonl: {
            json j = json::object();
            j["id"] = r.id;
            j["time"] = r.receivedAt;
            j["text"] = r.text;
            j["done"] = r.done;
            // Bytes that are not valid UTF-8 become replacement characters, where the default
            // handler would throw. Line breaks are escaped by dump, so a report stays on one line.
            out += j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
            break;
        }
        case ExportFormat::Csv:
            out += std::to_string(r.id) + "," + csvCell(r.receivedAt) + "," +
                   (r.done ? "true" : "false") + "," + csvCell(r.text) + "\r\n";
            break;
        case ExportFormat::Text: {
            out.append("#").append(std::to_string(r.id)).append("  ").append(r.receivedAt);
            out.append(r.done ? "  done\n" : "\n");
            // Each line of the text indented, so that no text can pass for a heading.
            std::size_t pos = 0;
            // Runs at least once, so an empty text still gives one indented line. A text ending in
            // a line break gives a last line of four spaces.
            do {
                std::size_t nl = r.text.find('\n', pos);
                out += "    " +
                       r.text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos) +
                       "\n";
                pos = nl == std::string::npos ? std::string::npos : nl + 1;
            } while (pos != std::string::npos);
            break;
        }
        }
    }
    return out;
}

} // namespace bm::receiver
