#pragma once
// A small tmpfs mounted for a test, where the machine allows it (root with mount rights):
// a real disk that fills up.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bm::test {

class SmallDisk {
public:
    SmallDisk()
        : path(std::filesystem::temp_directory_path() /
               ("bm-small-disk-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        std::string cmd = "mount -t tmpfs -o size=64k tmpfs '" + path.string() + "' 2>/dev/null";
        mounted = std::system(cmd.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) std::system(("umount '" + path.string() + "'").c_str());
        std::filesystem::remove_all(path);
    }
    // Writes a file until the disk has no byte left.
    void fill() const {
        {
            std::ofstream f(path / "filler", std::ios::binary);
            std::string block(512, 'x');
            while (f.write(block.data(), static_cast<std::streamsize>(block.size())) && f.flush()) {}
        }
        std::ofstream f(path / "filler", std::ios::binary | std::ios::app);
        while (f.put('x') && f.flush()) {}
    }
    void unfill() const { std::filesystem::remove(path / "filler"); }
    std::filesystem::path path;
    bool mounted = false;
};

} // namespace bm::test
