/*
 * Reads the plan's Markdown line by line into a Plan. Headings decide which section is current,
 * and table rows are split into cells and stored by the rules of that section; other text is
 * skipped. In a map, a later row for the same name replaces the earlier one.
 */
#include "tools/content-validator/Plan.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace bm::validate {

namespace {
// Splits a row that starts with a bar, which is why the scan begins at 1. A cell is stored at its
// closing bar, so text after the last bar is dropped: "| a | b c |" gives "a" and "b c".
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            auto b = cur.find_first_not_of(' ');
            auto e = cur.find_last_not_of(' ');
            out.push_back(b == std::string::npos ? "" : cur.substr(b, e - b + 1));
            cur.clear();
        } else {
            cur += line[i];
        }
    }
    return out;
}
// Text between the first two backticks, or empty when there is no such pair.
std::string firstCode(const std::string& s) {
    auto a = s.find('`');
    if (a == std::string::npos) return "";
    auto b = s.find('`', a + 1);
    return b == std::string::npos ? "" : s.substr(a + 1, b - a - 1);
}
bool isHeading(const std::string& line) { return !line.empty() && line[0] == '#'; }
} // namespace

Plan readPlan(const std::string& path, Problems& out) {
    Plan plan;
    plan.file = path;
    std::ifstream in(path);
    if (!in) {
        out.add(path, "", "", "cannot read the plan of the rooms");
        return plan;
    }
    plan.loaded = true;
    enum class Section { Other, Pickups, Unreached, Commands } section = Section::Other;
    // The whole cell must match: "12 `kyaku_panel`" gives kyaku_panel as group 2, while title and
    // divider rows fail and are skipped.
    static const std::regex kind(R"(^(\d+) `([A-Za-z0-9_]+)`$)");
    std::string line;
    bool sawPickups = false, sawUnreached = false;
    while (std::getline(in, line)) {
        if (isHeading(line)) {
            // Any heading, a subheading too, ends the current section, so a table below an
            // unrelated one is not read.
            section = Section::Other;
            if (line.find("Pick-ups") != std::string::npos)
                section = Section::Pickups, sawPickups = true;
            if (line.find("Views not reached by buttons") != std::string::npos)
                section = Section::Unreached, sawUnreached = true;
            // This heading must match exactly, where the other two may hold more text. Its absence
            // is not reported.
            if (line == "## Commands") section = Section::Commands;
            continue;
        }
        if (line.empty() || line[0] != '|') continue;
        auto c = cells(line);
        if (section == Section::Pickups) {
            // Rows hold pairs of cells: "12 `kyaku_panel`" and "`last15`" or a reason.
            for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
                std::smatch m;
                if (!std::regex_match(c[i], m, kind)) continue;
                std::string where = c[i + 1];
                std::string view = firstCode(where);
                // The cell must begin with the backtick to name a view. "`last15`" is a view, but
                // "made from `x`" is a reason, and an empty cell stores neither.
                if (!view.empty() && where.front() == '`') plan.pickupView[m[2]] = view;
                else if (!where.empty())
                    plan.pickupReason[m[2]] = where;
            }
        } else if (section == Section::Commands && c.size() >= 2) {
            // "`Next0`, `nextotamesi`": every name in backticks of the first cell.
            static const std::regex code("`([A-Za-z0-9_]+)`");
            // Each name gets the same second cell. The iterator points into c[0], which must stay
            // unchanged during the loop.
            for (std::sregex_iterator it(c[0].begin(), c[0].end(), code), end; it != end; ++it)
                plan.commands[(*it)[1]] = c[1];
        } else if (section == Section::Unreached && c.size() >= 2) {
            std::string view = firstCode(c[0]);
            if (!view.empty() && c[0].front() == '`') plan.unreachedViews[view] = c[1];
        }
    }
    if (!sawPickups) out.add(path, "", "", "no pick-up table (a section named \"Pick-ups\")");
    if (!sawUnreached) out.add(path, "", "", "no section \"Views not reached by buttons\"");
    return plan;
}

} // namespace bm::validate
