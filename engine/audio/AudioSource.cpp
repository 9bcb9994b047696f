/*
 * Drives one voice of the engine's mixer for the source, remembering its id in voice_, where 0
 * means none. Without an AudioSystem the calls never reach a mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace rubble {

Mixer* AudioSource::mixer() const {
    AudioSystem* s = engine().system<AudioSystem>();
    return s ? &s->mixer() : nullptr;
}

void AudioSource::play(float loudness, float speed) {
    Mixer* m = mixer();
    if (!m) return;
    // The old voice must be stopped before its id is overwritten, or a loop would play on out of
    // reach.
    if (voice_) m->stop(voice_);
    loudness_ = loudness;
    voice_ = clip ? m->play(clip, volume * loudness, loop, bus, pitch * speed) : 0;
    ++playCount_;
}

void AudioSource::stop() {
    if (Mixer* m = mixer(); m && voice_) m->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    return m && voice_ && m->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    // The mixer holds only the product: volume 0.5 at loudness 0.5 sends 0.25.
    if (Mixer* m = mixer(); m && voice_) m->setVolume(voice_, v * loudness_);
}

void AudioSource::setLoudness(float loudness) {
    loudness_ = loudness;
    if (Mixer* m = mixer(); m && voice_) m->setVolume(voice_, volume * loudness_);
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (Mixer* m = mixer(); m && voice_) m->setRate(voice_, p);
}

}  // namespace rubble
