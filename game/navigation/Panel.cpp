/*
 * Answers from fixed tables where a panel stands, which panel is next to it in a ring, and where
 * the way back leads. Wall views have written coordinates, while close-ups get theirs from their
 * place in an enum range, so the tables and the enum order must be changed together. The lookups
 * return an empty optional when nothing matches, which the caller has to handle. Nothing here
 * moves the view itself.
 */
#include "game/navigation/Panel.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace bm::game {

// The same panel list that the macro walks supplies the names, so they come out in list order. The
// definition is built once, on the first call.
const EnumDef& panelEnum() {
    static const EnumDef def{"aPanelChanger.Panel",
                             {
#define BM_X(n) #n,
                                 BM_PANELS(BM_X)
#undef BM_X
                             }};
    return def;
}

namespace {
using P = Panel;

// A view with its own written position. isWallView also reads this table, so adding a row here
// changes the answer there too.
struct Wall {
    P panel;
    double x, y;
};
constexpr Wall kWalls[] = {
    {P::Panel6, -6000, 0},   {P::Panel7, -6000, 1500},    {P::Panel71, -6000, 3000},
    {P::Panel0, 0, 0},       {P::Panel1, -1000, 0},       {P::Panel2, -2000, 0},
    {P::Panel3, -3000, 0},   {P::next0, 1000, 0},         {P::next1, 2000, 0},
    {P::next2, 3000, 0},     {P::next3, 4000, 0},         {P::next6, 7000, 0},
    {P::next7goal, 8000, 0}, {P::next72goal, 8000, 1500}, {P::next73goal, 8000, 3000},
    {P::last0, 9000, 0},     {P::last1, 10000, 0},        {P::last2, 11000, 0},
    {P::last3, 12000, 0},
};

// Close-ups stand in columns above their wall view: y = 1500 k, k from 1 in enum order.
struct Column {
    // Both ends belong to the range and are compared by enum value. A panel inserted in the middle
    // moves those after it up by 1500.
    P first, last;
    double x;
};
constexpr Column kColumns[] = {
    {P::Panel01, P::Panel020, 0},     {P::Panel11, P::Panel118, -1000},
    {P::Panel21, P::Panel212, -2000}, {P::Panel31, P::Panel3998, -3000},
    {P::next01, P::next017, 1000},    {P::next11, P::next195, 2000},
    {P::next21, P::next296, 3000},    {P::next31, P::next398, 4000},
    {P::last01, P::last09, 9000},     {P::last11, P::last15, 10000},
    {P::last31, P::last32, 12000},
};

constexpr int idx(P p) { return static_cast<int>(p); }

// One ring of views, listed in the order that steps to the right visit them; steps to the left
// read it backwards.
struct RingDef {
    Ring ring;
    std::initializer_list<P> rightOrder;
};
// The order is the table's own and does not follow x: in the last ring a step right from last0 (x
// 9000) goes to last3 (x 12000). next3 is a wall view but belongs to no ring.
const RingDef kRings[] = {
    {Ring::First, {P::Panel0, P::Panel1, P::Panel2, P::Panel3}},
    {Ring::Second, {P::next0, P::next1, P::next2}},
    {Ring::Last, {P::last0, P::last3, P::last2, P::last1}},
};

// Read as: from any panel in the list, back leads to the panel in front.
struct BackRow {
    P to;
    std::initializer_list<P> from;
};
// Going back takes one level at a time: Panel016 leads to Panel015, then Panel014, then Panel0.
// The digits of a name do not settle the target, as Panel393 goes back to Panel2. Wall views are
// never listed as a start, so they have no way back. List a panel once, since the first row that
// holds it wins.
const BackRow kBack[] = {
    {P::Panel0, {P::Panel01, P::Panel04, P::Panel07, P::Panel010, P::Panel014}},
    {P::Panel01, {P::Panel02, P::Panel03}},
    {P::Panel04, {P::Panel05, P::Panel06}},
    {P::Panel05, {P::Panel012, P::Panel013}},
    {P::Panel07, {P::Panel08, P::Panel09, P::Panel011}},
    {P::Panel014, {P::Panel015, P::Panel018, P::Panel019, P::Panel020}},
    {P::Panel015, {P::Panel016, P::Panel017}},
    {P::Panel1, {P::Panel11, P::Panel12, P::Panel13, P::Panel14, P::Panel17}},
    {P::Panel14, {P::Panel15, P::Panel16}},
    {P::Panel17, {P::Panel18, P::Panel19, P::Panel113, P::Panel114}},
    {P::Panel19, {P::Panel110, P::Panel111, P::Panel112}},
    {P::Panel114, {P::Panel115, P::Panel116, P::Panel117, P::Panel118}},
    {P::Panel2, {P::Panel21, P::Panel25, P::Panel29, P::Panel393}},
    {P::Panel21, {P::Panel22, P::Panel23, P::Panel24}},
    {P::Panel25, {P::Panel26, P::Panel27, P::Panel28, P::Panel210, P::Panel211, P::Panel212}},
    {P::Panel3, {P::Panel31, P::Panel34, P::Panel35}},
    {P::Panel31, {P::Panel32, P::Panel33}},
    {P::Panel34, {P::Panel38, P::Panel391}},
    {P::Panel35, {P::Panel36, P::Panel37}},
    {P::Panel38, {P::Panel39, P::Panel390, P::Panel3996, P::Panel3997, P::Panel3998}},
    {P::Panel391, {P::Panel392}},
    {P::Panel393, {P::Panel394, P::Panel395, P::Panel398, P::Panel3991, P::Panel3994}},
    {P::Panel395, {P::Panel396, P::Panel397}},
    {P::Panel3991, {P::Panel3992, P::Panel3993}},
    {P::Panel3994, {P::Panel399, P::Panel3995}},
    {P::next0, {P::next01, P::next05}},
    {P::next01, {P::next02, P::next03, P::next04}},
    {P::next03, {P::next08, P::next09, P::next010}},
    {P::next04, {P::next06, P::next07}},
    {P::next07, {P::next011}},
    {P::next010, {P::next014, P::next015, P::next016, P::next017}},
    {P::next011, {P::next012, P::next013}},
    {P::next1, {P::next11, P::next15, P::next18, P::next19, P::next190}},
    {P::next11, {P::next12, P::next13, P::next14}},
    {P::next15, {P::next16, P::next17}},
    {P::next16, {P::next193, P::next194, P::next195}},
    {P::next190, {P::next191, P::next192}},
    {P::next2, {P::next21, P::next26, P::next27, P::next292}},
    {P::next21, {P::next22, P::next23, P::next24, P::next25}},
    {P::next27, {P::next28, P::next29, P::next290, P::next291}},
    {P::next292, {P::next293, P::next294, P::next295, P::next296}},
    {P::next3, {P::next31, P::next39, P::next390, P::next391, P::next398}},
    {P::next31, {P::next32, P::next34, P::next36, P::next37, P::next38}},
    {P::next32, {P::next33}},
    {P::next34, {P::next35}},
    {P::next391, {P::next392, P::next397}},
    {P::next392, {P::next393, P::next394}},
    {P::next394, {P::next395, P::next396}},
    {P::last0, {P::last01, P::last02, P::last03, P::last06, P::last07, P::last08, P::last09}},
    {P::last03, {P::last04, P::last05}},
    {P::last1, {P::last11, P::last12, P::last15}},
    {P::last12, {P::last13, P::last14}},
    {P::last3, {P::last31, P::last32}},
};

// The extra step depends on the panel being left, not on the target: Panel22, Panel23 and Panel24
// all go back to Panel21, but the first two each have their own reset and the third has none.
BackExtra extraOf(P from) {
    switch (from) {
    case P::Panel22: return BackExtra::ResetOS_panda;
    case P::Panel23: return BackExtra::ResetOS_dora;
    case P::Panel36: return BackExtra::ResetOS_kazari;
    case P::next04: return BackExtra::ResetOS_kyonsypanda;
    case P::next293: return BackExtra::HideTamaanim;
    default: return BackExtra::None;
    }
}
} // namespace

