#pragma once
// What the plan of the rooms (MAP.md) says that the content cannot show by itself: how the
// pick-up kinds without a pick-up come, and which views no button reaches, with the reason.
#include "tools/content-validator/Problems.h"

#include <map>
#include <string>

namespace bm::validate {

struct Plan {
    bool loaded = false;
    std::string file;
    // Pick-up table: kind name -> its view, or the reason it has no pick-up (say "by fusion only").
    std::map<std::string, std::string> pickupView;
    std::map<std::string, std::string> pickupReason;
    // Commands table: command -> what it is bound to (by the story, by a spot, by nothing).
    std::map<std::string, std::string> commands;
    // "Views not reached by buttons": view -> reason.
    std::map<std::string, std::string> unreachedViews;
};

// Reads the plan; a missing file or a missing table is a problem.
Plan readPlan(const std::string& path, Problems& out);

} // namespace bm::validate
