#include "platform/protocol/DriverSession.h"

#include "engine/runtime/engine.h"
#include "game/driver_queries.h"
#include "platform/protocol/AdCommands.h"
#include "platform/protocol/Addressing.h"

#include <cmath>
#include <cstdlib>

namespace bm::protocol {

namespace {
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

json okWith(const json& members) {
    json r = okay();
    for (auto& [k, v] : members.items()) r[k] = v;
    return r;
}

// First word and the rest of the line after one space.
std::pair<std::string, std::string> split(const std::string& s) {
    auto sp = s.find(' ');
    if (sp == std::string::npos) return {s, ""};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

std::optional<double> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long> parseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

Expected<OpArg> parseArg(const OpInfo& op, const std::string& arg, bool given) {
    switch (op.arg) {
    case ArgKind::None:
        if (given) return Error{"operation '" + op.name + "' takes no argument"};
        return OpArg::none();
    case ArgKind::Int: {
        auto i = parseInt(arg);
        if (!i) return Error{"operation '" + op.name + "' takes an integer"};
        return OpArg::ofInt(static_cast<int>(*i));
    }
    case ArgKind::Bool:
        if (arg == "true" || arg == "1") return OpArg::ofInt(1);
        if (arg == "false" || arg == "0") return OpArg::ofInt(0);
        return Error{"operation '" + op.name + "' takes true or false"};
    case ArgKind::Enum: {
        auto i = op.enumDef->find(arg);
        if (!i) return Error{"'" + arg + "' is not a member of " + op.enumDef->name};
        return OpArg::ofInt(*i);
    }
    case ArgKind::String: return OpArg::ofString(arg);
    }
    return OpArg::none();
}

json colorJson(const Color& c) { return json::array({number(c.r), number(c.g), number(c.b), number(c.a)}); }

// The centre of an object on the reference screen (x right, y down).
void screenCentre(const SceneObject& o, double& x, double& y) {
    double wx, wy;
    o.worldPosition(wx, wy);
    x = kScreenW / 2 + wx;
    y = kScreenH / 2 - wy;
}
} // namespace

DriverSession::DriverSession(Engine& engine, EventLog& events, RecordingAudio& audio,
                             KeyValueStore& rawStore)
    : engine_(engine), events_(events), audio_(audio), rawStore_(rawStore) {}

std::string DriverSession::handle(const std::string& raw) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto [cmd, rest] = split(line);
    json r = dispatch(cmd, rest);
    return r.dump(-1, ' ', false, json::error_handler_t::replace);
}

json DriverSession::tapAt(double x, double y) {
    auto res = engine_.tap(x, y);
    json r = okay();
    r["ran"] = res.ran;
    r["hit"] = res.hitSomething ? json(res.hitName) : json(nullptr);
    return r;
}

json DriverSession::dispatch(const std::string& cmd, const std::string& rest) {
    if (cmd.empty()) return fail("empty command");
    if (cmd == "quit") {
        quit_ = true;
        return okay();
    }
    if (cmd == "scene") {
        if (rest.empty()) return fail("scene: expected a scene name");
        if (auto st = engine_.loadScene(rest); !st) return fail(st.error().message);
        engine_.frame(kFrame);
        return okay();
    }
    if (cmd == "advance" || cmd == "frames") {
        long n = 0;
        if (cmd == "advance") {
            auto s = parseNumber(rest);
            if (!s || *s < 0 || *s > 36000) return fail("advance: expected seconds from 0 to 36000");
            n = std::lround(*s * 60.0);
        } else {
            auto f = parseInt(rest);
            if (!f || *f < 0 || *f > 2160000) return fail("frames: expected a count from 0 to 2160000");
            n = *f;
        }
        for (long i = 0; i < n; ++i) engine_.frame(kFrame);
        return okay();
    }
    if (cmd == "events") {
        json r = okay();
        r["events"] = events_.take();
        return r;
    }
    if (cmd == "clock") {
        auto s = parseNumber(rest.size() > 1 && rest[0] == '+' ? rest.substr(1) : rest);
        if (!s || *s < 0) return fail("clock: expected +SECONDS");
        engine_.advanceWallClock(*s);
        return okay();
    }
    if (cmd == "store") {
        auto [sub, arg] = split(rest);
        if (sub == "get") {
            json r = okay();
            auto v = rawStore_.get(arg);
            r["value"] = v ? json(*v) : json(nullptr);
            return r;
        }
        if (sub == "set") {
            auto [key, value] = split(arg);
            if (key.empty()) return fail("store set: expected KEY VALUE");
            rawStore_.set(key, value);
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
    if (cmd == "ads" || cmd == "app") {
        auto res = cmd == "ads" ? adsCommand(engine_, rest) : appCommand(engine_, rest);
        if (!res) return fail(res.error().message);
        return okWith(*res);
    }
    if (!engine_.scene()) return fail("no scene is loaded");
    if (cmd == "call" || cmd == "press") {
        auto [target, opAndArg] = split(rest);
        auto [opName, arg] = split(opAndArg);
        bool given = opAndArg.find(' ') != std::string::npos;
        auto t = resolveTarget(engine_, target);
        if (!t) return fail(t.error().message);
        const OpInfo* op = (*t)->classInfo().findOp(opName);
        if (!op) return fail((*t)->classInfo().name + " has no operation '" + opName + "'");
        auto a = parseArg(*op, arg, given);
        if (!a) return fail(a.error().message);
        if (cmd == "call") {
            engine_.settle();
            json result = engine_.call(**t, *op, *a);
            engine_.settle();
            json r = okay();
            if (op->hasResult) r["result"] = result;
            return r;
        }
        // press: the first visible button bound to that operation, preferring one on screen.
        const DrawList& dl = engine_.drawList();
        SceneObject* best = nullptr;
        bool bestOnScreen = false;
        std::vector<SceneObject*> stack{&engine_.scene()->root()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->shown()) continue;
            if (o->button) {
                for (auto& b : o->button->bindings) {
                    if (b.behaviour != *t || b.op != op) continue;
                    if (given && !(b.arg == *a)) continue;
                    bool onScreen = false;
                    for (auto& h : dl.hits)
                        if (h.object == o) onScreen = true;
                    if (!best || (onScreen && !bestOnScreen)) {
                        best = o;
                        bestOnScreen = onScreen;
                    }
                }
            }
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
        }
        if (!best) return fail("no visible button is bound to " + (*t)->classInfo().name + "." + opName + (given ? " " + arg : ""));
        double x, y;
        screenCentre(*best, x, y);
        auto res = engine_.tap(x, y);
        json r = okay();
        r["ran"] = res.ran && res.button == best;
        r["hit"] = res.hitSomething ? json(res.hitName) : json(nullptr);
        return r;
    }
    if (cmd == "tap") {
        auto o = resolveObject(engine_, rest);
        if (!o) return fail(o.error().message);
        double x, y;
        screenCentre(**o, x, y);
        return tapAt(x, y);
    }
    if (cmd == "tapat") {
        auto [xs, ys] = split(rest);
        auto x = parseNumber(xs), y = parseNumber(ys);
        if (!x || !y) return fail("tapat: expected X Y");
        return tapAt(*x, *y);
    }
    if (cmd == "shown") {
        auto o = resolveObject(engine_, rest);
        if (!o) return fail(o.error().message);
        json r = okay();
        r["shown"] = (*o)->shown();
        r["visible"] = (*o)->visible();
        return r;
    }
    if (cmd == "setshown") {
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
    if (cmd == "text" || cmd == "settext") {
        std::string objName = rest, value;
        if (cmd == "settext") {
            // The object name has no spaces; the text is the rest of the line.
            auto sp = rest.find(' ');
            objName = sp == std::string::npos ? rest : rest.substr(0, sp);
            value = sp == std::string::npos ? "" : rest.substr(sp + 1);
        }
        auto o = resolveObject(engine_, objName);
        if (!o) return fail(o.error().message);
        if (!(*o)->text && !(*o)->input) return fail((*o)->path() + " has no text label or input field");
        if (cmd == "settext") (*o)->setText(value);
        json r = okay();
        r["text"] = (*o)->input ? (*o)->input->text : (*o)->text->text;
        return r;
    }
    if (cmd == "picture" || cmd == "color") {
        auto o = resolveObject(engine_, rest);
        if (!o) return fail(o.error().message);
        if (!(*o)->image) return fail((*o)->path() + " has no image");
        json r = okay();
        if (cmd == "picture") r["picture"] = (*o)->image->picture;
        else r["color"] = colorJson((*o)->image->color);
        return r;
    }
    if (cmd == "opacity") {
        auto o = resolveObject(engine_, rest);
        if (!o) return fail(o.error().message);
        json r = okay();
        r["opacity"] = number((*o)->opacity.value_or(1.0));
        return r;
    }
    if (cmd == "get") {
        auto [target, field] = split(rest);
        auto t = resolveTarget(engine_, target);
        if (!t) return fail(t.error().message);
        const FieldInfo* f = (*t)->classInfo().findField(field);
        if (!f) return fail((*t)->classInfo().name + " has no field '" + field + "'");
        json r = okay();
        if (f->get) {
            r["value"] = f->get(**t);
        } else if (f->objects) {
            json names = json::array();
            for (SceneObject* o : f->objects(**t)) names.push_back(o ? json(o->path()) : json(nullptr));
            r["value"] = f->kind == FieldKind::Object ? (names.empty() ? json(nullptr) : names[0]) : names;
        } else {
            return fail(field + " cannot be read");
        }
        return r;
    }
    if (cmd == "volume") {
        SceneObject* src = nullptr;
        auto byName = engine_.scene()->findByName(rest);
        for (SceneObject* o : byName)
            if (o->sound) src = o;
        for (SceneObject* o : engine_.scene()->sounds)
            if (o->sound->channel == rest) src = o;
        if (!src) return fail("no sound source named '" + rest + "'");
        json r = okay();
        r["volume"] = number(src->sound->volume);
        return r;
    }
    auto& queries = game::driverQueries();
    if (auto it = queries.find(cmd); it != queries.end()) {
        auto res = it->second(engine_, rest, [this](const std::string& s) { return resolveObject(engine_, s); });
        if (!res) return fail(res.error().message);
        return okWith(*res);
    }
    return fail("unknown command '" + cmd + "'");
}

} // namespace bm::protocol
