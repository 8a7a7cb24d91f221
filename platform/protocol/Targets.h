#pragma once
// The driver's `targets` answer: what a tap can reach on the current screen.
#include "engine/core/json.h"

namespace bm {
struct DrawList;
struct OpArg;
struct OpInfo;
} // namespace bm

namespace bm::protocol {

// [{"path","x","y","w","h","op","arg","text"}, …], topmost first.
json targetsJson(const DrawList& list);

// An operation's argument as the protocol shows it: null, a number, a member's name, a string.
json argJson(const OpInfo* op, const OpArg& arg);

} // namespace bm::protocol
