#pragma once
// The driver program as a child process on pipes: commands in, answer lines out, and a
// SIGKILL at any moment. Used by the crash and two-copy tests.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bm::reliability {

// The test's own scratch directory, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& what);
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class DriverProcess {
public:
    DriverProcess(const std::vector<std::string>& args);
    ~DriverProcess(); // kills the child if it still runs
    bool started() const { return pid_ > 0; }
    // Writes text to the child's input; false once the child is gone.
    bool send(const std::string& text);
    // The next answer line, waiting at most `timeout`.
    std::optional<std::string> line(std::chrono::milliseconds timeout);
    // Kills the child with SIGKILL, reaps it, and keeps what it had written before.
    void kill();
    // Closes the input and waits for the exit status.
    int finish();
    // The complete lines read so far, and what the child wrote to standard error.
    const std::vector<std::string>& lines() const { return lines_; }
    std::string errorText();

private:
    void drain(int timeoutMs);
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string partial_, errText_;
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};

// Reads a whole file; nullopt when it does not exist.
std::optional<std::string> readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);

} // namespace bm::reliability
