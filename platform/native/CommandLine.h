#pragma once
// The options of the native programs, read the same way by all of them: `--name VALUE` for
// options that take a value, `--name` for switches; --help/-h and --version are always known.
#include "engine/core/expected.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bm::native {

struct CommandLineOption {
    std::string name; // "--data"
    bool takesValue = true;
};

struct CommandLine {
    std::map<std::string, std::string> values; // the last value given for each option
    std::set<std::string> switches;            // switches given, and "--help" / "--version"
    bool has(const std::string& name) const { return values.count(name) || switches.count(name); }
    std::optional<std::string> value(const std::string& name) const {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

// An unknown option or a missing value is an error naming the option.
Expected<CommandLine> parseCommandLine(int argc, const char* const* argv,
                                       const std::vector<CommandLineOption>& options);

// What every program does first: on an error it says so with the usage (exit 2), for --help the
// usage (exit 0), for --version its name and version (exit 0). Empty: go on.
std::optional<int> answerCommonOptions(const Expected<CommandLine>& args, const std::string& program,
                                       const std::string& version, void (*usage)(std::ostream&));

} // namespace bm::native
