// The simulated network's screen: the test advertisement over everything and the banner
// strip at the bottom, as draw items in reference units (origin top left, y down).
#include "engine/services/ads_simulated.h"

#include <algorithm>

namespace bm {

namespace {
struct Box {
    double x, y, w, h;
    bool contains(double px, double py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
};
constexpr Box kClose{860, 40, 100, 100};

void fill(DrawList& out, Box b, Color c) {
    DrawItem& d = out.items.emplace_back();
    d.kind = DrawItem::Kind::Image;
    d.x = b.x, d.y = b.y, d.w = b.w, d.h = b.h;
    d.color = c;
}

// One line: the strip's texts are short enough for their boxes, and carry no break points.
void label(DrawList& out, Box b, const std::string& text, double size, Color c) {
    DrawItem& d = out.items.emplace_back();
    d.kind = DrawItem::Kind::Text;
    d.x = b.x, d.y = b.y, d.w = b.w, d.h = b.h;
    d.text = out.addChars(text);
    d.size = size;
    d.color = c;
    d.align = TextAlign::Center;
}

const char* formatTitle(AdFormat f) {
    switch (f) {
    case AdFormat::Banner: return "バナー広告";
    case AdFormat::Interstitial: return "インタースティシャル広告";
    case AdFormat::Rewarded: return "リワード広告";
    case AdFormat::AppOpen: return "アプリ起動広告";
    }
    return "";
}
} // namespace

void SimulatedAdNetwork::drawItems(DrawList& under, DrawList& out) const {
    const Color white{1, 1, 1, 1}, ink{0.1, 0.1, 0.1, 1}, tag{0.97, 0.84, 0.45, 1};
    if (auto s = showing()) {
        // Opaque: nothing the game opens meanwhile (a hint paid by the reward) shows through.
        fill(out, {0, 0, kScreenW, kScreenH}, {0.08, 0.08, 0.1, 1});
        fill(out, {40, 40, 260, 80}, tag);
        label(out, {40, 40, 260, 80}, "テスト広告", 40, ink);
        label(out, {100, 560, 800, 120}, "Brackenmoor 広告ネットワーク", 52, white);
        label(out, {100, 690, 800, 80}, formatTitle(s->format), 44, tag);
        int left = secondsLeft();
        std::string line;
        if (s->format == AdFormat::Rewarded)
            line = s->rewardPaid ? "報酬を獲得しました"
                                 : "あと " + std::to_string(left) + " 秒で報酬";
        else
            line = left > 0 ? "あと " + std::to_string(left) + " 秒" : "閉じることができます";
        label(out, {100, 820, 800, 90}, line, 48, white);
        fill(out, kClose, white);
        label(out, kClose, "×", 72, ink);
        return;
    }
    if (bannerShown() && config_.bannerHeight > 0) {
        double h = config_.bannerHeight;
        Box strip{0, kScreenH - h, kScreenW, h};
        fill(under, strip, {0.92, 0.92, 0.92, 1});
        fill(under, {10, strip.y + h * 0.2, 200, h * 0.6}, tag);
        // No text under 32 units, however low the strip.
        label(under, {10, strip.y + h * 0.2, 200, h * 0.6}, "テスト広告", std::max(32.0, h * 0.42),
              ink);
        label(under, {220, strip.y, 770, h}, "Brackenmoor 広告ネットワーク",
              std::max(32.0, h * 0.5), ink);
    }
}

bool SimulatedAdNetwork::tap(double x, double y, std::string& hit) {
    if (showingId_ != 0) {
        if (kClose.contains(x, y)) {
            hit = "AdClose";
            closeShowing();
        } else {
            hit = "AdOverlay"; // the test advertisement covers the whole screen
        }
        return true;
    }
    // The banner lies under the game's panels and leaves their taps to them.
    return false;
}

} // namespace bm
