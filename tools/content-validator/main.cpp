// brackenmoor-validate: checks the game's content and lists every problem, one a line.
#include "tools/content-validator/Validator.h"

#include <iostream>
#include <string>

namespace {
// The stream is a parameter because asked-for help goes to standard output and help after a
// mistake to standard error.
void usage(std::ostream& out) {
    out << "usage: brackenmoor-validate --content DIR [--plan DIR/MAP.md] "
           "[--allow-undefined-pictures]\n"
           "                            [--lenient-screens | --no-screens]\n"
           "  Lists every problem of the content (file: object: member: what is wrong);\n"
           "  the screen rules (tap targets, the arrows, text) are errors, warnings with "
           "--lenient-screens;\n"
           "  exits 1 when there is any, 0 when there is none.\n";
}
} // namespace

int main(int argc, char** argv) {
    bm::validate::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that is last, with no value after it, fails this test and ends in the
        // unknown-option branch with exit code 2. A repeated option keeps its last value.
        if ((a == "--content" || a == "--plan") && i + 1 < argc) {
            (a == "--content" ? options.contentDir : options.planPath) = argv[++i];
        } else if (a == "--allow-undefined-pictures") {
            options.allowUndefinedPictures = true;
        } else if (a == "--lenient-screens") {
            options.strictScreens = false;
        } else if (a == "--no-screens") {
            options.screens = false;
        } else if (a == "--help" || a == "-h") {
            // Help ends the run at once, even when --content is missing, so this comes before that
            // check.
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "brackenmoor-validate: unknown or incomplete option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // An empty value given to --content is refused here as well.
    if (options.contentDir.empty()) {
        std::cerr << "brackenmoor-validate: --content DIR is required\n";
        usage(std::cerr);
        return 2;
    }
    auto problems = bm::validate::validateContent(options);
    for (const auto& p : problems.all()) std::cout << bm::validate::formatProblem(p) << "\n";
    // Warnings are listed and counted but leave the verdict alone: 0 errors and 2 warnings print
    // "content is valid, 2 warning(s)" and exit 0.
    int errors = problems.errors(), warnings = problems.warnings();
    std::cout << (errors ? "content has " + std::to_string(errors) + " problem(s)"
                         : std::string("content is valid"))
              << (warnings ? ", " + std::to_string(warnings) + " warning(s)" : std::string())
              << "\n";
    // Exit code 1 means faulty content; 2 is kept for a wrong command line.
    return errors ? 1 : 0;
}
