/*
 * Sorts the arguments into values and switches, then turns errors and the common options into an
 * exit code. A program passes the outcome of parseCommandLine to answerCommonOptions and reads its
 * options only when that returns empty, since only then is a CommandLine known to be there.
 */
#include "platform/native/CommandLine.h"

#include <iostream>

namespace bm::native {

Expected<CommandLine> parseCommandLine(int argc, const char* const* argv,
                                       const std::vector<CommandLineOption>& options) {
    CommandLine out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Only noted; parsing goes on, so --help followed by an unknown option still ends as an
        // error.
        if (a == "--help" || a == "-h") {
            out.switches.insert("--help");
            continue;
        }
        if (a == "--version") {
            out.switches.insert("--version");
            continue;
        }
        const CommandLineOption* known = nullptr;
        for (const CommandLineOption& o : options)
            if (o.name == a) known = &o;
        if (!known) return Error{"unknown option " + a};
        if (!known->takesValue) {
            out.switches.insert(a);
            continue;
        }
        if (i + 1 >= argc) return Error{a + " needs a value"};
        // The next argument is taken whatever it looks like: --data --help stores "--help" as the
        // value.
        out.values[a] = argv[++i];
    }
    return out;
}

std::optional<int> answerCommonOptions(const Expected<CommandLine>& args, const std::string& program,
                                       const std::string& version, void (*usage)(std::ostream&)) {
    if (!args) {
        std::cerr << program << ": " << args.error().message << "\n";
        usage(std::cerr);
        return 2;
    }
    if (args->has("--help")) {
        usage(std::cout);
        return 0;
    }
    if (args->has("--version")) {
        std::cout << program << " " << version << "\n";
        return 0;
    }
    return std::nullopt;
}

} // namespace bm::native
