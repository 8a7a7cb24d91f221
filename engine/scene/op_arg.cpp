/*
 * Turns an argument, given as JSON or as text from a driver line, into the OpArg an operation
 * takes. ArgInput hides which of the two it holds, and its readers return nullopt for a value that
 * does not fit. readOpArg picks the reader by the operation's kind and words the error for the
 * source.
 */
#include "engine/scene/op_arg.h"

#include "engine/scene/registry.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace bm {

std::optional<int> ArgInput::integer() const {
    if (!line_) return value_ ? asInt(*value_) : std::nullopt;
    // The whole text in decimal, within an int: "12", "-3"; not "", "1x" or "99999999999".
    std::string s(text_);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE) return std::nullopt;
    // Needed where long is wider than int: "3000000000" fits a 64-bit long without ERANGE but is
    // above 2147483647.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> ArgInput::boolean() const {
    if (!line_) return value_ ? asBool(*value_) : std::nullopt;
    if (text_ == "true" || text_ == "1") return true;
    if (text_ == "false" || text_ == "0") return false;
    return std::nullopt;
}

std::optional<std::string> ArgInput::string() const {
    if (!line_) return value_ ? asString(*value_) : std::nullopt;
    return std::string(text_);
}

std::string ArgInput::typeName() const {
    return line_ ? "a string" : jsonTypeName(value_ ? *value_ : json());
}

Expected<OpArg> readOpArg(const OpInfo* op, const std::string& opName, const ArgInput& in) {
    // A null op reads as Bool, so the Enum case below, which uses op->enumDef, is reached only
    // with a real op.
    ArgKind kind = op ? op->arg : ArgKind::Bool;
    const std::string name = "operation '" + opName + "'";
    // Content says what it expected and what it found; a line says what the operation takes.
    auto wrong = [&](const char* expected, const char* takes) {
        return Error{in.fromLine()
                         ? name + " takes " + takes
                         : name + ": expected " + expected + " argument, got " + in.typeName()};
    };
    if (kind == ArgKind::None) {
        // For a line, a space after the name already counts as an argument, even with no text
        // behind it. In content an explicit null passes.
        if (in.given() && !in.null()) return Error{name + " takes no argument"};
        return OpArg::none();
    }
    // A line without an argument reads as an empty text, which only a string argument takes.
    if (!in.given() && !in.fromLine()) return Error{name + " needs an argument"};
    switch (kind) {
    case ArgKind::Int:
        if (auto i = in.integer()) return OpArg::ofInt(*i);
        return wrong("an integer", "an integer");
    case ArgKind::Bool:
        // Booleans and enum members travel as integers: true becomes 1, and the second member of
        // an enum becomes 1 too.
        if (auto b = in.boolean()) return OpArg::ofInt(*b ? 1 : 0);
        return wrong("a boolean", "true or false");
    case ArgKind::Enum: {
        auto s = in.string();
        if (!s) return Error{name + ": expected a member of " + op->enumDef->name};
        auto i = op->enumDef->find(*s);
        if (!i)
            return Error{(in.fromLine() ? "'" : name + ": '") + *s + "' is not a member of " +
                         op->enumDef->name};
        return OpArg::ofInt(*i);
    }
    case ArgKind::String:
        if (auto s = in.string()) return OpArg::ofString(*s);
        return wrong("a string", "a string");
    case ArgKind::None: break;
    }
    return OpArg::none();
}

} // namespace bm
