#include "tools/soundgen/Recipes.h"

#include <algorithm>
#include <cmath>

namespace rubble::soundgen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float seconds(int frame) {
    return float(frame) / kRate;
}
float sine(float frequencyHz, float t) {
    return std::sin(kTwoPi * frequencyHz * t);
}

// Runs a filter over the buffer as if it repeated forever: a first lap settles the filter's state so the
// second lap's start continues its own end. Keeps the output loopable.
template <class Step>
Samples filterAsLoop(const Samples& input, Step step) {
    Samples output(input.size());
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < input.size(); ++i) output[i] = step(input[i]);
    return output;
}

// A short UI click, also heard on every contact with the ground: a soft wooden tock of two quickly dying
// tones over a dull tick, kept under 1 kHz so that a rattle of them stays smooth.
Samples menuClick() {
    Random rng(11);
    StateVariableFilter tick, smooth;
    Samples s(std::size_t(framesFor(0.06f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float tone =
            0.5f * sine(880, t) * expDecay(t, 0.008f) + 0.6f * sine(470, t) * expDecay(t, 0.016f);
        const float knock = tick.process(rng.bipolar(), 900, 0.3f).low * expDecay(t, 0.003f);
        s[std::size_t(i)] = smooth.process(tone + 0.8f * knock, 1100, 0.2f).low;
    }
    fadeEdges(s, 0.001f, 0.012f);
    return s;
}

// A bomb blast made for a phone's speaker: a crack, a noise body whose cutoff falls from bright to dull, a
// punch of low-mid thump around 250 Hz, a boom gliding down whose saturation gives it overtones a small
// speaker plays, and a rumbling tail.
Samples smallBomb() {
    Random rng(22);
    StateVariableFilter crackTone, body, bodySteep, thump, smoothA, smoothB;
    StateVariableFilter tail;
    Oscillator boom;
    Samples s(std::size_t(framesFor(1.2f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float onset = std::min(1.0f, t / 0.004f);
        const float crack = crackTone.process(rng.bipolar(), 650, 0.4f).band * expDecay(t, 0.015f);
        // Two low-pass stages: the body keeps its weight up to the cutoff and loses the hiss above it.
        const float cutoff = expSweep(1000, 200, t / 0.7f);
        const float noise =
            bodySteep.process(body.process(rng.bipolar(), cutoff, 0.3f).low, cutoff, 0.3f).low;
        const float punch = thump.process(rng.bipolar(), expSweep(420, 180, t / 0.4f), 0.6f).band;
        const float boomWave = std::tanh(1.6f * boom.sine(expSweep(150, 50, t / 0.6f)));
        const float rumble = tail.process(rng.bipolar(), 300, 0.2f).low * expDecay(t, 0.5f);
        const float mix = 0.6f * crack + 1.6f * noise * expDecay(t, 0.25f) +
                          2.2f * punch * expDecay(t, 0.2f) + 0.7f * boomWave * expDecay(t, 0.35f) +
                          1.2f * rumble;
        // A steep low-pass over the whole keeps the blast's weight and takes off the fizz above 1.2 kHz,
        // which a small speaker turns into harshness.
        const float smooth = smoothB.process(smoothA.process(mix, 1200, 0.3f).low, 1200, 0.3f).low;
        s[std::size_t(i)] = std::tanh(0.8f * onset * smooth);
    }
    fadeEdges(s, 0.001f, 0.25f);
    return s;
}

// An energy zap: a falling saw against a rising square, buzzing at 70 Hz under a closing filter.
Samples energy() {
    Random rng(33);
    Oscillator falling, rising;
    StateVariableFilter tone;
    Samples s(std::size_t(framesFor(0.4f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float x = t / 0.4f;
        const float raw = 0.6f * falling.saw(expSweep(2200, 170, std::pow(x, 0.6f))) +
                          0.4f * rising.square(expSweep(300, 1400, x));
        const float filtered = tone.process(raw, expSweep(7000, 900, x), 0.6f).low;
        const float buzz = 0.6f + 0.4f * sine(70, t);
        const float envelope = std::min(1.0f, t / 0.004f) * expDecay(t, 0.14f);
        s[std::size_t(i)] = filtered * buzz * envelope + 0.15f * rng.bipolar() * expDecay(t, 0.006f);
    }
    fadeEdges(s, 0.001f, 0.03f);
    return s;
}

// A bomb's beep: a rounded tone at 1175 Hz with a touch of its octave, a short attack and release; it
// warns, and sits well under the blast that follows.
Samples tntBip() {
    Samples s(std::size_t(framesFor(0.15f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float tone = sine(1175, t) + 0.1f * sine(2350, t);
        s[std::size_t(i)] = tone * attackRelease(t, 0.004f, 0.15f, 0.03f);
    }
    return s;
}

// A fire whoosh: band-passed noise and a low roar swelling and fading, sprinkled with crackles.
Samples onFire() {
    Random rng(44);
    StateVariableFilter whoosh, crackleTone;
    OnePoleLowPass roar;
    float crackleAge = 1, crackleLevel = 0, crackleDecay = 0.002f;
    Samples s(std::size_t(framesFor(1.0f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float swell = smoothStep(t / 0.35f) * (1 - smoothStep((t - 0.45f) / 0.55f));
        const float air = whoosh.process(rng.bipolar(), lerp(350, 1900, swell), 0.5f).band;
        const float low = 3.0f * roar.process(rng.bipolar(), 170);
        // About 45 crackles a second, each a tiny burst of bright noise.
        if (rng.uniform() < 45 / kRate) {
            crackleAge = 0;
            crackleLevel = 0.3f + 0.7f * rng.uniform();
            crackleDecay = 0.0008f + 0.003f * rng.uniform();
        }
        const float crackle = crackleTone.process(rng.bipolar(), 3500, 0.3f).high * crackleLevel *
                              expDecay(crackleAge, crackleDecay);
        crackleAge += 1 / kRate;
        s[std::size_t(i)] = (air + low) * swell + 0.8f * crackle * (0.3f + 0.7f * swell);
    }
    fadeEdges(s, 0.002f, 0.05f);
    return s;
}

// A flint strike: a grainy high scrape, then a spark's tick with a short metallic ring.
Samples flint() {
    Random rng(55);
    StateVariableFilter scrape;
    constexpr float strike = 0.12f;
    float grain = 1;
    Samples s(std::size_t(framesFor(0.3f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        if (i % 90 == 0) grain = 0.4f + 0.6f * rng.uniform();  // the stone's grain, every 2 ms
        const float scraping = scrape.process(rng.bipolar(), expSweep(2500, 6000, t / strike), 0.7f).band *
                               grain * attackRelease(t, 0.005f, strike, 0.06f);
        float spark = 0;
        if (t >= strike) {
            const float d = t - strike;
            spark =
                rng.bipolar() * expDecay(d, 0.0008f) +
                (sine(3900, d) + 0.6f * sine(6150, d) + 0.4f * sine(8730, d)) * 0.5f * expDecay(d, 0.035f);
        }
        s[std::size_t(i)] = 1.2f * scraping + spark;
    }
    fadeEdges(s, 0.001f, 0.03f);
    return s;
}

// An earthquake rumble that loops: every part repeats exactly every 3 s (filtered noise run as a loop, a
// low drone with whole cycles, thuds wrapped around the loop), so the end flows into the start. Its weight
// sits in the low mids (120-500 Hz), which a phone's speaker plays, over a little sub-bass.
Samples seisme() {
    constexpr float loopSeconds = 3.0f;
    const std::size_t n = std::size_t(framesFor(loopSeconds));
    Random rng(66);
    Samples noise(n), grainNoise(n), crumbleNoise(n);
    for (std::size_t i = 0; i < n; ++i) {
        noise[i] = rng.bipolar();
        grainNoise[i] = rng.bipolar();
        crumbleNoise[i] = rng.bipolar();
    }

    StateVariableFilter lowFilter, gritFilter, crumbleFilter;
    const Samples low = filterAsLoop(noise, [&](float x) { return lowFilter.process(x, 130, 0.35f).low; });
    const Samples grit =
        filterAsLoop(grainNoise, [&](float x) { return gritFilter.process(x, 300, 0.45f).band; });
    const Samples crumble =
        filterAsLoop(crumbleNoise, [&](float x) { return crumbleFilter.process(x, 440, 0.3f).band; });

    struct Thud {
        float at, level;
    };
    std::vector<Thud> thuds;
    for (int k = 0; k < 7; ++k) thuds.push_back({loopSeconds * rng.uniform(), 0.5f + 0.5f * rng.uniform()});

    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(int(i));
        // 41 Hz and 124 Hz make 123 and 372 whole cycles in 3 s; the swells make 1, 4 and 9.
        const float drone = 0.35f * sine(41, t) + 0.3f * sine(124, t + 0.11f);
        const float swell = 0.75f + 0.15f * sine(1 / loopSeconds, t) + 0.1f * sine(4 / loopSeconds, t + 0.2f);
        const float shiver = 0.6f + 0.4f * sine(9 / loopSeconds, t);
        float thudSum = 0;
        for (const Thud& thud : thuds) {
            const float d = std::fmod(t - thud.at + loopSeconds, loopSeconds);
            thudSum += thud.level * sine(95, d) * std::min(1.0f, d / 0.008f) * expDecay(d, 0.12f);
        }
        s[i] =
            std::tanh(1.3f * swell *
                      (3.0f * low[i] + 1.1f * grit[i] + 0.9f * shiver * crumble[i] + drone + 0.6f * thudSum));
    }
    // Above 900 Hz the rumble would only hiss: a gentle low-pass, run as a loop, rounds it off.
    StateVariableFilter smooth;
    return filterAsLoop(s, [&](float x) { return smooth.process(x, 900, 0.2f).low; });
}

// Pieces burning: a soft roar with crackles, as a 1.2 s loop (the roar filtered as a loop, every crackle
// wrapped around it).
Samples fireCrackle() {
    constexpr float loopSeconds = 1.2f;
    const std::size_t n = std::size_t(framesFor(loopSeconds));
    Random rng(78);
    Samples noise(n), hiss(n);
    for (std::size_t i = 0; i < n; ++i) {
        noise[i] = rng.bipolar();
        hiss[i] = rng.bipolar();
    }
    StateVariableFilter roarFilter, hissFilter;
    const Samples roar = filterAsLoop(noise, [&](float x) { return roarFilter.process(x, 380, 0.3f).band; });
    const Samples air = filterAsLoop(hiss, [&](float x) { return hissFilter.process(x, 1500, 0.2f).band; });
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(int(i));
        const float flicker = 0.8f + 0.2f * sine(3 / loopSeconds, t) * sine(7 / loopSeconds, t);
        s[i] = flicker * (1.6f * roar[i] + 0.35f * air[i]);
    }
    // About 25 crackles a second: short rings from 400 Hz to 1.4 kHz, each a snap of dry wood.
    const int crackles = int(25 * loopSeconds);
    for (int k = 0; k < crackles; ++k) {
        const std::size_t at = std::size_t(framesFor(loopSeconds * rng.uniform()));
        const float pitch = 400 + 1000 * rng.uniform();
        const float level = 0.15f + 0.35f * rng.uniform();
        const float decay = 0.002f + 0.006f * rng.uniform();
        for (int j = 0; j < framesFor(8 * decay); ++j) {
            const float d = seconds(j);
            s[(at + std::size_t(j)) % n] +=
                level * sine(pitch, d) * std::min(1.0f, d / 0.0005f) * expDecay(d, decay);
        }
    }
    // Rounds the snaps off above 1.5 kHz, where they would hiss on a small speaker; run as a loop.
    StateVariableFilter smoothA, smoothB;
    return filterAsLoop(
        s, [&](float x) { return smoothB.process(smoothA.process(x, 1500, 0.2f).low, 1500, 0.2f).low; });
}

// The bulldozer's diesel: firing pulses at 25 Hz (whole cycles in the 0.8 s loop, as are its tones') with
// overtones up to a few hundred hertz, and a rattle of filtered noise that pulses with them.
Samples bulldozerMotor() {
    constexpr float loopSeconds = 0.8f;
    const std::size_t n = std::size_t(framesFor(loopSeconds));
    Random rng(88);
    Samples noise(n);
    for (std::size_t i = 0; i < n; ++i) noise[i] = rng.bipolar();
    StateVariableFilter rattleFilter;
    const Samples rattle =
        filterAsLoop(noise, [&](float x) { return rattleFilter.process(x, 700, 0.5f).band; });
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(int(i));
        const float phase = std::fmod(25 * t, 1.0f);
        // Each cylinder's bang: a 2 ms rise, dying before the next.
        const float pulse = smoothStep(phase / 0.05f) * expDecay(phase, 0.12f);
        const float tone = 0.5f * sine(50, t + 0.004f) + 0.35f * sine(100, t + 0.0013f) +
                           0.25f * sine(150, t + 0.0021f) + 0.2f * sine(225, t + 0.0009f);
        s[i] = std::tanh(1.5f * (tone * (0.4f + 0.6f * pulse) + 0.9f * rattle[i] * pulse));
    }
    return s;
}

// The menus' music: four bars of soft chords and a plucked arpeggio at 133 beats a minute, 3.6 s that loop.
// The phrase is played twice and the second pass kept, so the notes ringing over its end also ring at its
// start, as they do when it repeats.
Samples menuMusic() {
    constexpr float beat = 0.45f;
    constexpr float loopSeconds = 8 * beat;
    const std::size_t n = std::size_t(framesFor(loopSeconds));
    // A minor, F, C, G in a low, warm register; the arpeggio climbs each chord.
    const float chords[4][3] = {{220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 261.63f, 329.63f},
                                {196.0f, 246.94f, 293.66f}};
    Samples twice(2 * n);
    auto addNote = [&](float start, float hz, float level, float attack, float decay, float length) {
        const std::size_t first = std::size_t(framesFor(start));
        for (std::size_t j = 0; j < std::size_t(framesFor(length)) && first + j < twice.size(); ++j) {
            const float d = seconds(int(j));
            const float envelope =
                std::min(1.0f, d / attack) * expDecay(d, decay) * std::min(1.0f, (length - d) / 0.05f);
            twice[first + j] +=
                level * envelope * (sine(hz, d) + 0.2f * sine(2 * hz, d) + 0.05f * sine(3 * hz, d));
        }
    };
    for (int lap = 0; lap < 2; ++lap)
        for (int bar = 0; bar < 4; ++bar) {
            const float barStart = float(lap) * loopSeconds + float(bar) * 2 * beat;
            for (int v = 0; v < 3; ++v)
                addNote(barStart, chords[bar][v] / 2, 0.22f, 0.08f, 1.0f, 2 * beat + 0.6f);
            for (int step = 0; step < 4; ++step)
                addNote(barStart + float(step) * beat / 2, chords[bar][step % 3] * (step == 3 ? 2 : 1), 0.3f,
                        0.004f, 0.25f, 0.9f);
        }
    // The loop is taken from 0.15 s into the second pass, so that both its ends fall inside ringing notes.
    const std::size_t offset = std::size_t(framesFor(0.15f));
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = twice[n + (i + offset) % n];
    return s;
}

}  // namespace

const std::vector<Recipe>& recipes() {
    // Loudness targets, K-weighted (LUFS): a one-shot by its loudest 400 ms, a loop over its whole length.
    // The blast leads at -16; the bright one-shots sit a few below it, the beep and the click well under
    // it; the loops stay under the one-shots that play over them. The crackle and the motor hold nothing
    // above 1.5 kHz and are stored at half the usual rate. (The rumble and the music would be too, but the
    // game's resampler takes a clip's ends as held, not wrapped, and at that rate their seams would step
    // more than a loop may.)
    static const std::vector<Recipe> all = {
        {"menu_click.wav", menuClick, Level::Loudest, -30},
        {"small_bomb.wav", smallBomb, Level::Loudest, -16},
        {"energy.wav", energy, Level::Loudest, -18},
        {"tnt_bip.wav", tntBip, Level::Loudest, -27},
        {"on_fire.wav", onFire, Level::Loudest, -19},
        {"flint.wav", flint, Level::Loudest, -20},
        {"seisme.wav", seisme, Level::Average, -20},
        {"fire_crackle.wav", fireCrackle, Level::Average, -25, 11025},
        {"bulldozer_motor.wav", bulldozerMotor, Level::Average, -23, 11025},
        {"menu_music.wav", menuMusic, Level::Average, -20},
    };
    return all;
}

}  // namespace rubble::soundgen
