/*
 * Turns sound commands into page calls by channel and clip name. Both ways of playing go through
 * upload, which hands over the samples at a name's first use and remembers it.
 */
#include "platform/web/WebAudio.h"

#include "engine/audio/synth.h"
#include "platform/web/Bridge.h"

namespace bm::web {

bool WebAudio::upload(const std::string& clipName, const AudioClip* clip) {
    if (!clip || clip->samples.empty()) return false;
    // insert reports true only for a new name; other samples under a known name are not sent.
    if (uploaded_.insert(clipName).second)
        bm_js_audio_clip(clipName.c_str(), clip->samples.data(),
                         static_cast<int>(clip->samples.size()), clip->sampleRate);
    return true;
}

void WebAudio::playOneShot(const std::string& channel, const std::string& clipName,
                           const AudioClip* clip, double volumeScale, double volume) {
    if (upload(clipName, clip))
        bm_js_audio_oneshot(channel.c_str(), clipName.c_str(), volumeScale, volume);
}

void WebAudio::play(const std::string& channel, const std::string& clipName, const AudioClip* clip,
                    bool loop, double volume) {
    // Stopping comes before the clip check, so a null or empty clip still silences what the
    // channel was playing.
    bm_js_audio_stop(channel.c_str());
    bm_js_audio_volume(channel.c_str(), volume);
    if (upload(clipName, clip))
        bm_js_audio_play(channel.c_str(), clipName.c_str(), loop ? 1 : 0, volume);
}

void WebAudio::stop(const std::string& channel) { bm_js_audio_stop(channel.c_str()); }

void WebAudio::setVolume(const std::string& channel, double volume) {
    bm_js_audio_volume(channel.c_str(), volume);
}

void WebAudio::stopAll() { bm_js_audio_stop_all(); }

} // namespace bm::web
