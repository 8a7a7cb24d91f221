#pragma once
// The argument of a bound or called operation, read by one function for every source: a
// binding's "arg" in content, and the driver's `call` and `press` lines.
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/components.h"

#include <optional>
#include <string>
#include <string_view>

namespace bm {

struct OpInfo;

// An argument as given. Content gives a JSON value (null where the binding has no "arg"); a
// driver line gives the text after the operation's name, `given` where a space followed it.
class ArgInput {
public:
    static ArgInput ofJson(const json* value) {
        return ArgInput(value, {}, value != nullptr, false);
    }
    static ArgInput ofText(std::string_view text, bool given) {
        return ArgInput(nullptr, text, given, true);
    }

    bool given() const { return given_; }
    // Content's "arg": null, which stands for no argument where the operation takes none.
    bool null() const { return value_ && value_->is_null(); }
    bool fromLine() const { return line_; }
    std::optional<int> integer() const;
    std::optional<bool> boolean() const;
    std::optional<std::string> string() const;
    // The kind of value given, for content's messages ("a string").
    std::string typeName() const;

private:
    ArgInput(const json* v, std::string_view t, bool given, bool line)
        : value_(v), text_(t), given_(given), line_(line) {}
    const json* value_;
    std::string_view text_;
    bool given_;
    bool line_;
};

// The argument `op` takes, read from `in`; a null op is the built-in SetActive, which takes a
// boolean. Each source keeps its own wording of errors (the driver's is part of its protocol).
Expected<OpArg> readOpArg(const OpInfo* op, const std::string& opName, const ArgInput& in);

} // namespace bm
