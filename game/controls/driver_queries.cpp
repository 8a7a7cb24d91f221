#include "game/driver_queries.h"
#include "engine/core/number_read.h"
#include "game/controls/KeyControls.h"

#include <cstdlib>
#include <optional>

namespace bm::game {

namespace {
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = readDouble(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// key NAME: the key as a front end forwards it ("ArrowLeft", "Escape", "1", "Space" for " ").
Expected<json> key(Engine& e, const std::string& args, const ObjectResolver&) {
    if (args.empty()) return Error{"key: expected a key name"};
    KeyResult k = pressKey(e, args == "Space" ? " " : args);
    json r = json::object();
    r["handled"] = k.handled;
    r["ran"] = k.tap.ran;
    r["hit"] = k.tap.hitSomething ? json(k.tap.hitName) : json(nullptr);
    return r;
}

// pointer X Y: whether the pointer shows a hand there (a click would run something).
Expected<json> pointer(Engine& e, const std::string& args, const ObjectResolver&) {
    std::size_t sp = args.find(' ');
    auto x = sp == std::string::npos ? std::nullopt : number(args.substr(0, sp));
    auto y = sp == std::string::npos ? std::nullopt : number(args.substr(sp + 1));
    if (!x || !y) return Error{"pointer: expected X Y"};
    json r = json::object();
    r["hand"] = clickable(e, *x, *y);
    return r;
}
} // namespace

void addControlQueries(DriverQueries& q) {
    q["key"] = key;
    q["pointer"] = pointer;
}

} // namespace bm::game
