/*
 * Sums the playing voices into stereo blocks, or only moves their positions on when no samples are
 * wanted. mix() works out the bus and master gains for the block, adds each voice, drops the
 * finished ones and limits the sum. Stopping only marks a voice; its fade and removal happen in a
 * later mix() or advance(). The public methods take the one mutex, and the private helpers rely on
 * their caller holding it, since it is not recursive.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rubble {

namespace {

// A bus or master volume glides over the length of a voice's fade-out.
constexpr float kVolumeStepPerFrame = 1.0f / Mixer::kFadeOutFrames;

// NaN and infinity become 0, as they would otherwise spread into the sum and the limiter's
// envelope. There is no upper bound here: a voice may be set above 1, while the bus and master
// setters add their own cap.
float clampVolume(float volume) {
    return std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
}

// The lower bound keeps every voice moving forward: a rate of 0 becomes 1/64, so a one-shot still
// reaches its end.
float clampRate(float rate) {
    return std::isfinite(rate) ? std::clamp(rate, 1.0f / 64, 64.0f) : 1.0f;
}

}  // namespace

// The min and max land the glide exactly on its target instead of swinging around it. At 1/220 a
// frame, going from 1 to 0.5 takes about 110 frames.
float Mixer::Glide::next(float stepPerFrame) {
    if (current < target)
        current = std::min(target, current + stepPerFrame);
    else if (current > target)
        current = std::max(target, current - stepPerFrame);
    return current;
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus,
                    float rate) {
    std::lock_guard lock(mutex_);
    // An id is used up even when no voice is made, so an empty clip's id can't come to name a
    // later sound. Counting from 1 leaves 0 free for callers to mean no voice.
    const VoiceId id = nextId_++;
    if (clip && clip->frameCount() > 0) {
        voices_.push_back(
            {id, std::move(clip), 0.0, clampRate(rate), clampVolume(volume), 0.0f, bus, loop, false});
    }
    return id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->stopping = true;
        // Dividing the present gain, not the set volume, makes the fade last kFadeOutFrames from
        // wherever it stands: 0.44 falls by 0.002 a frame.
        voice->glideStep = voice->gain / kFadeOutFrames;
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.id == id && !v.stopping; });
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) {
        voice->volume = clampVolume(volume);
        // The step grows with the distance, so small and large changes take equally long.
        voice->glideStep = std::abs(voice->volume - voice->gain) / kFadeOutFrames;
    }
}

void Mixer::setRate(VoiceId id, float rate) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->rate = clampRate(rate);
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        voice.stopping = true;
        voice.glideStep = voice.gain / kFadeOutFrames;
    }
}

void Mixer::setBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    buses_[std::size_t(bus)].target = std::min(1.0f, clampVolume(volume));
}

float Mixer::busVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return buses_[std::size_t(bus)].target;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_.target = std::min(1.0f, clampVolume(volume));
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_.target;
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
    return std::size_t(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::mix(float* stereoOut, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause check, so that a paused mixer still hands out silence.
    std::fill(stereoOut, stereoOut + 2 * std::size_t(frames), 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // Voices are mixed one after another over the whole block, so the gains are stored per frame;
    // stepping the glides inside mixVoice() would move them once per voice.
    for (auto& gains : busGains_) gains.resize(std::size_t(frames));
    for (int frame = 0; frame < frames; ++frame) {
        const float master = master_.next(kVolumeStepPerFrame);
        for (std::size_t bus = 0; bus < buses_.size(); ++bus)
            busGains_[bus][std::size_t(frame)] = master * buses_[bus].next(kVolumeStepPerFrame);
    }
    for (Voice& voice : voices_) mixVoice(voice, stereoOut, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    limit(stereoOut, frames);
}

void Mixer::mixVoice(Voice& voice, float* stereoOut, int frames) {
    const std::vector<float>& samples = voice.clip->samples();
    const double length = double(samples.size());
    const float* busGain = busGains_[std::size_t(voice.bus)].data();
    const float target = voice.stopping ? 0.0f : voice.volume;
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            // Keeping the overshoot holds a loop in time: position 100.5 in a clip of 100 samples
            // becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        // The gain: rising from silence over the fade-in, then gliding to each new volume (or to 0).
        float gain;
        // A voice stopped during its fade-in skips this branch and falls from the gain it has
        // reached.
        if (voice.fadeIn < kFadeInFrames && !voice.stopping) {
            gain = voice.volume * float(++voice.fadeIn) / kFadeInFrames;
            voice.gain = gain;
        } else {
            if (voice.gain < target)
                voice.gain = std::min(target, voice.gain + voice.glideStep);
            else if (voice.gain > target)
                voice.gain = std::max(target, voice.gain - voice.glideStep);
            gain = voice.gain;
        }
        if (voice.stopping && gain <= 0) {
            voice.finished = true;
            return;
        }
        // Linear interpolation between neighbouring samples; at the clip's own rate the sample itself.
        const auto index = std::size_t(voice.position);
        const float fraction = float(voice.position - double(index));
        float value = samples[index];
        if (fraction > 0) {
            // After the last sample a loop leans towards its first one and a one-shot towards
            // silence; reading index + 1 there would run past the end.
            const float next = index + 1 < samples.size() ? samples[index + 1]
                               : voice.loop               ? samples[0]
                                                          : 0.0f;
            value += (next - value) * fraction;
        }
        value *= gain * busGain[frame];
        stereoOut[2 * frame] += value;
        stereoOut[2 * frame + 1] += value;
        voice.position += voice.rate;
    }
    if (!voice.loop && voice.position >= length) voice.finished = true;
}

// A peak limiter: the gain falls at once to what keeps the loudest sample at the ceiling and rises again
// over the release time, so a sum of loud voices is turned down as a whole instead of being cut flat.
void Mixer::limit(float* stereoOut, int frames) {
    // The factor for one frame: the envelope shrinks to 1/e over 0.15 * 44100 = 6615 frames.
    static const float release = std::exp(-1.0f / (kReleaseSeconds * kAudioSampleRate));
    for (int frame = 0; frame < frames; ++frame) {
        float& left = stereoOut[2 * frame];
        float& right = stereoOut[2 * frame + 1];
        envelope_ = std::max(std::max(std::abs(left), std::abs(right)), envelope_ * release);
        if (envelope_ > kCeiling) {
            // Both channels get the same gain, which keeps their balance: an envelope of 1.78
            // gives 0.5.
            const float gain = kCeiling / envelope_;
            left *= gain;
            right *= gain;
        }
    }
}

void Mixer::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    pendingFrames_ += seconds * kAudioSampleRate;
    // Only whole frames are spent: 0.001 s is 44.1 frames, so 44 go now and about 0.1 waits for
    // the next call.
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    // Any span longer than a day of audio ends every non-looping voice alike; the cap keeps the sums exact.
    advanceFrames(std::min(whole, 86400.0 * kAudioSampleRate));
}

void Mixer::advanceFrames(double frames) {
    // With no samples produced there is no step to hide, so every gain jumps straight to its
    // target and fade-ins count as done.
    master_.current = master_.target;
    for (Glide& bus : buses_) bus.current = bus.target;
    for (Voice& voice : voices_) {
        const double length = double(voice.clip->frameCount());
        voice.position += frames * voice.rate;
        if (voice.loop) voice.position = std::fmod(voice.position, length);
        voice.finished = voice.stopping || (!voice.loop && voice.position >= length);
        voice.fadeIn = kFadeInFrames;
        voice.gain = voice.volume;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// A stopping voice counts as not found, so a second stop() can't restart its fade and setVolume()
// can't alter it. The pointer leads into voices_ and is good only under the lock, until the vector
// changes.
Mixer::Voice* Mixer::find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() || it->stopping ? nullptr : &*it;
}

}  // namespace rubble
