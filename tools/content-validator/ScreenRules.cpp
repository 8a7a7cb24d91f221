/*
 * Measures one screen of a running engine: the size and cover of tap targets, what lies under the
 * arrows, and the size and line breaks of text. checkScreen settles the engine before it takes the
 * draw list, from which targets and texts come; the arrow check also walks the scene tree.
 * Findings pass through one local function that drops repeats by means of the caller's set and
 * makes them errors or warnings. badLineBreak needs nothing but the text.
 */
#include "tools/content-validator/ScreenRules.h"

#include "engine/render/reachable.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bm::validate {

namespace {
// Marks no line may begin with, and those none may end with (UTF-8).
const std::vector<std::string> kNoLineStart{
    "ー", "、", "。", "，", "．", "）", "」", "』", "！", "？", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
    "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ"};
const std::vector<std::string> kNoLineEnd{"（", "「", "『"};

bool startsWith(const std::string& s, const std::string& p) {
    // compare cuts the range to the length of s, so a shorter s is simply unequal.
    return s.compare(0, p.size(), p) == 0;
}
bool endsWith(const std::string& s, const std::string& p) {
    // The size test must come first: for a shorter s the subtraction would wrap around and compare
    // would throw.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

bool isArrow(const SceneObject& o) {
    return o.name() == "RightArrow" || o.name() == "LeftArrow" || o.name() == "BackArrow";
}

bool isPickup(const SceneObject& o) {
    for (const auto& b : o.behaviours())
        if (b->classInfo().name == "Pickupobj") return true;
    return false;
}

std::string boxText(const Box& b) {
    char buf[96];
    // Rounds to whole units, so a width of 109.6 is printed as 110.
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f, %.0f, %.0f]", b.x, b.y, b.w, b.h);
    return buf;
}

bool contains(const Box& b, double x, double y) {
    return x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h;
}
} // namespace

// Stops at the first bad break and sets why only then. The start of the first line and the end of
// the last are free, as no break lies there, so text without a newline passes. In "あ\nっ" the
// second line begins with っ, which is reported.
bool badLineBreak(const std::string& text, std::string& why) {
    std::size_t start = 0;
    bool first = true;
    // Equality is allowed so that text ending in a newline still gets its empty last line.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start,
                                       nl == std::string::npos ? std::string::npos : nl - start);
        bool last = nl == std::string::npos;
        if (!first)
            for (const auto& m : kNoLineStart)
                if (startsWith(line, m)) {
                    why = "a line begins with " + m;
                    return true;
                }
        if (!last)
            for (const auto& m : kNoLineEnd)
                if (endsWith(line, m)) {
                    why = "a line ends with " + m;
                    return true;
                }
        if (last) break;
        first = false;
        start = nl + 1;
    }
    return false;
}

void checkScreen(Engine& engine, const ScreenMarks& marks, const std::string& where, bool strict,
                 Problems& out, std::set<std::string>& seen) {
    auto report = [&](const std::string& path, const std::string& message) {
        // The key leaves out where, so the same finding on a later screen is dropped as long as
        // the caller passes the same set. The message then names the first screen that showed it.
        if (!seen.insert(path + "\n" + message).second) return;
        if (strict) out.add("", path, "", message + " (" + where + ")");
        else
            out.warn("", path, "", message + " (" + where + ")");
    };
    if (!engine.scene()) return;
    engine.settle();
    const DrawList& list = engine.drawList();
    auto reachable = reachableTargets(list);

    // Targets: big enough, their centre and a thumb-sized part where each is the topmost.
    std::vector<Box> higher;
    for (const ReachableTarget& t : reachable) {
        const HitTarget& h = *t.hit;
        Box own{h.x, h.y, h.w, h.h};
        std::vector<Box> covers;
        for (const Box& c : higher)
            if (overlaps(c, own)) covers.push_back(c);
        // Added before the tests that skip a target, so one that runs no button or is too small
        // still covers those after it. This relies on the list running from the topmost target
        // down.
        higher.push_back(own);
        if (!buttonRunBy(h.object)) continue;
        if (h.w < kThumb || h.h < kThumb) {
            report(h.object->path(), "tap target " + boxText(own) + " is smaller than 110 x 110");
            // A target that is too small gets this one message; the cover tests are skipped.
            continue;
        }
        Box area = own;
        // Only the part on the screen can be tapped. A target at x -40 and 150 wide keeps 0 to
        // 110. x and y are set first because the width and height subtract them.
        area.x = std::max(0.0, own.x), area.y = std::max(0.0, own.y);
        area.w = std::min(kScreenW, own.x + own.w) - area.x,
        area.h = std::min(kScreenH, own.y + own.h) - area.y;
        if (!hasFreeSquare(area, covers, kThumb))
            report(h.object->path(),
                   "tap target " + boxText(own) + " has no free 110 x 110 part where it is on top");
        // Taken from the whole target, not the clipped area. A target may have a free square at
        // one side and still fail here.
        double cx = own.x + own.w / 2, cy = own.y + own.h / 2;
        if (std::any_of(covers.begin(), covers.end(),
                        [&](const Box& c) { return contains(c, cx, cy); }))
            report(h.object->path(),
                   "tap target " + boxText(own) + ": another target lies over its centre");
    }

    // The arrows: no pick-up and no clue under them.
    std::vector<const SceneObject*> arrows;
    // Only arrows among the reachable targets count; with none, the walk over the scene is
    // skipped.
    for (const ReachableTarget& t : reachable)
        if (isArrow(*t.hit->object)) arrows.push_back(t.hit->object);
    if (!arrows.empty()) {
        std::vector<const SceneObject*> stack{&engine.scene()->root()};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // Leaves out the whole subtree, since the children are pushed only after this test.
            if (!o->shown()) continue;
            for (auto& c : o->children()) stack.push_back(c.get());
            // An object that is both a clue and a pick-up is reported as a clue.
            bool clue = marks.clues.count(o->path()) != 0;
            if (!clue && !isPickup(*o)) continue;
            Box b = screenBox(*o);
            for (const SceneObject* a : arrows)
                if (overlaps(b, screenBox(*a)))
                    report(o->path(), std::string(clue ? "clue" : "pick-up") + " " + boxText(b) +
                                          " lies under " + a->name());
        }
    }

    // Text: nothing under 32 units, no line broken against the rules.
    for (const DrawItem& d : list.items) {
        const std::string text(list.text(d));
        if (d.kind != DrawItem::Kind::Text || text.empty()) continue;
        std::string path = d.object ? d.object->path() : "(no object)";
        // The cast cuts off the fraction, so a size of 31.6 is reported as 31.
        if (d.size < kSmallestText)
            report(path, "text \"" + text + "\" is " + std::to_string(static_cast<int>(d.size)) +
                             " units, under 32");
        std::string why;
        if (badLineBreak(text, why)) report(path, "text \"" + text + "\": " + why);
    }
}

} // namespace bm::validate
