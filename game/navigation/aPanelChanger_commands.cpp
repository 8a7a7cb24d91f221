/*
 * Builds one table of named jumps from two sources, number runs whose target follows from the name
 * and single rows for the rest, and binds each entry as an operation that passes it to run. run
 * carries out the entry's step through Show, the flag store or nextstage. The table is built once
 * on first use and stays constant. nextstage starts a passage that its two delayed steps finish.
 */
#include "game/navigation/aPanelChanger_commands.h"

#include "engine/runtime/engine.h"
#include "engine/scene/registry.h"
#include "game/inventory/ItemBox.h"
#include "game/navigation/aPanelChanger.h"
#include "game/progress/savemanage.h"
#include "game/sound/SoundCalls.h"

#include <unordered_map>

namespace bm::game {

namespace {

// A name missing from the enumeration falls back to Panel6 without any report.
Panel panelNamed(const std::string& name) {
    auto v = panelEnum().find(name);
    // The tables below only name views of the enumeration; a typo is caught by the tests.
    return v ? static_cast<Panel>(*v) : Panel::Panel6;
}

// Runs of commands whose target follows from the name: prefix N shows view N.
struct Run {
    const char* command;
    const char* view;
    int first, last;
    int except; // a number of the run that is a command of its own (0: none)
};

// The number is appended to both prefixes: panel3move with 991 becomes the command panel3move991
// and shows Panel3991. Both ends are included, and a gap in the numbering needs a new row, so
// panel3move has runs 1 to 9, 90 to 99 and 991 to 998.
constexpr Run kRuns[] = {
    {"panel0move", "Panel0", 1, 20, 0},  {"panel1move", "Panel1", 1, 18, 0},
    {"panel2move", "Panel2", 1, 9, 0},   {"panel3move", "Panel3", 1, 9, 0},
    {"panel3move", "Panel3", 90, 99, 0}, {"panel3move", "Panel3", 991, 998, 0},
    {"next0move", "next0", 1, 17, 0},    {"next1move", "next1", 1, 9, 0},
    {"next1move", "next1", 90, 95, 0},   {"next2move", "next2", 1, 9, 0},
    {"next2move", "next2", 90, 96, 93},  {"next3move", "next3", 1, 9, 3},
    {"next3move", "next3", 90, 98, 0},   {"last0move", "last0", 1, 9, 0},
    {"last1move", "last1", 1, 5, 0},     {"last3move", "last3", 1, 2, 0},
};

struct Named {
    const char* command;
    const char* view;
    CommandStep step;
    // run dereferences this for ShowThenFlag and FlagThenShow, so a row with either step must name
    // a flag.
    std::optional<Flag> flag;
};

// These names fit no run or do more than jump: panel2move90 shows Panel210, not a Panel290, while
// next2move93 and next3move3 are the two numbers the runs leave out.
const Named kNamed[] = {
    {"panel0move0", "Panel0", CommandStep::Show, {}},
    {"panel2move90", "Panel210", CommandStep::Show, {}},
    {"panel2move91", "Panel211", CommandStep::Show, {}},
    {"panel2move92", "Panel212", CommandStep::Show, {}},
    {"next1move9version2", "next19", CommandStep::Show, {}},
    {"next2move0", "next2", CommandStep::Show, {}},
    {"furststage", "Panel0", CommandStep::Show, {}},
    {"Start1", "Panel1", CommandStep::Show, {}},
    {"Start2", "Panel2", CommandStep::Show, {}},
    {"Start22", "Panel2", CommandStep::Show, {}},
    {"Start3", "Panel3", CommandStep::Show, {}},
    {"panel3", "Panel3", CommandStep::Show, {}},
    {"Start6", "Panel6", CommandStep::Show, {}},
    {"Start7", "Panel7", CommandStep::Show, {}},
    {"Start71", "Panel71", CommandStep::Show, {}},
    {"Start72", "next72goal", CommandStep::Show, {}},
    {"next72goalmove", "next72goal", CommandStep::Show, {}},
    {"next7goalmove", "next7goal", CommandStep::Show, {}},
    {"next73goalmove", "next73goal", CommandStep::Show, {}},
    {"next0", "next0", CommandStep::Show, {}},
    {"next1", "next1", CommandStep::Show, {}},
    {"next3", "next3", CommandStep::Show, {}},
    {"last0move", "last0", CommandStep::Show, {}},
    {"last2move", "last2", CommandStep::Show, {}},
    {"last3move", "last3", CommandStep::Show, {}},
    {"panel5Demo", "PanelDEMO", CommandStep::Show, {}},
    {"Next0", "next0", CommandStep::ShowThenFlag, Flag::stagesave2},
    {"nextotamesi", "next1", CommandStep::FlagThenShow, Flag::stagesave2},
    {"panel38save", "Panel38", CommandStep::FlagThenShow, Flag::stagesave3},
    {"last0move0", "last0", CommandStep::ShowThenFlag, Flag::stagesave4},
    {"next3move3", "next33", CommandStep::ShowThenFlag, Flag::reigai_tumikitap},
    {"next2move93", "next293", CommandStep::ShowThenTamaanim, {}},
    {"nextstage", "next0", CommandStep::NextStage, Flag::stagesave2},
};

std::vector<NavCommand> buildCommands() {
    std::vector<NavCommand> out;
    for (const Run& r : kRuns)
        for (int n = r.first; n <= r.last; ++n)
            if (n != r.except)
                out.push_back({r.command + std::to_string(n),
                               panelNamed(r.view + std::to_string(n)),
                               CommandStep::Show,
                               {}});
    for (const Named& n : kNamed) out.push_back({n.command, panelNamed(n.view), n.step, n.flag});
    return out;
}

// Without a savemanage instance nothing is recorded, yet the view change in run still happens.
void setFlag(aPanelChanger& nav, Flag f) {
    if (auto* store = nav.engine().instance<savemanage>()) store->SetGimmickFlag(f);
}

void run(aPanelChanger& nav, const NavCommand& c) {
    switch (c.step) {
    case CommandStep::Show: nav.Show(c.target); break;
    case CommandStep::ShowThenFlag:
        nav.Show(c.target);
        setFlag(nav, *c.flag);
        break;
    case CommandStep::FlagThenShow:
        setFlag(nav, *c.flag);
        nav.Show(c.target);
        break;
    case CommandStep::ShowThenTamaanim:
        nav.Show(c.target);
        // Show does not touch tamaanim, so it is switched on here; OnBackButton hides it again
        // where the back entry asks for that.
        Behaviour::show(nav.tamaanim);
        break;
    // nextstage sets stagesave2 and reaches next0 by itself, so this entry's target and flag are
    // not read here.
    case CommandStep::NextStage: nav.nextstage(); break;
    }
}

} // namespace

const std::vector<NavCommand>& navigationCommands() {
    static const std::vector<NavCommand> commands = buildCommands();
    return commands;
}

const NavCommand* findNavigationCommand(const std::string& name) {
    static const std::unordered_map<std::string, const NavCommand*> byName = [] {
        std::unordered_map<std::string, const NavCommand*> m;
        // The pointers stay valid because the static vector is never changed once built; emplace
        // would keep the first of two equal names.
        for (const NavCommand& c : navigationCommands()) m.emplace(c.name, &c);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void aPanelChanger::nextstage() {
    auto* store = engine().instance<savemanage>();
    // Slots 1 to 5 are emptied on the first passage only: once the second room is open, the
    // player may carry items back through the door, and those must not vanish from the bar.
    bool firstPassage = !store || !store->GetGimmickFlag(Flag::stagesave2);
    // firstPassage has to be worked out before the flag is set below; without a store each passage
    // counts as the first.
    if (auto* bar = engine().instance<ItemBox>(); bar && firstPassage) {
        bar->UseSelectItem3();
        bar->UseSelectItem4();
        bar->UseSelectItem5();
        bar->UseSelectItem6();
        bar->UseSelectItem7();
    }
    // The cover goes up at once, the view changes beneath it after a delay of 2, and the cover
    // comes off after 5.
    show(Fadeout5);
    invoke("DelayMethod1", 2);
    invoke("DelayMethod2", 5);
    // Set now rather than in a delayed step, so another call before the delays run out already
    // counts as a later passage.
    if (store) store->SetGimmickFlag(Flag::stagesave2);
}

void aPanelChanger::DelayMethod1() {
    Show(Panel::next0);
    sound::effect(engine(), 17);
}

void aPanelChanger::DelayMethod2() { hide(Fadeout5); }

void bindNavigationCommands(ClassBuilder<aPanelChanger>& c) {
    for (const NavCommand& cmd : navigationCommands()) c.op(cmd.name, &run, cmd);
    // nextstage schedules these two by name, so they are bound as operations like the commands.
    c.op<&aPanelChanger::DelayMethod1>().op<&aPanelChanger::DelayMethod2>();
}

} // namespace bm::game
