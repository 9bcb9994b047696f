/*
 * Keeps the list of playing voices and moves them forward in time, either by mixing them into a
 * buffer or, in advance, by elapsed time alone. Both end in advanceFrames, which stores the new
 * positions and removes finished voices. Public methods take the mutex; advanceFrames and find
 * expect it to be held already.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rubble {

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // Empty clips never become voices, which keeps advanceFrames from dividing by a zero length.
    // The id is still used up and simply never counts as playing.
    if (clip && clip->frameCount() > 0) voices_.push_back({id, std::move(clip), 0, volume, loop});
    return id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->volume = volume;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

std::size_t Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

// stereoOut must hold 2 * frames floats, left and right interleaved. It is cleared before the
// pause check, so a paused mixer gives silence.
void Mixer::mix(float* stereoOut, int frames) {
    if (frames <= 0) return;
    std::fill(stereoOut, stereoOut + 2 * std::size_t(frames), 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.clip->samples();
        // Works on a copy, because advanceFrames moves the stored position afterwards; changing it
        // here too would advance the voice twice.
        std::size_t position = voice.position;
        for (int frame = 0; frame < frames; ++frame) {
            if (position == samples.size()) {
                if (!voice.loop) break;
                position = 0;
            }
            const float value = samples[position++] * voice.volume;
            stereoOut[2 * frame] += value;
            stereoOut[2 * frame + 1] += value;
        }
    }
    // Limits the sum, not each voice: 0.8 + 0.7 comes out as 1.
    for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
    advanceFrames(std::uint64_t(frames));
}

void Mixer::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // The fraction is carried over: two calls of 0.125 s, 5512.5 frames each, advance 5512 and
    // then 5513.
    pendingFrames_ += seconds * kAudioSampleRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    // Any span longer than a day of audio ends every non-looping voice alike; the cap keeps the cast defined.
    advanceFrames(std::uint64_t(std::min(whole, 86400.0 * kAudioSampleRate)));
}

void Mixer::advanceFrames(std::uint64_t frames) {
    for (Voice& voice : voices_) {
        const std::uint64_t length = voice.clip->frameCount();
        const std::uint64_t end = voice.position + frames;
        // With length 100, position 90 and 25 frames, a looping voice lands on 15; any other stops
        // at 100 and is erased below.
        voice.position = std::size_t(voice.loop ? end % length : std::min(end, length));
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position == v.clip->frameCount(); });
}

// The pointer is good only while the lock is held and voices_ is unchanged.
Mixer::Voice* Mixer::find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

}  // namespace rubble
