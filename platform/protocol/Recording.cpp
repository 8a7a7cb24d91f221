/*
 * Notes outside effects as JSON events in one shared EventLog and forwards each call to the
 * wrapped object. Sounds, log lines and links are noted first and work with a null inner object;
 * the store needs a real one and is called first, so that flush can report its outcome. Volume
 * changes and stopAll are forwarded without an event. add() stamps and bounds the queue, and
 * take() empties it.
 */
#include "platform/protocol/Recording.h"

#include <charconv>
#include <cmath>

namespace bm::protocol {

json number(double v) { return jsonNumber(v); }

void EventLog::add(json event) {
    json e = json::object();
    // Kept to four decimals, so 1.23456 becomes 1.2346. With no clock set, the time is 0.
    e["t"] = number(std::round((now ? now() : 0) * 10000) / 10000);
    // Copied after the stamp, so an event carrying its own "t" would replace it.
    for (auto& [k, v] : event.items()) e[k] = v;
    events_.push_back(std::move(e));
    if (events_.size() > kMaxKept) {
        // Set only for the first loss since the last take, so it holds the time of the oldest
        // missing event.
        if (dropped_ == 0) droppedAt_ = events_.front().value("t", 0.0);
        events_.pop_front();
        ++dropped_;
    }
}

json EventLog::take() {
    json out = json::array();
    // The marker goes first because the lost events are older than all those kept. After 100003
    // untaken events its count is 3.
    if (dropped_ > 0) {
        json d = json::object();
        d["t"] = number(droppedAt_);
        d["type"] = "dropped";
        d["count"] = dropped_;
        out.push_back(std::move(d));
        dropped_ = 0;
    }
    for (auto& e : events_) out.push_back(std::move(e));
    events_.clear();
    return out;
}

namespace {
// The number an effect's clip carries at its end ("se11" -> 11), or 0.
int trailingNumber(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    // No digits at the end; 0 also stands for a number that does not fit an int.
    if (i == s.size()) return 0;
    int n = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() ? n : 0; // too long a number is none
}
} // namespace

void RecordingAudio::playOneShot(const std::string& channel, const std::string& clipName,
                                 const AudioClip* clip, double volumeScale, double volume) {
    json e = json::object();
    if (channel == "effects") e["type"] = "se";
    else if (channel == "title")
        e["type"] = "title_se";
    else {
        e["type"] = "oneshot";
        e["source"] = channel;
    }
    e["n"] = trailingNumber(clipName);
    e["scale"] = number(volumeScale);
    log_.add(std::move(e));
    if (inner_) inner_->playOneShot(channel, clipName, clip, volumeScale, volume);
}

void RecordingAudio::play(const std::string& channel, const std::string& clipName,
                          const AudioClip* clip, bool loop, double volume) {
    json e = json::object();
    if (channel == "voice" || channel == "charSE") {
        e["type"] = channel;
    } else {
        e["type"] = "music";
        e["source"] = channel;
    }
    e["op"] = "play";
    log_.add(std::move(e));
    if (inner_) inner_->play(channel, clipName, clip, loop, volume);
}

void RecordingAudio::stop(const std::string& channel) {
    json e = json::object();
    // These two name their channel by type. Effects and title get a "stop" type, and any other
    // channel counts as music.
    if (channel == "voice" || channel == "charSE") {
        e["type"] = channel;
        e["op"] = "stop";
    } else if (channel == "effects" || channel == "title") {
        e["type"] = "stop";
        e["source"] = channel;
    } else {
        e["type"] = "music";
        e["source"] = channel;
        e["op"] = "stop";
    }
    log_.add(std::move(e));
    if (inner_) inner_->stop(channel);
}

void RecordingAudio::setVolume(const std::string& channel, double volume) {
    if (inner_) inner_->setVolume(channel, volume);
}

void RecordingAudio::stopAll() {
    if (inner_) inner_->stopAll();
}

void RecordingLog::line(const std::string& text) {
    json e = json::object();
    e["type"] = "log";
    e["text"] = text;
    log_.add(std::move(e));
    if (inner_) inner_->line(text);
}

void RecordingStore::set(const std::string& key, const std::string& value) {
    inner_.set(key, value);
    json e = json::object();
    e["type"] = "store";
    e["op"] = "set";
    e["key"] = key;
    log_.add(std::move(e));
}

void RecordingStore::remove(const std::string& key) {
    inner_.remove(key);
    json e = json::object();
    e["type"] = "store";
    e["op"] = "delete";
    e["key"] = key;
    log_.add(std::move(e));
}

bool RecordingStore::flush() {
    bool ok = inner_.flush();
    json e = json::object();
    e["type"] = "store";
    e["op"] = "flush";
    // A flush concerns no single key, so the member is present but null.
    e["key"] = nullptr;
    // A failed flush is still logged, with the store's own reason or a general one if that is
    // empty.
    if (!ok) {
        e["failed"] = true;
        std::string why = inner_.writeError();
        e["error"] = why.empty() ? "the store could not be written" : why;
    }
    log_.add(std::move(e));
    return ok;
}

void RecordingUrl::open(const std::string& url) {
    json e = json::object();
    e["type"] = "url";
    e["url"] = url;
    log_.add(std::move(e));
    if (inner_) inner_->open(url);
}

} // namespace bm::protocol
