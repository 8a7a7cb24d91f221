/*
 * Turns one line of text into one engine action and one JSON reply. handle() strips the line
 * ending and splits off the first word; dispatch() looks that word up in the command table, then
 * among the game's queries, and the handler parses the remaining text itself. Every reply built
 * here starts from "ok", and bad input comes back as a reply with "error". Apart from the quit
 * flag, what lasts between lines lives in the engine, the event log and the store: targets and
 * objects are resolved afresh for each command, so no scene pointer is kept.
 */
#include "platform/protocol/DriverSession.h"

#include "engine/core/number_read.h"
#include "engine/render/reachable.h"
#include "engine/runtime/engine.h"
#include "engine/scene/op_arg.h"
#include "game/driver_queries.h"
#include "platform/protocol/AdCommands.h"
#include "platform/protocol/Addressing.h"
#include "platform/protocol/Targets.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace bm::protocol {

namespace {
// Frames have a fixed length whatever the real time taken, so `advance 1.5` is 90 frames.
constexpr double kFrame = 1.0 / 60.0;

json fail(const std::string& msg) {
    json r = json::object();
    r["ok"] = false;
    r["error"] = msg;
    return r;
}

json okay() {
    json r = json::object();
    r["ok"] = true;
    return r;
}

// Members are copied over the okay() reply, so one named "ok" would replace the true set there.
json okWith(const json& members) {
    json r = okay();
    for (auto& [k, v] : members.items()) r[k] = v;
    return r;
}

// First word and the rest of the line after one space.
std::pair<std::string, std::string> split(const std::string& s) {
    // Only the first space separates: "set k a b" gives "set" and "k a b". A second space in a row
    // stays at the front of the rest.
    auto sp = s.find(' ');
    if (sp == std::string::npos) return {s, ""};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

// The whole text must be one finite number: "1.5" passes, while "1.5s" leaves an s unread and
// gives nullopt, as do infinity and NaN.
std::optional<double> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = readDouble(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Base 10 and whole text only, so "12x" and "1.5" give nullopt. strtol clamps a value too large
// for long, and the caller's range check has to turn that away.
std::optional<long> parseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

json colorJson(const Color& c) {
    return json::array({number(c.r), number(c.g), number(c.b), number(c.a)});
}

// The centre of an object on the reference screen (x right, y down).
void screenCentre(const SceneObject& o, double& x, double& y) {
    Box b = screenBox(o);
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
}
} // namespace

// The engine, log and store are held by reference and must outlive the session.
DriverSession::DriverSession(Engine& engine, EventLog& events, RecordingAudio& audio,
                             KeyValueStore& rawStore)
    : engine_(engine), events_(events), rawStore_(rawStore) {
    (void)audio; // the volumes are read from the scene's sources
}

std::string DriverSession::handle(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto [cmd, rest] = split(line);
    json r = dispatch(cmd, rest);
    // Indent -1 keeps the reply on one line. Names and store values may hold invalid UTF-8, on
    // which the default handler would throw; here the bad bytes become replacement characters.
    return r.dump(-1, ' ', false, json::error_handler_t::replace);
}

json DriverSession::tapAt(double x, double y) {
    auto res = engine_.tap(x, y);
    json r = okay();
    r["ran"] = res.ran;
    r["hit"] = res.hitSomething ? json(res.hitName) : json(nullptr);
    return r;
}

// Command name -> handler, and whether the command needs a loaded scene.
const std::map<std::string, DriverSession::Command>& DriverSession::commands() {
    // Built on the first call and shared by all sessions. Handlers marked true use engine_.scene()
    // without a null check, because dispatch() has already refused them when there is no scene.
    static const std::map<std::string, Command> table{
        {"quit", {&DriverSession::quitCmd, false}},
        {"scene", {&DriverSession::sceneCmd, false}},
        {"advance", {&DriverSession::advanceCmd, false}},
        {"frames", {&DriverSession::framesCmd, false}},
        {"events", {&DriverSession::eventsCmd, false}},
        {"clock", {&DriverSession::clockCmd, false}},
        {"store", {&DriverSession::storeCmd, false}},
        {"ads", {&DriverSession::adsCmd, false}},
        {"app", {&DriverSession::appCmd, false}},
        {"call", {&DriverSession::callCmd, true}},
        {"press", {&DriverSession::pressCmd, true}},
        {"tap", {&DriverSession::tapCmd, true}},
        {"tapat", {&DriverSession::tapatCmd, true}},
        {"targets", {&DriverSession::targetsCmd, true}},
        {"shown", {&DriverSession::shownCmd, true}},
        {"setshown", {&DriverSession::setshownCmd, true}},
        {"text", {&DriverSession::textCmd, true}},
        {"settext", {&DriverSession::settextCmd, true}},
        {"picture", {&DriverSession::pictureCmd, true}},
        {"color", {&DriverSession::colorCmd, true}},
        {"opacity", {&DriverSession::opacityCmd, true}},
        {"get", {&DriverSession::getCmd, true}},
        {"volume", {&DriverSession::volumeCmd, true}},
    };
    return table;
}

json DriverSession::dispatch(const std::string& cmd, const std::string& rest) {
    if (cmd.empty()) return fail("empty command");
    const auto& table = commands();
    // The table is searched first, so a game query with the same name as a command here is not
    // reached.
    if (auto it = table.find(cmd); it != table.end()) {
        if (it->second.needsScene && !engine_.scene()) return fail("no scene is loaded");
        return (this->*it->second.run)(rest);
    }
    // All game queries need a scene. Before one is loaded, even a misspelt command therefore
    // answers "no scene is loaded".
    if (!engine_.scene()) return fail("no scene is loaded");
    auto& queries = game::driverQueries();
    if (auto it = queries.find(cmd); it != queries.end()) {
        auto res = it->second(engine_, rest,
                              [this](const std::string& s) { return resolveObject(engine_, s); });
        if (!res) return fail(res.error().message);
        return okWith(*res);
    }
    return fail("unknown command '" + cmd + "'");
}

json DriverSession::quitCmd(const std::string&) {
    // Only raises the flag; the reply still goes out, and whoever feeds the lines has to check
    // quitRequested() afterwards.
    quit_ = true;
    return okay();
}

json DriverSession::sceneCmd(const std::string& rest) {
    if (rest.empty()) return fail("scene: expected a scene name");
    if (auto st = engine_.loadScene(rest); !st) return fail(st.error().message);
    // One frame runs before the reply, so the next command meets a scene that has been stepped
    // once.
    engine_.frame(kFrame);
    return okay();
}

json DriverSession::runFrames(long n) {
    for (long i = 0; i < n; ++i) engine_.frame(kFrame);
    return okay();
}

json DriverSession::advanceCmd(const std::string& rest) {
    auto s = parseNumber(rest);
    // 36000 seconds at 60 frames each is 2160000, the same ceiling as in framesCmd().
    if (!s || *s < 0 || *s > 36000) return fail("advance: expected seconds from 0 to 36000");
    // Rounded to the nearest frame: 0.02 s is 1.2 frames and runs one, 0.005 s is 0.3 and runs
    // none.
    return runFrames(std::lround(*s * 60.0));
}

json DriverSession::framesCmd(const std::string& rest) {
    auto f = parseInt(rest);
    if (!f || *f < 0 || *f > 2160000) return fail("frames: expected a count from 0 to 2160000");
    return runFrames(*f);
}

json DriverSession::eventsCmd(const std::string&) {
    json r = okay();
    // Taking empties the log, so an event is reported in one reply only.
    r["events"] = events_.take();
    return r;
}

json DriverSession::clockCmd(const std::string& rest) {
    // The plus is optional: "+5" and "5" both mean five seconds. A lone "+" is left as it is and
    // fails to parse.
    auto s = parseNumber(rest.size() > 1 && rest[0] == '+' ? rest.substr(1) : rest);
    if (!s || *s < 0) return fail("clock: expected +SECONDS");
    engine_.advanceWallClock(*s);
    return okay();
}

// Works beneath the recording wrapper, so the driver's own writes add no store events to the log.
json DriverSession::storeCmd(const std::string& rest) {
    auto [sub, arg] = split(rest);
    if (sub == "get") {
        json r = okay();
        auto v = rawStore_.get(arg);
        // null marks a missing key, which keeps it apart from a stored empty string.
        r["value"] = v ? json(*v) : json(nullptr);
        return r;
    }
    if (sub == "set") {
        // "set k a b" stores "a b" under k, and "set k" stores an empty string.
        auto [key, value] = split(arg);
        if (key.empty()) return fail("store set: expected KEY VALUE");
        rawStore_.set(key, value);
        // Written out at once so that the reply can report a failure; the value set above is not
        // taken back in that case.
        if (!rawStore_.flush()) return fail("store set: the store could not be written");
        return okay();
    }
    if (sub == "delete") {
        rawStore_.remove(arg);
        if (!rawStore_.flush()) return fail("store delete: the store could not be written");
        return okay();
    }
    if (sub == "keys") {
        json r = okay();
        r["keys"] = rawStore_.keys();
        return r;
    }
    return fail("store: expected get, set, delete or keys");
}

json DriverSession::adsCmd(const std::string& rest) {
    auto res = adsCommand(engine_, rest);
    if (!res) return fail(res.error().message);
    return okWith(*res);
}

json DriverSession::appCmd(const std::string& rest) {
    auto res = appCommand(engine_, rest);
    if (!res) return fail(res.error().message);
    return okWith(*res);
}

json DriverSession::callCmd(const std::string& rest) {
    auto op = resolveOperation(rest);
    if (!op) return fail(op.error().message);
    // Settled before the call and again after it, so the operation starts from a settled scene and
    // so does the next command.
    engine_.settle();
    json result = engine_.call(*op->target, *op->op, op->arg);
    engine_.settle();
    json r = okay();
    if (op->op->hasResult) r["result"] = result;
    return r;
}

// "Shop#1 buy 3" splits into target "Shop#1", operation "buy" and argument "3". The target ends at
// the first space, so it cannot contain one.
Expected<DriverSession::Operation> DriverSession::resolveOperation(const std::string& rest) {
    auto [target, opAndArg] = split(rest);
    auto [opName, arg] = split(opAndArg);
    // Tells "buy " (an empty argument was given) from "buy" (none was), which look the same once
    // split. pressCmd() matches bindings by it.
    bool given = opAndArg.find(' ') != std::string::npos;
    auto t = resolveTarget(engine_, target);
    if (!t) return t.error();
    const OpInfo* op = (*t)->classInfo().findOp(opName);
    if (!op) return Error{(*t)->classInfo().name + " has no operation '" + opName + "'"};
    auto a = readOpArg(op, op->name, ArgInput::ofText(arg, given));
    if (!a) return a.error();
    return Operation{*t, op, *a, given, arg};
}

// The first visible button bound to the operation (and argument), preferring one on screen,
// tapped at its centre through hit-testing.
json DriverSession::pressCmd(const std::string& rest) {
    auto op = resolveOperation(rest);
    if (!op) return fail(op.error().message);
    const DrawList& dl = engine_.drawList();
    SceneObject* best = nullptr;
    bool bestOnScreen = false;
    // Depth-first walk with its own stack. It does not stop at the first match, since a later
    // button may be on screen.
    std::vector<SceneObject*> stack{&engine_.scene()->root()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping a hidden object also skips everything below it, as its children are never
        // pushed.
        if (!o->shown()) continue;
        if (o->button) {
            for (auto& b : o->button->bindings) {
                if (b.behaviour != op->target || b.op != op->op) continue;
                // With no argument given, a binding of this operation matches whatever argument it
                // carries.
                if (op->given && !(b.arg == op->arg)) continue;
                bool onScreen = false;
                for (auto& h : dl.hits)
                    if (h.object == o) onScreen = true;
                // The first match stays unless it is off screen and a later one is on: off-screen
                // A, then on-screen B and C, picks B.
                if (!best || (onScreen && !bestOnScreen)) {
                    best = o;
                    bestOnScreen = onScreen;
                }
            }
        }
        // Pushed in reverse so that the first child is popped first, which makes "first" mean
        // scene order.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    if (!best)
        return fail("no visible button is bound to " + op->target->classInfo().name + "." +
                    op->op->name + (op->given ? " " + op->argText : ""));
    double x, y;
    screenCentre(*best, x, y);
    auto res = engine_.tap(x, y);
    json r = okay();
    // The tap goes by position, so something else at that point may take it. "ran" is true only if
    // the chosen button itself was tapped, and "hit" names what was met.
    r["ran"] = res.ran && res.button == best;
    r["hit"] = res.hitSomething ? json(res.hitName) : json(nullptr);
    return r;
}

json DriverSession::tapCmd(const std::string& rest) {
    auto o = resolveObject(engine_, rest);
    if (!o) return fail(o.error().message);
    double x, y;
    // The object need not be a button; it only supplies the point, and whatever lies there
    // receives the tap.
    screenCentre(**o, x, y);
    return tapAt(x, y);
}

json DriverSession::tapatCmd(const std::string& rest) {
    auto [xs, ys] = split(rest);
    // Everything after the first space must be Y alone, so "10 20 30" fails on "20 30".
    auto x = parseNumber(xs), y = parseNumber(ys);
    if (!x || !y) return fail("tapat: expected X Y");
    return tapAt(*x, *y);
}

json DriverSession::targetsCmd(const std::string& rest) {
    if (!rest.empty()) return fail("targets: takes no argument");
    engine_.settle();
    json r = okay();
    r["targets"] = targetsJson(engine_.drawList());
    return r;
}

json DriverSession::shownCmd(const std::string& rest) {
    auto o = resolveObject(engine_, rest);
    if (!o) return fail(o.error().message);
    json r = okay();
    r["shown"] = (*o)->shown();
    r["visible"] = (*o)->visible();
    return r;
}

json DriverSession::setshownCmd(const std::string& rest) {
    // Splits at the last space, unlike settext, so the object's name may contain spaces: "#Big
    // Door false" names "Big Door".
    auto sp = rest.rfind(' ');
    if (sp == std::string::npos) return fail("setshown: expected OBJECT true|false");
    std::string v = rest.substr(sp + 1);
    if (v != "true" && v != "false") return fail("setshown: expected true or false");
    auto o = resolveObject(engine_, rest.substr(0, sp));
    if (!o) return fail(o.error().message);
    (*o)->setShown(v == "true");
    engine_.settle();
    return okay();
}

json DriverSession::textCmd(const std::string& rest) { return labelText(rest, std::nullopt); }

// The object name has no spaces; the text is the rest of the line.
json DriverSession::settextCmd(const std::string& rest) {
    auto sp = rest.find(' ');
    std::string objName = sp == std::string::npos ? rest : rest.substr(0, sp);
    std::string value = sp == std::string::npos ? "" : rest.substr(sp + 1);
    return labelText(objName, value);
}

// Without a value this only reads. With one it writes first, and the reply is read back from the
// object instead of echoing the request.
json DriverSession::labelText(const std::string& objName, const std::optional<std::string>& value) {
    auto o = resolveObject(engine_, objName);
    if (!o) return fail(o.error().message);
    if (!(*o)->text && !(*o)->input)
        return fail((*o)->path() + " has no text label or input field");
    if (value) (*o)->setText(*value);
    json r = okay();
    // An input field wins when the object has both; the check above guarantees at least one.
    r["text"] = (*o)->input ? (*o)->input->text : (*o)->text->text;
    return r;
}

json DriverSession::imageAnswer(const std::string& rest, const char* member) {
    auto o = resolveObject(engine_, rest);
    if (!o) return fail(o.error().message);
    if (!(*o)->image) return fail((*o)->path() + " has no image");
    json r = okay();
    // Compared as a string because == on two char pointers would compare addresses.
    if (std::string(member) == "picture") r["picture"] = (*o)->image->picture;
    else
        r["color"] = colorJson((*o)->image->color);
    return r;
}

json DriverSession::pictureCmd(const std::string& rest) { return imageAnswer(rest, "picture"); }

json DriverSession::colorCmd(const std::string& rest) { return imageAnswer(rest, "color"); }

json DriverSession::opacityCmd(const std::string& rest) {
    auto o = resolveObject(engine_, rest);
    if (!o) return fail(o.error().message);
    json r = okay();
    // An object with no opacity of its own answers 1.
    r["opacity"] = number((*o)->opacity.value_or(1.0));
    return r;
}

json DriverSession::getCmd(const std::string& rest) {
    auto [target, field] = split(rest);
    auto t = resolveTarget(engine_, target);
    if (!t) return fail(t.error().message);
    const FieldInfo* f = (*t)->classInfo().findField(field);
    if (!f) return fail((*t)->classInfo().name + " has no field '" + field + "'");
    json r = okay();
    if (f->readable()) {
        r["value"] = f->get(**t);
    } else if (f->namesObjects()) {
        // Objects are answered as paths, with null for an empty slot so that later entries keep
        // their index. An Object field gives its first entry, or null if it has none; other kinds
        // give the whole array, such as ["/a/b", null].
        json names = json::array();
        for (SceneObject* o : f->objects(**t)) names.push_back(o ? json(o->path()) : json(nullptr));
        r["value"] = f->kind == FieldKind::Object ? (names.empty() ? json(nullptr) : names[0])
                                                  : names;
    } else {
        return fail(field + " cannot be read");
    }
    return r;
}

json DriverSession::volumeCmd(const std::string& rest) {
    SceneObject* src = nullptr;
    auto byName = engine_.scene()->findByName(rest);
    for (SceneObject* o : byName)
        if (o->sound) src = o;
    // Runs after the name search, so a channel match overrides a name match. Neither loop stops
    // early, so the last match in each wins.
    for (SceneObject* o : engine_.scene()->sounds)
        if (o->sound->channel == rest) src = o;
    if (!src) return fail("no sound source named '" + rest + "'");
    json r = okay();
    r["volume"] = number(src->sound->volume);
    return r;
}

} // namespace bm::protocol
