#pragma once
// The findings of a validation run: each names the file, the object's path and the member.
#include <string>
#include <vector>

namespace bm::validate {

struct Problem {
    std::string file;
    std::string path;   // "/RoomCanvas/Panel22/..." or a name where no path applies
    std::string member; // "roles.OS_panda.Close", "button[0].op", ... (may be empty)
    std::string message;
    bool warning = false;
};

// One line: "file: path: member: message" (warnings start with "warning: ").
std::string formatProblem(const Problem& p);

class Problems {
public:
    void add(std::string file, std::string path, std::string member, std::string message);
    void warn(std::string file, std::string path, std::string member, std::string message);
    const std::vector<Problem>& all() const { return list_; }
    int errors() const;
    int warnings() const;

private:
    std::vector<Problem> list_;
};

} // namespace bm::validate
