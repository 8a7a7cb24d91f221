/*
 * Plays clips on SDL2_mixer channels and keeps track of which scene source started which channel.
 * Both play methods turn the clip into a 16-bit chunk through chunkOf(), which converts it once
 * and caches it by address, then let the mixer pick a free channel. Until open() succeeds no sound
 * is started.
 */
#include "platform/desktop/SdlAudio.h"

#include "engine/audio/synth.h"

#include <algorithm>

namespace bm::desktop {

bool SdlAudio::open() {
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) return false;
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Channels are halted first, because a playing channel still reads its chunk.
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.first);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::chunkOf(const AudioClip* clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second.first;
    std::vector<Sint16> pcm(clip->samples.size());
    // Samples outside -1..1 are clamped so the cast cannot overflow: 0.5 gives 16383, 1.7 gives
    // 32767.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<Sint16>(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767.0f);
    auto& slot = chunks_[clip];
    slot.second = std::move(pcm);
    // The chunk points into the stored vector without copying it, so the vector must stay
    // unchanged while the chunk lives. Nothing is converted either: samples must already suit the
    // 22050 Hz mono output.
    slot.first = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.second.data()),
                                   static_cast<Uint32>(slot.second.size() * sizeof(Sint16)));
    return slot.first;
}

namespace {
// Maps 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.5 is held at 128.
int mixVolume(double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME); }
} // namespace

void SdlAudio::playOneShot(const std::string& channel, const std::string&, const AudioClip* clip,
                           double scale, double volume) {
    if (!open_) return;
    Mix_Chunk* c = chunkOf(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume * scale));
    auto& list = owned_[channel];
    // Finished channels are dropped here, so a source that fires many one-shots does not grow its
    // list.
    list.erase(std::remove_if(list.begin(), list.end(), [](int x) { return !Mix_Playing(x); }),
               list.end());
    list.push_back(ch);
}

void SdlAudio::play(const std::string& channel, const std::string&, const AudioClip* clip,
                    bool loop, double volume) {
    if (!open_) return;
    // A source has one main sound: starting another cuts the previous one and its one-shots too.
    stop(channel);
    Mix_Chunk* c = chunkOf(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;
    volume_[channel] = volume;
    Mix_Volume(ch, mixVolume(volume));
    looping_[channel] = ch;
    owned_[channel].push_back(ch);
}

void SdlAudio::stop(const std::string& channel) {
    if (!open_) return;
    for (int ch : owned_[channel]) Mix_HaltChannel(ch);
    owned_[channel].clear();
    looping_.erase(channel);
}

void SdlAudio::setVolume(const std::string& channel, double volume) {
    volume_[channel] = volume;
    auto it = looping_.find(channel);
    if (open_ && it != looping_.end()) Mix_Volume(it->second, mixVolume(volume));
}

void SdlAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    owned_.clear();
    looping_.clear();
}

} // namespace bm::desktop
