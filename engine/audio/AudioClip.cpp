/*
 * Turns 16-bit PCM WAV files into mono float samples and back. Both readers load the whole file
 * and hand it to decodeWav, which walks the chunks, checks the format and mixes stereo down;
 * readWavSamples returns the result at the file's own rate, while loadWav resamples it and logs
 * any failure. Writing builds the complete file image in memory before opening the target. Numbers
 * are handled byte by byte, low byte first, so the host's byte order does not matter.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/audio/Resampler.h"

namespace rubble {
namespace {

// Used in both directions, so full scale 1.0 is stored as 32767 and reads back as exactly 1.0.
constexpr float kPcmScale = 32767.0f;

// The hex bytes 44 AC 00 00 give 44100. The caller must make sure that four bytes are there; p
// needs no alignment.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t readU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
// The cast turns the upper half of the range negative: FF FF is 65535, hence -1.
std::int16_t readI16(const std::uint8_t* p) {
    return std::int16_t(readU16(p));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool hasTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct WavFormat {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
};

// Parses the bytes of a whole file; on failure sets `error` and returns no samples.
std::optional<WavSamples> decodeWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::size_t size = bytes.size();
    if (size < 12 || !hasTag(bytes.data(), "RIFF") || !hasTag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size counts everything after its own 8-byte header.
    const std::uint64_t riffEnd = std::uint64_t(readU32(bytes.data() + 4)) + 8;
    // riffEnd is computed in 64 bits, so a size near 4 GiB cannot wrap. Bytes past riffEnd are
    // allowed and ignored.
    if (riffEnd > size) {
        error = "truncated (the header announces " + std::to_string(riffEnd) + " bytes, the file has " +
                std::to_string(size) + ")";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    // Points into bytes. Null means no data chunk was met, unlike a chunk of size 0, which decodes
    // to zero samples.
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t offset = 12;
    while (offset + 8 <= riffEnd) {
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::uint64_t chunkSize = readU32(chunk + 4);
        // Must pass before the body is read, as the size comes from the file.
        if (offset + 8 + chunkSize > riffEnd) {
            error = "truncated chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\"";
            return std::nullopt;
        }
        const std::uint8_t* body = chunk + 8;
        if (hasTag(chunk, "fmt ")) {
            if (chunkSize < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            // Bytes 8 to 11, the byte rate, are skipped, and so is anything after the first 16.
            format = WavFormat{readU16(body), readU16(body + 2), readU32(body + 4), readU16(body + 12),
                               readU16(body + 14)};
        } else if (hasTag(chunk, "data")) {
            data = body;
            dataSize = std::size_t(chunkSize);
        }
        // Chunks are padded to an even size.
        offset += 8 + std::size_t(chunkSize) + (chunkSize & 1);
    }
    // Checked after the walk, so the format and data chunks may come in either order.
    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (format->encoding != 1 || format->bitsPerSample != 16) {
        error = "unsupported encoding (only 16-bit PCM is read)";
        return std::nullopt;
    }
    if (format->channels != 1 && format->channels != 2) {
        error = "unsupported channel count " + std::to_string(format->channels);
        return std::nullopt;
    }
    if (format->blockAlign != format->channels * 2) {
        error = "inconsistent block size";
        return std::nullopt;
    }
    if (format->sampleRate < std::uint32_t(kMinWavSampleRate) ||
        format->sampleRate > std::uint32_t(kMaxWavSampleRate)) {
        error = "unsupported sample rate " + std::to_string(format->sampleRate) + " Hz (expected " +
                std::to_string(kMinWavSampleRate) + " to " + std::to_string(kMaxWavSampleRate) + ")";
        return std::nullopt;
    }
    // The block size is 2 or 4 here, never 0. The division drops an incomplete last frame: 10
    // stereo bytes give 2 frames.
    const std::size_t frames = dataSize / format->blockAlign;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* frame = data + i * format->blockAlign;
        float value = float(readI16(frame));
        if (format->channels == 2) value = 0.5f * (value + float(readI16(frame + 2)));
        // -32768 / 32767 falls just below -1, so only the lower end needs a limit.
        samples[i] = std::max(-1.0f, value / kPcmScale);
    }
    return WavSamples{std::move(samples), int(format->sampleRate)};
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<WavSamples> readWavSamples(const std::filesystem::path& path, std::string& error) {
    auto bytes = readBytes(path);
    if (!bytes) {
        error = "cannot open the file";
        return std::nullopt;
    }
    return decodeWav(*bytes, error);
}

std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path, Log& log) {
    auto bytes = readBytes(path);
    if (!bytes) {
        log.error("Cannot open sound file " + path.string());
        return nullptr;
    }
    std::string error;
    auto wav = decodeWav(*bytes, error);
    if (!wav) {
        log.error("Cannot read sound file " + path.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(),
                                       resample(wav->samples, wav->sampleRate, kAudioSampleRate));
}

bool writeWav(const std::filesystem::path& path, const AudioClip& clip) {
    return writeWav(path, clip.samples(), clip.sampleRate());
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // Everything after the first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header. 100 samples give 236 here and a 244-byte file.
    putU32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, std::uint32_t(sampleRate));
    putU32(out, std::uint32_t(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataSize);
    for (float s : samples) {
        // clamp would let NaN through, and lround has no defined result for it, so NaN becomes
        // silence.
        const float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Rounds to nearest, halves away from zero: 0.5 gives 16383.5, stored as 16384. -32768 is
        // never written.
        putU16(out, std::uint16_t(std::int16_t(std::lround(clamped * kPcmScale))));
    }
    // An odd data size would need a pad byte; 16-bit mono data is always even.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // Flushing brings out errors of buffered writes; a failed open also ends up false here.
    return bool(file.flush());
}

}  // namespace rubble
