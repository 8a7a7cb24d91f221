#pragma once
// aPanelChanger.Panel: the 179 views, their positions on the room canvas, the three rings
// of wall views and the back map of the close-ups.
#include "engine/scene/registry.h"

#include <optional>

namespace bm::game {

// The names stay in rows, as they are listed.
// clang-format off
#define BM_PANELS(X)                                                                              \
    X(Panel6) X(Panel7) X(Panel71) X(Panel0) X(Panel1) X(Panel2) X(Panel3) X(Panel01) X(Panel02)  \
    X(Panel03) X(Panel04) X(Panel05) X(Panel06) X(Panel07) X(Panel08) X(Panel09) X(Panel010)      \
    X(Panel011) X(Panel012) X(Panel013) X(Panel014) X(Panel015) X(Panel016) X(Panel017)           \
    X(Panel018) X(Panel019) X(Panel020) X(Panel11) X(Panel12) X(Panel13) X(Panel14) X(Panel15)    \
    X(Panel16) X(Panel17) X(Panel18) X(Panel19) X(Panel110) X(Panel111) X(Panel112) X(Panel113)   \
    X(Panel114) X(Panel115) X(Panel116) X(Panel117) X(Panel118) X(Panel21) X(Panel22) X(Panel23)  \
    X(Panel24) X(Panel25) X(Panel26) X(Panel27) X(Panel28) X(Panel29) X(Panel210) X(Panel211)     \
    X(Panel212) X(Panel31) X(Panel32) X(Panel33) X(Panel34) X(Panel35) X(Panel36) X(Panel37)      \
    X(Panel38) X(Panel39) X(Panel390) X(Panel391) X(Panel392) X(Panel393) X(Panel394) X(Panel395) \
    X(Panel396) X(Panel397) X(Panel398) X(Panel399) X(Panel3991) X(Panel3992) X(Panel3993)        \
    X(Panel3994) X(Panel3995) X(Panel3996) X(Panel3997) X(Panel3998) X(PanelDEMO) X(next0)        \
    X(next1) X(next2) X(next3) X(next6) X(next7goal) X(next72goal) X(next73goal) X(next01)        \
    X(next02) X(next03) X(next04) X(next05) X(next06) X(next07) X(next08) X(next09) X(next010)    \
    X(next011) X(next012) X(next013) X(next014) X(next015) X(next016) X(next017) X(next11)        \
    X(next12) X(next13) X(next14) X(next15) X(next16) X(next17) X(next18) X(next19) X(next190)    \
    X(next191) X(next192) X(next193) X(next194) X(next195) X(next21) X(next22) X(next23)          \
    X(next24) X(next25) X(next26) X(next27) X(next28) X(next29) X(next290) X(next291) X(next292)  \
    X(next293) X(next294) X(next295) X(next296) X(next31) X(next32) X(next33) X(next34) X(next35) \
    X(next36) X(next37) X(next38) X(next39) X(next390) X(next391) X(next392) X(next393)           \
    X(next394) X(next395) X(next396) X(next397) X(next398) X(last0) X(last1) X(last2) X(last3)    \
    X(last01) X(last02) X(last03) X(last04) X(last05) X(last06) X(last07) X(last08) X(last09)     \
    X(last11) X(last12) X(last13) X(last14) X(last15) X(last31) X(last32)
// clang-format on

enum class Panel : int {
#define BM_X(n) n,
    BM_PANELS(BM_X)
#undef BM_X
};

constexpr int kPanelCount = 179;

const EnumDef& panelEnum();

struct ViewPosition {
    double x = 0, y = 0;
};

// The canvas position of a view; nullopt outside 0 to 178.
std::optional<ViewPosition> viewPosition(int panel);
// Wall views show the left and right arrows; close-ups the back arrow.
bool isWallView(int panel);

enum class Ring { First, Second, Last };
// The next view of the ring in the right-arrow (or left-arrow) order; nullopt when the
// view is not in that ring.
std::optional<Panel> ringStep(Ring ring, Panel from, bool right);

// What the back button does besides showing the view below.
enum class BackExtra {
    None,
    ResetOS_panda,
    ResetOS_dora,
    ResetOS_kazari,
    ResetOS_kyonsypanda,
    HideTamaanim
};
struct BackEntry {
    Panel to;
    BackExtra extra = BackExtra::None;
};
std::optional<BackEntry> backTarget(Panel from);

} // namespace bm::game
