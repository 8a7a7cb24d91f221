#pragma once
// Sound through SDL2_mixer: each sound source of the scene is a channel name; one-shots take
// any free mixer channel and are remembered as that source's, so that stopping the source
// cuts them.
#include "engine/audio/audio_backend.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm::desktop {

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device; false (and silence) when there is none.
    bool open();
    ~SdlAudio() override;
    void playOneShot(const std::string& channel, const std::string& clipName, const AudioClip* clip,
                     double volumeScale, double volume) override;
    void play(const std::string& channel, const std::string& clipName, const AudioClip* clip,
              bool loop, double volume) override;
    void stop(const std::string& channel) override;
    void setVolume(const std::string& channel, double volume) override;
    void stopAll() override;

private:
    Mix_Chunk* chunkOf(const AudioClip* clip);
    bool open_ = false;
    std::map<const AudioClip*, std::pair<Mix_Chunk*, std::vector<Sint16>>> chunks_;
    std::map<std::string, std::vector<int>> owned_; // source -> mixer channels
    std::map<std::string, int> looping_;            // source -> its own playing channel
    std::map<std::string, double> volume_;
};

} // namespace bm::desktop
