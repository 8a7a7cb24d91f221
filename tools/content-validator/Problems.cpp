/*
 * Collects findings in the order they come and formats one as a line of text. Errors and warnings
 * share a single list and differ by a flag.
 */
#include "tools/content-validator/Problems.h"

namespace bm::validate {

std::string formatProblem(const Problem& p) {
    // Empty parts leave no stray colon: file "a.json", path "/Canvas" and no member give "a.json:
    // /Canvas: " and then the message.
    std::string s = p.warning ? "warning: " : "";
    // Without a file the message names its own place (errors of the content loader).
    for (const std::string* part : {&p.file, &p.path, &p.member})
        if (!part->empty()) s += *part + ": ";
    return s + p.message;
}

void Problems::add(std::string file, std::string path, std::string member, std::string message) {
    list_.push_back({std::move(file), std::move(path), std::move(member), std::move(message), false});
}

void Problems::warn(std::string file, std::string path, std::string member, std::string message) {
    list_.push_back({std::move(file), std::move(path), std::move(member), std::move(message), true});
}

int Problems::errors() const {
    int n = 0;
    for (auto& p : list_) n += p.warning ? 0 : 1;
    return n;
}

// Derived from the error count, so the two always add up to the size of the list.
int Problems::warnings() const { return static_cast<int>(list_.size()) - errors(); }

} // namespace bm::validate
