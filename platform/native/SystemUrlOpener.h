#pragma once
// Opens web pages and mail links with the system's opener (xdg-open), started with an
// argument vector and never through a shell. Only http, https and mailto URLs are opened.
#include "engine/services/url_opener.h"

#include <string>
#include <vector>

namespace bm::native {

class SystemUrlOpener : public UrlOpener {
public:
    // program: the opener, looked up on PATH when it has no slash.
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override; // waits for openers still running
    void open(const std::string& url) override;
    // Why the last open did not start an opener ("" when it did).
    const std::string& lastError() const { return lastError_; }
    static bool allowed(const std::string& url);

private:
    void reap(bool wait);
    std::string program_;
    std::vector<int> children_;
    std::string lastError_;
};

} // namespace bm::native
