/*
 * Keeps the strings in an ordered map that derived stores can reach directly. Here flush only
 * counts its calls and reports success, so a store that persists has to override it.
 */
#pragma once
// A store held only in memory: the base of the native and web stores, and a test double.
#include "engine/services/store.h"

#include <map>

namespace bm {

class MemoryStore : public KeyValueStore {
public:
    bool has(const std::string& key) const override { return data_.count(key) != 0; }
    // A key stored with an empty value gives an empty string, distinct from the nullopt of an
    // absent key.
    std::optional<std::string> get(const std::string& key) const override {
        auto it = data_.find(key);
        if (it == data_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, const std::string& value) override { data_[key] = value; }
    void remove(const std::string& key) override { data_.erase(key); }
    bool flush() override {
        ++flushes_;
        return true;
    }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (auto& [k, v] : data_) out.push_back(k);
        return out;
    }
    int flushes() const { return flushes_; }
    const std::map<std::string, std::string>& data() const { return data_; }
    // Keys missing from d are gone afterwards; the flush count is left as it was.
    void replaceAll(std::map<std::string, std::string> d) { data_ = std::move(d); }

protected:
    std::map<std::string, std::string> data_;
    int flushes_ = 0;
};

} // namespace bm
