#pragma once
// The log, links and clock of the web build, through the page.
#include "engine/services/log.h"
#include "engine/services/url_opener.h"

namespace bm::web {

class ConsoleLog : public Log {
public:
    void line(const std::string& text) override;
};

class WindowUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
};

double browserWallClock();

} // namespace bm::web