// Walls are tried first, then the one fixed position of PanelDEMO, then the columns. The first
// panel of a range gets y = 1500 * (0 + 1) = 1500 and the third gets 4500, so Panel21 stands at
// (-2000, 1500). A number outside the enum, or a panel in no table, gives an empty result.
std::optional<ViewPosition> viewPosition(int panel) {
    if (panel < 0 || panel >= kPanelCount) return std::nullopt;
    for (auto& w : kWalls)
        if (idx(w.panel) == panel) return ViewPosition{w.x, w.y};
    if (panel == idx(P::PanelDEMO)) return ViewPosition{-5000, 4500};
    for (auto& c : kColumns)
        if (panel >= idx(c.first) && panel <= idx(c.last))
            return ViewPosition{c.x, 1500.0 * (panel - idx(c.first) + 1)};
    return std::nullopt;
}

bool isWallView(int panel) {
    for (auto& w : kWalls)
        if (idx(w.panel) == panel) return true;
    return false;
}

std::optional<Panel> ringStep(Ring ring, Panel from, bool right) {
    for (auto& r : kRings) {
        if (r.ring != ring) continue;
        std::vector<P> order(r.rightOrder);
        int n = static_cast<int>(order.size());
        for (int i = 0; i < n; ++i) {
            if (order[static_cast<std::size_t>(i)] != from) continue;
            // The remainder closes the ring: right from Panel3 is (3 + 1) % 4 = 0, Panel0, and
            // left from Panel0 is (0 + 4 - 1) % 4 = 3, Panel3. Adding n before subtracting keeps
            // the left step from going negative.
            int next = right ? (i + 1) % n : (i + n - 1) % n;
            return order[static_cast<std::size_t>(next)];
        }
    }
    // Reached when the panel is not part of the asked ring, for example a close-up.
    return std::nullopt;
}

// Pairs the target with the extra step of the panel being left. An extra in extraOf has no effect
// unless that panel also stands in kBack.
std::optional<BackEntry> backTarget(Panel from) {
    for (auto& row : kBack)
        for (P f : row.from)
            if (f == from) return BackEntry{row.to, extraOf(from)};
    return std::nullopt;
}

} // namespace bm::game
