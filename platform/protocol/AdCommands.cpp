/*
 * Carries out the text commands that steer the simulated ad network and the app's foreground
 * state, and answers in JSON. Commands that make something happen (reward, close, background,
 * foreground) end in deliver, so their effects have been applied by the time the answer is
 * returned. Reading the state and setting a format's mode do not run that step. Success without
 * data is an empty object.
 */
#include "platform/protocol/AdCommands.h"

#include "engine/runtime/engine.h"
#include "engine/services/ads_simulated.h"

namespace bm::protocol {

namespace {
const char* modeName(SimulatedAdNetwork::Mode m) {
    switch (m) {
    case SimulatedAdNetwork::Mode::Fill: return "fill";
    case SimulatedAdNetwork::Mode::NoFill: return "nofill";
    case SimulatedAdNetwork::Mode::FailShow: return "failshow";
    }
    return "fill";
}

json info(const SimulatedAdNetwork::AdInfo& a) {
    json j = json::object();
    j["id"] = a.id;
    j["format"] = adFormatName(a.format);
    j["placement"] = a.placement;
    j["unit"] = a.unitId;
    j["state"] = SimulatedAdNetwork::stateName(a.state);
    if (a.format == AdFormat::Rewarded) j["rewardPaid"] = a.rewardPaid;
    return j;
}

// Delivers what the command caused, as the next frame would, and applies its steps.
void deliver(Engine& engine) {
    // The pump hands over waiting advertising events with no time passing; settle has to follow it
    // to run the steps those events set off.
    engine.ads().pump(0);
    engine.settle();
}
} // namespace

Expected<json> adsCommand(Engine& engine, const std::string& args) {
    auto* net = engine.ads().simulated();
    // Another advertising service gives a null pointer here, and all the ads commands are then
    // refused.
    if (!net) return Error{"ads: the advertising service is not the simulated network"};
    auto sp = args.find(' ');
    // Split at the first space: "banner nofill" gives "banner" and "nofill". Without a space
    // substr takes the whole text and the second word is empty.
    std::string first = args.substr(0, sp),
                second = sp == std::string::npos ? "" : args.substr(sp + 1);
    json r = json::object();
    // "state" with a further word does not match here and goes on to the format lookup below.
    if (first == "state" && second.empty()) {
        json ads = json::array();
        for (auto& a : net->ads()) ads.push_back(info(a));
        r["ads"] = ads;
        auto s = net->showing();
        // The member is present even when nothing is showing, as null, so a reader need not test
        // for it.
        r["showing"] = s ? info(*s) : json(nullptr);
        r["banner"] = net->bannerShown();
        r["foreground"] = net->foreground();
        json modes = json::object();
        for (AdFormat f :
             {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
            modes[adFormatName(f)] = modeName(net->mode(f));
        r["modes"] = modes;
        return r;
    }
    if (first == "reward" && second.empty()) {
        // The call both pays and reports whether there was anything to pay; on false nothing is
        // delivered.
        if (!net->payReward())
            return Error{"ads reward: no rewarded advertisement is showing with its reward unpaid"};
        deliver(engine);
        return r;
    }
    if (first == "close" && second.empty()) {
        if (!net->closeShowing()) return Error{"ads close: no advertisement is showing"};
        deliver(engine);
        return r;
    }
    auto f = adFormatFromName(first);
    if (!f)
        return Error{
            "ads: expected banner, interstitial, rewarded, appopen, state, reward or close"};
    // The words match those modeName gives, so a mode read from "state" can be sent back
    // unchanged.
    if (second == "fill") net->setMode(*f, SimulatedAdNetwork::Mode::Fill);
    else if (second == "nofill")
        net->setMode(*f, SimulatedAdNetwork::Mode::NoFill);
    else if (second == "failshow")
        net->setMode(*f, SimulatedAdNetwork::Mode::FailShow);
    else
        return Error{"ads " + first + ": expected fill, nofill or failshow"};
    return r;
}

Expected<json> appCommand(Engine& engine, const std::string& args) {
    if (args != "background" && args != "foreground")
        return Error{"app: expected background or foreground"};
    // The two words were checked above, so anything that is not "foreground" is "background" here.
    engine.setAppForeground(args == "foreground");
    deliver(engine);
    return json::object();
}

} // namespace bm::protocol
