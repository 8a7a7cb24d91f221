#pragma once
// The navigation commands of aPanelChanger: each jumps straight to one view; a few also set
// a stage flag, show the orb animation or run the passage into the second room.
#include "game/navigation/Panel.h"
#include "game/progress/Flag.h"

#include <optional>
#include <string>
#include <vector>

namespace bm {
template <class T> class ClassBuilder;
}

namespace bm::game {

class aPanelChanger;

enum class CommandStep {
    Show,             // show the view
    ShowThenFlag,     // show the view, then set the flag
    FlagThenShow,     // set the flag, then show the view
    ShowThenTamaanim, // show the view, then the orb animation that stands in it
    NextStage,        // the passage into the second room (bar, cover, two delayed steps)
};

struct NavCommand {
    std::string name;
    Panel target;
    CommandStep step = CommandStep::Show;
    std::optional<Flag> flag;
};

// All 187 commands, each name once.
const std::vector<NavCommand>& navigationCommands();
// The command of that name, or null.
const NavCommand* findNavigationCommand(const std::string& name);

// Binds the commands and the passage's delayed steps as operations of aPanelChanger.
void bindNavigationCommands(ClassBuilder<aPanelChanger>& c);

} // namespace bm::game
