#pragma once
// Sound through WebAudio: each clip's samples go to the page once, then plays are by name.
#include "engine/audio/audio_backend.h"

#include <set>
#include <string>

namespace bm::web {

class WebAudio : public AudioBackend {
public:
    void playOneShot(const std::string& channel, const std::string& clipName, const AudioClip* clip,
                     double volumeScale, double volume) override;
    void play(const std::string& channel, const std::string& clipName, const AudioClip* clip,
              bool loop, double volume) override;
    void stop(const std::string& channel) override;
    void setVolume(const std::string& channel, double volume) override;
    void stopAll() override;

private:
    bool upload(const std::string& clipName, const AudioClip* clip);
    std::set<std::string> uploaded_;
};

} // namespace bm::web
