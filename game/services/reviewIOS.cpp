/*
 * Shows the closing buttons and notices after a delay, and answers a rating request. On phones
 * StartRate returns at once; elsewhere it logs that reviews are unsupported and calls the viewed
 * callbacks.
 */
#include "game/services/reviewIOS.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void reviewIOS::start() {
    hide(Backtitle);
    hide(osirase);
    hide(Backtitle2);
    hide(osirase2);
    invoke("DelayMethod2", 6.5);
    // Shows the same four again; this matters only if one was hidden in the half second between.
    invoke("DelayMethod2", 7.0);
}

void reviewIOS::DelayMethod2() {
    show(osirase);
    show(Backtitle);
    show(Backtitle2);
    show(osirase2);
}

void reviewIOS::StartRate() {
    const DeviceFacts& d = engine().device();
    if (d.isAndroid || d.isIPhone) return;
    engine().log().line("Request Store Review is not supported");
    auto callbacks = _onViewedEvent; // a callback may add another
    // An empty std::function throws when called, so empty entries are skipped.
    for (auto& cb : callbacks)
        if (cb) cb();
}

void reviewIOS::AddViewedCb(std::function<void()> callback) {
    _onViewedEvent.clear();
    _onViewedEvent.push_back(std::move(callback));
}

void reviewIOS::bind(ClassBuilder<reviewIOS>& b) {
    b.op<&reviewIOS::StartRate>()
        .op<&reviewIOS::DelayMethod2>()
        .field<&reviewIOS::Backtitle>()
        .field<&reviewIOS::Backtitle2>()
        .field<&reviewIOS::osirase>()
        .field<&reviewIOS::osirase2>();
}

} // namespace bm::game
