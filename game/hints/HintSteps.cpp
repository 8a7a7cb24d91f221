/*
 * Reads the hint path from JSON and finds the step that fits the progress flags. readHintSteps
 * checks each row before adding it, so a returned table has falling step numbers, conditions only
 * on flags that HintFlags holds, and a last step without conditions. current relies on those
 * checks when it walks the rows in order and tests each condition against one flag snapshot. The
 * first bad value ends the reading with an error, and no partial table is returned.
 */
#include "game/hints/HintSteps.h"

#include <algorithm>

namespace bm::game {

bool HintTerm::holds(const HintFlags& f) const {
    switch (kind) {
    case Kind::Got: return f.gotItem(value);
    case Kind::Used: return f.usedItem(value);
    case Kind::Flag: return f.gimmickFlag(value);
    }
    return false;
}

// all_of is true for an empty list, which is what makes the last step of a table a catch-all.
bool HintStep::holds(const HintFlags& f) const {
    return std::all_of(condition.begin(), condition.end(),
                       [&](const HintTerm& t) { return t.holds(f); });
}

// Row order decides: if steps 120 and 90 both hold, 120 wins because it comes earlier. The pointer
// refers into this table and is valid only while the table lives unchanged.
const HintStep* HintSteps::current(const HintFlags& f) const {
    for (const HintStep& s : steps)
        if (s.holds(f)) return &s;
    return nullptr;
}

namespace {

// HintStep::flag casts the step number straight to a Flag, so a number outside this range would
// read and set a flag that is not a step flag.
constexpr int kFirstStep = 61;
constexpr int kLastStep = 140;

// Appends one term per name to out and leaves out alone when the member is absent. Errors carry
// the full path, such as "steps[0] (step 140).got[1]".
Status readTerms(const json& row, const char* member, HintTerm::Kind kind, const std::string& at,
                 std::vector<HintTerm>& out) {
    if (!row.contains(member)) return {};
    const json& list = row[member];
    std::string here = at + "." + member;
    if (!list.is_array())
        return Error{here + ": expected a list of names, got " + jsonTypeName(list)};
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string ti = here + "[" + std::to_string(i) + "]";
        auto name = asString(list[i]);
        if (!name) return Error{ti + ": expected a name, got " + jsonTypeName(list[i])};
        if (kind == HintTerm::Kind::Flag) {
            auto v = flagEnum().find(*name);
            if (!v) return Error{ti + ": '" + *name + "' is not a member of savemanage.Flag"};
            // A flag outside the snapshot would test as false every time, so its step could never
            // be chosen; it is refused here instead.
            if (!HintFlags::readsGimmick(*v))
                return Error{
                    ti + ": '" + *name +
                    "' is not read by the hint path (image_menu to word_last_goukaku, stagesave2)"};
            out.push_back({kind, *v});
        } else {
            auto v = itemTypeEnum().find(*name);
            if (!v) return Error{ti + ": '" + *name + "' is not a member of Item.Type"};
            // The two ranges differ by one: kind 33 may stand under "got" (0 to 33) but not under
            // "used" (0 to 32).
            bool read = kind == HintTerm::Kind::Got ? HintFlags::readsGot(*v)
                                                    : HintFlags::readsUsed(*v);
            if (!read)
                return Error{ti + ": '" + *name + "' is not read by the hint path (" +
                             (kind == HintTerm::Kind::Got ? "got: panda_ponpon to sumaho2"
                                                          : "used: panda_ponpon to tama") +
                             ")"};
            out.push_back({kind, *v});
        }
    }
    return {};
}

// An absent optional member leaves out as it was, which is "" for a new HintStep. A required one
// must be present and not empty.
Status readText(const json& row, const char* member, bool required, const std::string& at,
                std::string& out) {
    if (!row.contains(member)) {
        if (required) return Error{at + "." + member + ": missing"};
        return {};
    }
    auto s = asString(row[member]);
    if (!s) return Error{at + "." + member + ": expected a text, got " + jsonTypeName(row[member])};
    if (required && s->empty()) return Error{at + "." + member + ": must not be empty"};
    out = *s;
    return {};
}

} // namespace

Expected<HintSteps> readHintSteps(const json& asset, const std::string& where) {
    if (!asset.is_object() || !asset.contains("steps") || !asset["steps"].is_array())
        return Error{where + ": expected an object with a list 'steps'"};
    for (auto& [k, v] : asset.items())
        if (k != "steps" && k != "note") return Error{where + ": unknown member '" + k + "'"};
    const json& rows = asset["steps"];
    if (rows.empty()) return Error{where + ".steps: the hint path has no steps"};

    HintSteps table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string at = where + ": steps[" + std::to_string(i) + "]";
        const json& row = rows[i];
        if (!row.is_object()) return Error{at + ": expected an object, got " + jsonTypeName(row)};
        auto number = row.contains("step") ? asInt(row["step"]) : std::nullopt;
        if (!number) return Error{at + ".step: expected a step number"};
        // From here on, errors name both the row index and the step number.
        at += " (step " + std::to_string(*number) + ")";
        for (auto& item : row.items()) {
            const std::string& k = item.key();
            static const char* known[] = {"step",        "got",    "used",    "flags", "hint",
                                          "explanation", "answer", "picture", "note"};
            // Without this check a misspelt "flags" would silently drop a condition and let the
            // step hold too early.
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* n) { return k == n; }))
                return Error{at + ": unknown member '" + k + "'"};
        }
        if (*number < kFirstStep || *number > kLastStep)
            return Error{at + ".step: expected a number from 61 to 140"};
        // Gaps are allowed but repeats are not: after step 100, 99 or 95 passes while 100 and 101
        // are refused.
        if (!table.steps.empty() && *number >= table.steps.back().number)
            return Error{at + ".step: steps must run down, and this follows step " +
                         std::to_string(table.steps.back().number)};

        HintStep s;
        s.number = *number;
        // The three lists append to one condition, so they are joined by "and": two got names and
        // one used name make three terms that must all hold.
        if (auto st = readTerms(row, "got", HintTerm::Kind::Got, at, s.condition); !st)
            return st.error();
        if (auto st = readTerms(row, "used", HintTerm::Kind::Used, at, s.condition); !st)
            return st.error();
        if (auto st = readTerms(row, "flags", HintTerm::Kind::Flag, at, s.condition); !st)
            return st.error();
        if (auto st = readText(row, "hint", true, at, s.hint); !st) return st.error();
        if (auto st = readText(row, "explanation", true, at, s.explanation); !st) return st.error();
        if (auto st = readText(row, "answer", false, at, s.answer); !st) return st.error();
        if (auto st = readText(row, "picture", false, at, s.picture); !st) return st.error();
        // The panel finds a picture by this exact name, so an unknown one would have no object to
        // show.
        if (!s.picture.empty() && std::none_of(kAnswerPictures.begin(), kAnswerPictures.end(),
                                               [&](const char* p) { return s.picture == p; }))
            return Error{at + ".picture: '" + s.picture +
                         "' is not one of the answer pictures (hinto1_sensu ... hinto1_kingyo)"};

        bool last = i + 1 == rows.size();
        // Every walk must end on a step, and nothing may lie behind a step that always holds.
        if (last && !s.condition.empty())
            return Error{at +
                         ": the last step must have no condition, so that a step is always found"};
        if (!last && s.condition.empty())
            return Error{at + ": only the last step may have no condition; the steps after it "
                              "could never be reached"};
        table.steps.push_back(std::move(s));
    }
    return table;
}

} // namespace bm::game
