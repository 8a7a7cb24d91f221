/*
 * Each call goes straight to the page's bridge; text is passed as a C string.
 */
#include "platform/web/WebServices.h"

#include "platform/web/Bridge.h"

namespace bm::web {

void ConsoleLog::line(const std::string& text) { bm_js_log(text.c_str()); }

void WindowUrlOpener::open(const std::string& url) { bm_js_open_url(url.c_str()); }

double browserWallClock() { return bm_js_wall_clock(); }

} // namespace bm::web
