#pragma once
// A temporary database file for the receiver's tests, removed with its journal files.
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bm::test {

struct TempDb {
    TempDb() {
        path = std::filesystem::temp_directory_path() /
               ("bm-rx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db");
        clean();
    }
    ~TempDb() { clean(); }
    void clean() {
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + s);
    }
    std::string str() const { return path.string(); }
    std::filesystem::path path;
    static inline int counter = 0;
};

} // namespace bm::test
