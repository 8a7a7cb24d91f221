#pragma once
// The tests' own reading of the hint path: conditions parsed from their words, held against
// a set of flags by name, and a progress record made from such a set.
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"
#include "tests/game/hints/ExpectedHintPath.h"

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bm::test {

struct NamedFlags {
    std::set<std::string> got, used, flags;
};

struct ReadTerm {
    std::string kind; // got, used, flag
    std::string name;
};

// "got a, b; used c; flag d" -> its terms.
inline std::vector<ReadTerm> readCondition(const std::string& words) {
    std::vector<ReadTerm> out;
    std::stringstream parts(words);
    std::string part;
    while (std::getline(parts, part, ';')) {
        std::stringstream ws(part);
        std::string kind, name;
        ws >> kind;
        while (ws >> name) {
            if (name.back() == ',') name.pop_back();
            out.push_back({kind, name});
        }
    }
    return out;
}

inline bool conditionHolds(const std::string& words, const NamedFlags& f) {
    for (const ReadTerm& t : readCondition(words)) {
        const auto& set = t.kind == "got" ? f.got : t.kind == "used" ? f.used : f.flags;
        if (!set.count(t.name)) return false;
    }
    return true;
}

// The first step of the path, from 140 down, whose condition holds.
inline int expectedStep(const NamedFlags& f) {
    for (const ExpectedHintStep& s : expectedHintPath())
        if (conditionHolds(s.condition, f)) return s.step;
    return 0;
}

inline const ExpectedHintStep& expectedRow(int step) {
    for (const ExpectedHintStep& s : expectedHintPath())
        if (s.step == step) return s;
    static const ExpectedHintStep none{0, "", "", "", "", ""};
    return none;
}

// Adds the terms of a condition to a set of flags.
inline void addCondition(NamedFlags& f, const std::string& words) {
    for (const ReadTerm& t : readCondition(words))
        (t.kind == "got" ? f.got : t.kind == "used" ? f.used : f.flags).insert(t.name);
}

inline game::SaveData recordOf(const NamedFlags& f) {
    game::SaveData d;
    for (auto& n : f.got)
        d.getItems[static_cast<std::size_t>(*game::itemTypeEnum().find(n))] = true;
    for (auto& n : f.used)
        d.useItem[static_cast<std::size_t>(*game::itemTypeEnum().find(n))] = true;
    for (auto& n : f.flags) d.gimmick[static_cast<std::size_t>(*game::flagEnum().find(n))] = true;
    return d;
}

// Every name the path's conditions use, by kind.
inline NamedFlags allPathNames() {
    NamedFlags all;
    for (const ExpectedHintStep& s : expectedHintPath()) addCondition(all, s.condition);
    return all;
}

// A random set of flags: run by run from almost none to almost all of the names the path
// uses, every other run also holding the whole condition of a random step.
inline NamedFlags randomFlags(std::mt19937& rng, int run) {
    static const NamedFlags names = allPathNames();
    static const double density[] = {0.0, 0.03, 0.1, 0.25, 0.5, 0.9};
    const auto& path = expectedHintPath();
    NamedFlags f;
    std::bernoulli_distribution pick(density[run % 6]);
    if (run % 2)
        addCondition(
            f, path[std::uniform_int_distribution<std::size_t>(0, path.size() - 1)(rng)].condition);
    for (auto& n : names.got)
        if (pick(rng)) f.got.insert(n);
    for (auto& n : names.used)
        if (pick(rng)) f.used.insert(n);
    for (auto& n : names.flags)
        if (pick(rng)) f.flags.insert(n);
    return f;
}

// The main scene in play (the opening is over: stagesave1, which the hint path does not read,
// is set), over a stored record with the given flags besides.
inline void loadInPlay(TestGame& g, NamedFlags f = {}) {
    f.flags.insert("stagesave1");
    g.store().set("SaveData", game::toJson(recordOf(f)));
    g.ok("scene SampleScene");
}

} // namespace bm::test
