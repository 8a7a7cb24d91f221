// brackenmoor-driver: the game headless on a virtual clock, driven one command a line on
// standard input, answering each with one line of JSON on standard output.
#include "platform/native/BuildDefaults.h"
#include "platform/native/CommandLine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/protocol/LineReader.h"
#include "platform/native/NativeGame.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>


namespace {
void usage(std::ostream& out) {
    out << "usage: brackenmoor-driver --data DIR [--content DIR] [--settings FILE]\n"
           "  Reads one command a line on standard input and answers each with one line of JSON.\n";
}
} // namespace

int main(int argc, char** argv) {
    auto args = bm::native::parseCommandLine(argc, argv, {{"--data"}, {"--content"}, {"--settings"}});
    if (auto done = bm::native::answerCommonOptions(args, "brackenmoor-driver", BM_VERSION, usage))
        return *done;
    std::string dataDir = args->value("--data").value_or("");
    std::string contentDir = args->value("--content").value_or(BM_CONTENT_DIR);
    std::optional<std::string> settingsFile = args->value("--settings");
    if (dataDir.empty()) {
        std::cerr << "brackenmoor-driver: --data DIR is required\n";
        usage(std::cerr);
        return 2;
    }

    auto game = bm::native::openNativeGame(contentDir, dataDir, settingsFile);
    if (!game) {
        std::cerr << "brackenmoor-driver: " << game.error().message << "\n";
        return 1;
    }
    if (!game->store->notice().empty())
        std::cerr << "brackenmoor-driver: " << game->store->notice() << "\n";
    auto headless = bm::headless::HeadlessGame::open(*game, BM_VERSION);
    if (!headless) {
        std::cerr << "brackenmoor-driver: " << headless.error().message << "\n";
        return 1;
    }
    std::string line;
    for (bm::protocol::LineRead r;
         (r = bm::protocol::readCommandLine(std::cin, line)) != bm::protocol::LineRead::End;) {
        if (r == bm::protocol::LineRead::TooLong) {
            std::cout << bm::protocol::tooLongAnswer() << '\n' << std::flush;
            continue;
        }
        std::cout << (*headless)->handle(line) << '\n' << std::flush;
        if ((*headless)->quitRequested()) break;
    }
    // As on leaving the app: whatever is in the store is written; a store that could not be
    // written is an error the caller hears of.
    if (game->store->writable() && !game->store->flush()) {
        std::cerr << "brackenmoor-driver: the progress could not be saved: "
                  << game->store->writeError() << "\n";
        return 5;
    }
    return 0;
}
