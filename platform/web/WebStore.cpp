#include "platform/web/WebStore.h"

#include "engine/core/json.h"
#include "platform/web/Bridge.h"

namespace bm::web {

std::string encodeContents(const std::map<std::string, std::string>& data) {
    json o = json::object();
    for (auto& [k, v] : data) o[k] = v;
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool WebStore::flush() {
    ++flushes_;
    if (!writable_) return false;
    bm_js_store_commit(encodeContents(data_).c_str());
    return true;
}

} // namespace bm::web
