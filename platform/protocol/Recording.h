#pragma once
// What the driver reports as events: wrappers around the outside world that note every
// sound, log line, store write, opened link and scene load, with its scene time.
#include "engine/audio/audio_backend.h"
#include "engine/core/json.h"
#include "engine/services/log.h"
#include "engine/services/store.h"
#include "engine/services/url_opener.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace bm::protocol {

class EventLog {
public:
    // Events kept while nobody takes them; beyond it the oldest go, and the next take begins
    // with {"type":"dropped","count":N}.
    static constexpr std::size_t kMaxKept = 100000;
    std::function<double()> now; // seconds since the scene load
    void add(json event);
    json take(); // everything since the last take, in order
    std::size_t size() const { return events_.size(); }

private:
    std::deque<json> events_;
    std::size_t dropped_ = 0;
    double droppedAt_ = 0;
};

// A number as the protocol writes it: integral values without a fraction.
json number(double v);

class RecordingAudio : public AudioBackend {
public:
    RecordingAudio(EventLog& log, AudioBackend* inner) : log_(log), inner_(inner) {}
    void playOneShot(const std::string& channel, const std::string& clipName, const AudioClip* clip,
                     double volumeScale, double volume) override;
    void play(const std::string& channel, const std::string& clipName, const AudioClip* clip,
              bool loop, double volume) override;
    void stop(const std::string& channel) override;
    void setVolume(const std::string& channel, double volume) override;
    void stopAll() override;

private:
    EventLog& log_;
    AudioBackend* inner_;
};

class RecordingLog : public Log {
public:
    RecordingLog(EventLog& log, Log* inner) : log_(log), inner_(inner) {}
    void line(const std::string& text) override;

private:
    EventLog& log_;
    Log* inner_;
};

class RecordingStore : public KeyValueStore {
public:
    RecordingStore(EventLog& log, KeyValueStore& inner) : log_(log), inner_(inner) {}
    bool has(const std::string& key) const override { return inner_.has(key); }
    std::optional<std::string> get(const std::string& key) const override {
        return inner_.get(key);
    }
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    bool flush() override;
    std::vector<std::string> keys() const override { return inner_.keys(); }
    bool writable() const override { return inner_.writable(); }
    std::string savingNotice() const override { return inner_.savingNotice(); }
    bool savingNoticeOnce() const override { return inner_.savingNoticeOnce(); }
    std::uint64_t savingNoticeVersion() const override { return inner_.savingNoticeVersion(); }
    std::string writeError() const override { return inner_.writeError(); }
    bool keepAside(const std::string& key, const std::string& value) override {
        return inner_.keepAside(key, value);
    }
    KeyValueStore& inner() { return inner_; }

private:
    EventLog& log_;
    KeyValueStore& inner_;
};

class RecordingUrl : public UrlOpener {
public:
    RecordingUrl(EventLog& log, UrlOpener* inner) : log_(log), inner_(inner) {}
    void open(const std::string& url) override;

private:
    EventLog& log_;
    UrlOpener* inner_;
};

} // namespace bm::protocol
