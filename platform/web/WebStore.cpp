/*
 * Each flush encodes the whole map as one JSON text and hands it to the page; a read-only store
 * hands over nothing and answers false.
 */
#include "platform/web/WebStore.h"

#include "engine/core/json.h"
#include "platform/web/Bridge.h"

namespace bm::web {

std::string encodeContents(const std::map<std::string, std::string>& data) {
    json o = json::object();
    for (auto& [k, v] : data) o[k] = v;
    // With replace, invalid UTF-8 becomes a replacement character; the default handler would throw
    // here.
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {
const char* kKeptAside = "保存データが壊れていたため、\n別の場所に残して新しく始めました。";
}

bool WebStore::keepAside(const std::string& key, const std::string& value) {
    if (!writable_) return false;
    auto it = kept_.find(key);
    // The same text under the same key was already handed over, so this succeeds without a second
    // copy.
    if (it != kept_.end() && it->second == value) return true;
    kept_[key] = value;
    bm_js_store_keep_aside(key.c_str(), value.c_str());
    if (!keptAside_) {
        keptAside_ = true;
        ++noticeVersion_;
    }
    return true;
}

std::string WebStore::savingNotice() const { return keptAside_ ? kKeptAside : ""; }

bool WebStore::flush() {
    ++flushes_;
    if (!writable_) return false;
    bm_js_store_commit(encodeContents(data_).c_str());
    return true;
}

} // namespace bm::web
