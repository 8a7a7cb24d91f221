// The engine and the game stay portable: no platform or OS header in engine/ or game/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#ifndef BM_SOURCE_DIR
// Used when the build names no source root: engine and game are then looked for under the working
// directory.
#define BM_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

TEST(IncludeRules, EngineAndGameIncludeNoPlatformOrOsHeader) {
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    // Matched against the whole captured name, so "thread" forbids <thread> but not
    // "game/thread_pool.h", while "sys/.*" forbids everything under sys/.
    const std::regex forbidden(
        R"(^(unistd\.h|fcntl\.h|dirent\.h|dlfcn\.h|pthread\.h|signal\.h|termios\.h|windows\.h|io\.h|sys/.*|netinet/.*|arpa/.*|emscripten.*|SDL.*|curl/.*|httplib\.h|sqlite3\.h|fontconfig/.*|platform/.*|thread|filesystem|fstream|iostream)$)");
    int files = 0;
    for (const char* top : {"engine", "game"}) {
        for (auto& e : fs::recursive_directory_iterator(fs::path(BM_SOURCE_DIR) / top)) {
            auto ext = e.path().extension();
            if (ext != ".h" && ext != ".cpp" && ext != ".inl") continue;
            ++files;
            std::ifstream in(e.path());
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                ++n;
                std::smatch m;
                if (std::regex_search(line, m, include) && std::regex_match(m[1].str(), forbidden))
                    ADD_FAILURE() << e.path().string() << ":" << n << " includes " << m[1];
            }
        }
    }
    // Finding no forbidden header proves nothing if hardly a file was read, so the scan must have
    // met more than 20 sources.
    EXPECT_GT(files, 20);
}
