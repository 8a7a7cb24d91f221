#pragma once
// A player bot over the driver protocol: it moves between views by tapping the real
// navigation buttons where a finger reaches them (a breadth-first search over the views), selects
// items through the bar's slots, and checks that every press and tap reaches the button it aims at.
#include "tests/support/TestGame.h"
#include "tools/content-validator/ScreenRules.h"

#include <random>
#include <set>
#include <string>
#include <vector>

namespace bm {
class Scene;
class SceneObject;
} // namespace bm

namespace bm::test::walkthrough {

class Bot {
public:
    explicit Bot(TestGame& g) : g_(g) {}
    TestGame& game() { return g_; }

    // Describes where the bot is for failure messages ("seed 12, step 87").
    void setContext(std::string c) { context_ = std::move(c); }
    const std::string& context() const { return context_; }
    // False once a check has failed: callers stop at the first fault.
    bool ok() const { return ok_; }
    const std::string& fault() const { return fault_; }

    // The current hint step, or 0 outside the main scene.
    int hintStep();
    std::string view();
    std::string sceneName();

    // Runs frames while fades, animations that end and delayed steps (up to `horizon`
    // seconds ahead) are pending, at most `limit` seconds; closes a showing advertisement and
    // the message strip, as a player would. BM_BOT_TRACE=1 prints long waits and covered taps.
    void settle(double limit = 20, double horizon = 8);

    // Walks to the view through the navigation buttons and arrows, closing an open zoom view
    // first; false (and a fault) when no path of usable buttons leads there.
    bool goTo(const std::string& view);

    // One row command: "press TARGET OP [ARG]", "tap OBJECT", "select KIND" (taps the slot
    // that holds the item), "use KIND SPOT OP" (select the item, press the spot; nothing
    // when the item is used already), "zoom" (the bar's zoom button for the selected item) or
    // "wait SECONDS", "maybe press ..." (only when its button is on screen). Presses and
    // taps must run their button and hit it.
    bool run(const std::string& command);

    // From the title: a new game, the opening skipped through the first-entry panel.
    bool newGameFromTitle();
    // Reloads the title and presses its continue button, as a player who quits and comes
    // back; the advertisement it shows is closed.
    bool continueFromTitle();

    // A tap on the strip's close when the message strip is up; an advertisement's close.
    void closeOverlays();

    // The close button of an open zoom view of an item.
    void closeZoom();

    // Random play for seeded states: one tap on a random object that takes taps.
    void randomTap(std::mt19937& rng);

    // The item kind's used flag.
    bool used(const std::string& kind);
    // The slot that holds the item kind, or -1.
    int slotOf(const std::string& kind);
    // The slot's selection mark is shown.
    bool slotSelected(int slot);

    // From now on, checks the screen rules on every state the bot settles in, into `out`.
    void watchScreens(validate::Problems* out, validate::ScreenMarks marks) {
        screens_ = out;
        marks_ = std::move(marks);
    }

    // Records the first fault with the context, the view, the hint step and what is on screen.
    void fail(const std::string& what);

private:
    std::string fingerTap(const std::string& command);
    // With `blocked`, a tap that runs no button (a lock lies over it) only sets *blocked.
    bool pressOrTap(const std::string& command, bool* blocked = nullptr);
    bool busy();
    // A press whose button is on screen now.
    bool pressable(const std::string& command);
    struct Edge {
        std::string from, to;
        std::string command;       // "tap /path" of the button to tap
        const SceneObject* object; // the navigation button (null for the arrows)
    };
    std::vector<Edge> edges();
    static const std::vector<Edge>& arrowEdges();

    TestGame& g_;
    std::string context_;
    bool ok_ = true;
    std::string fault_;
    std::vector<std::string> blocked_; // tap commands found covered in this state
    const Scene* navScene_ = nullptr;  // the scene navButtons_ were found in
    std::vector<Edge> navButtons_;
    validate::Problems* screens_ = nullptr;
    validate::ScreenMarks marks_;
    std::set<std::string> screensSeen_;
};

} // namespace bm::test::walkthrough
