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

// A short UI click: a bright tick of noise over two quickly dying tones.
Samples menuClick() {
    Random rng(11);
    StateVariableFilter hiss;
    Samples s(std::size_t(framesFor(0.06f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float tone =
            0.6f * sine(2400, t) * expDecay(t, 0.007f) + 0.4f * sine(1150, t) * expDecay(t, 0.014f);
        const float tick = hiss.process(rng.bipolar(), 5000, 0.2f).high * expDecay(t, 0.0015f);
        s[std::size_t(i)] = tone + 0.7f * tick;
    }
    normalize(s, 0.8f);
    fadeEdges(s, 0.0005f, 0.012f);
    return s;
}

// A bomb blast: a crack, a noise body whose cutoff falls, a boom gliding down and a rumbling tail.
Samples smallBomb() {
    Random rng(22);
    StateVariableFilter body;
    OnePoleLowPass tail;
    Oscillator boom;
    Samples s(std::size_t(framesFor(1.2f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float onset = std::min(1.0f, t / 0.003f);
        const float crack = rng.bipolar() * expDecay(t, 0.018f);
        const float noise = body.process(rng.bipolar(), expSweep(4000, 140, t / 0.9f), 0.3f).low;
        const float boomWave = boom.sine(expSweep(110, 36, t / 0.5f));
        const float rumble = tail.process(rng.bipolar(), 180) * expDecay(t, 0.45f);
        const float mix =
            0.5f * crack + noise * expDecay(t, 0.28f) + 0.9f * boomWave * expDecay(t, 0.33f) + 3.0f * rumble;
        s[std::size_t(i)] = std::tanh(1.8f * onset * mix);
    }
    normalize(s, 0.9f);
    fadeEdges(s, 0.001f, 0.2f);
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
    normalize(s, 0.85f);
    fadeEdges(s, 0.001f, 0.03f);
    return s;
}

// A bomb's beep: a softened square at 1760 Hz with a short attack and release.
Samples tntBip() {
    Oscillator square;
    OnePoleLowPass soften;
    Samples s(std::size_t(framesFor(0.15f)));
    for (int i = 0; i < int(s.size()); ++i) {
        const float t = seconds(i);
        const float tone = soften.process(square.square(1760), 5000) + 0.5f * sine(1760, t);
        s[std::size_t(i)] = tone * attackRelease(t, 0.003f, 0.15f, 0.03f);
    }
    normalize(s, 0.7f);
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
    normalize(s, 0.85f);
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
    normalize(s, 0.85f);
    fadeEdges(s, 0.001f, 0.03f);
    return s;
}

// An earthquake rumble that loops: every part repeats exactly every 3 s (filtered noise run as a loop,
// sub-bass with whole cycles, thuds wrapped around the loop), so the end flows into the start.
Samples seisme() {
    constexpr float loopSeconds = 3.0f;
    const std::size_t n = std::size_t(framesFor(loopSeconds));
    Random rng(66);
    Samples noise(n), grainNoise(n);
    for (std::size_t i = 0; i < n; ++i) {
        noise[i] = rng.bipolar();
        grainNoise[i] = rng.bipolar();
    }

    StateVariableFilter lowFilter, gritFilter;
    const Samples low = filterAsLoop(noise, [&](float x) { return lowFilter.process(x, 75, 0.35f).low; });
    const Samples grit =
        filterAsLoop(grainNoise, [&](float x) { return gritFilter.process(x, 260, 0.4f).band; });

    struct Thud {
        float at, level;
    };
    std::vector<Thud> thuds;
    for (int k = 0; k < 5; ++k) thuds.push_back({loopSeconds * rng.uniform(), 0.5f + 0.5f * rng.uniform()});

    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(int(i));
        // 31 Hz and 43 Hz make 93 and 129 whole cycles in 3 s; the swells make 1 and 4.
        const float sub = 0.6f * sine(31, t) + 0.35f * sine(43, t + 0.11f);
        const float swell = 0.75f + 0.15f * sine(1 / loopSeconds, t) + 0.1f * sine(4 / loopSeconds, t + 0.2f);
        float thudSum = 0;
        for (const Thud& thud : thuds) {
            const float d = std::fmod(t - thud.at + loopSeconds, loopSeconds);
            thudSum += thud.level * sine(52, d) * std::min(1.0f, d / 0.005f) * expDecay(d, 0.16f);
        }
        s[i] = std::tanh(1.5f * swell * (4.0f * low[i] + 0.5f * grit[i] + 0.5f * sub + 0.6f * thudSum));
    }
    normalize(s, 0.85f);
    return s;
}

}  // namespace

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"menu_click.wav", menuClick}, {"small_bomb.wav", smallBomb}, {"energy.wav", energy},
        {"tnt_bip.wav", tntBip},       {"on_fire.wav", onFire},       {"flint.wav", flint},
        {"seisme.wav", seisme},
    };
    return all;
}

}  // namespace rubble::soundgen
