#pragma once
// Where sound sources send their plays. Each source is a channel named in the scene.
#include <string>

namespace bm {

struct AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A one-shot play that overlaps whatever the channel is playing.
    virtual void playOneShot(const std::string& channel, const std::string& clipName,
                             const AudioClip* clip, double volumeScale, double volume) = 0;
    // The channel's own clip from the start (looping or not), replacing what it played.
    virtual void play(const std::string& channel, const std::string& clipName,
                      const AudioClip* clip, bool loop, double volume) = 0;
    // Stops everything the channel plays, one-shots included.
    virtual void stop(const std::string& channel) = 0;
    virtual void setVolume(const std::string& channel, double volume) = 0;
    // Everything stops: the scene that played it is gone.
    virtual void stopAll() = 0;
};

class NullAudio : public AudioBackend {
public:
    void playOneShot(const std::string&, const std::string&, const AudioClip*, double,
                     double) override {}
    void play(const std::string&, const std::string&, const AudioClip*, bool, double) override {}
    void stop(const std::string&) override {}
    void setVolume(const std::string&, double) override {}
    void stopAll() override {}
};

} // namespace bm
