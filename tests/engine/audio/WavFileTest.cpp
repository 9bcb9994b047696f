/*
 * Checks WAV writing and loading against real files in a temporary folder. Some tests write a clip
 * with writeWav and load it again; the others assemble the bytes by hand, with the put helpers
 * feeding buildWav, and save them through the fixture's write before calling loadWav. A load that
 * works must leave the fixture's log empty in the round-trip and resampling tests, and one that
 * fails must return null and log exactly one line. The broken files start from a valid one and
 * mostly change a single thing, so each logged reason can be tied to its fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the lowest byte goes first: 44100 (0xAC44) is stored as 44 AC
// 00 00.
void putU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void putU16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}
void putChunk(Bytes& b, const char* tag, const Bytes& body) {
    putTag(b, tag);
    putU32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start at even offsets. The pad byte is not counted in the size field: a 3-byte body
    // says 3 but takes up 4 bytes after its header.
    if (body.size() % 2) b.push_back(0);
}

// The parts of a WAV file, built by hand so the reader is checked against the format, not against our writer.
struct WavLayout {
    // 1 is integer PCM in the WAV format and 3 is floating point. The defaults describe a valid
    // file, so a test sets just the fields it cares about.
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> pcm = {0, 16384, -16384, 32767};
    bool withFmt = true;
    bool withData = true;
    Bytes extraChunkBeforeData;  // e.g. an odd-sized "LIST" chunk that must be skipped
};

// Sizes are taken from the finished bodies, so the result is consistent whatever the layout holds;
// a test wanting a wrong size has to patch the bytes afterwards.
Bytes buildWav(const WavLayout& layout) {
    Bytes body;
    putTag(body, "WAVE");
    if (layout.withFmt) {
        Bytes fmt;
        putU16(fmt, layout.encoding);
        putU16(fmt, layout.channels);
        putU32(fmt, layout.rate);
        // Bytes per second, then bytes per frame: the default layout gives 44100 * 1 * 16 / 8 =
        // 88200 and 2.
        putU32(fmt, layout.rate * layout.channels * layout.bits / 8);
        putU16(fmt, std::uint16_t(layout.channels * layout.bits / 8));
        putU16(fmt, layout.bits);
        putChunk(body, "fmt ", fmt);
    }
    if (!layout.extraChunkBeforeData.empty()) putChunk(body, "LIST", layout.extraChunkBeforeData);
    if (layout.withData) {
        Bytes data;
        for (std::int16_t s : layout.pcm) putU16(data, std::uint16_t(s));
        putChunk(body, "data", data);
    }
    Bytes file;
    putTag(file, "RIFF");
    // The RIFF size leaves out its own 8-byte header. By default it is 4 for the WAVE tag, 24 for
    // the format chunk and 16 for the data chunk, 44 in all, in a file of 52 bytes.
    putU32(file, std::uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

class WavFile : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = folder_.path(); }

    fs::path write(const std::string& name, const Bytes& bytes) {
        fs::path path = dir_ / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files or log lines.
    testing_support::TempFolder folder_;
    fs::path dir_;
    Log log_;
};

TEST_F(WavFile, WriteThenLoadKeepsSamplesToSixteenBitPrecision) {
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) samples.push_back(0.9f * std::sin(float(i) * 0.05f));
    // Both ends of the range, zero, and a value far smaller than one 16-bit step, which may come
    // back as 0 within the tolerance of half a step (0.5 / 32767) used below.
    samples.insert(samples.end(), {-1.0f, 1.0f, 0.0f, 1e-6f, -0.5f});
    const fs::path path = dir_ / "round_trip.wav";
    ASSERT_TRUE(writeWav(path, AudioClip("round_trip", samples)));

    auto clip = loadWav(path, log_);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(clip->name(), "round_trip");
    EXPECT_EQ(clip->sampleRate(), 44100);
    ASSERT_EQ(clip->frameCount(), samples.size());
    EXPECT_DOUBLE_EQ(clip->duration(), double(samples.size()) / 44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(clip->samples()[i], samples[i], 0.5f / 32767 + 1e-7f) << "sample " << i;
}

TEST_F(WavFile, WritingClampsOutOfRangeSamples) {
    const fs::path path = dir_ / "loud.wav";
    ASSERT_TRUE(writeWav(path, AudioClip("loud", {1.5f, -3.0f, 0.25f})));
    auto clip = loadWav(path, log_);
    ASSERT_NE(clip, nullptr);
    // Full scale is 32767 on both sides, so -3 comes back as exactly -1. 0.25 * 32767 = 8191.75 is
    // rounded to 8192, not cut to 8191.
    EXPECT_EQ(clip->samples(), (std::vector<float>{1.0f, -1.0f, std::round(0.25f * 32767) / 32767}));
}

TEST_F(WavFile, WritingToAMissingFolderFails) {
    EXPECT_FALSE(writeWav(dir_ / "no_such_folder" / "x.wav", AudioClip("x", {0.1f})));
}

TEST_F(WavFile, StereoIsMixedDownAndUnknownChunksAreSkipped) {
    WavLayout layout;
    layout.channels = 2;
    // Left and right alternate, and each frame becomes their average: (16384 - 8192) / 2 = 4096,
    // then 32767, then -32767 / 2, which is about -0.5.
    layout.pcm = {16384, -8192, 32767, 32767, -32767, 0};
    layout.extraChunkBeforeData = {'a', 'b', 'c'};  // odd size: the reader must honour the pad byte
    auto clip = loadWav(write("stereo.wav", buildWav(layout)), log_);
    ASSERT_NE(clip, nullptr) << (log_.lines().empty() ? "" : log_.lines().back().text);
    ASSERT_EQ(clip->frameCount(), 3u);
    EXPECT_NEAR(clip->samples()[0], 4096.0f / 32767, 1e-6f);
    EXPECT_NEAR(clip->samples()[1], 1.0f, 1e-6f);
    EXPECT_NEAR(clip->samples()[2], -0.5f, 1e-6f);
}

TEST_F(WavFile, AFileAtAnotherRateIsResampledToTheMixersRate) {
    // A 440 Hz tone stored at 22050 Hz: loaded, it lasts as long and plays the same tone at 44100 Hz.
    constexpr int kStoredRate = 22050;
    std::vector<float> stored;
    for (int i = 0; i < kStoredRate / 10; ++i)
        stored.push_back(0.5f * std::sin(2 * 3.14159265f * 440 * i / kStoredRate));
    const fs::path path = dir_ / "low_rate.wav";
    ASSERT_TRUE(writeWav(path, stored, kStoredRate));

    std::string error;
    // readWavSamples returns the samples at the stored rate, which shows that the file really
    // holds 22050 Hz and that the doubling below happens in loadWav.
    const auto raw = readWavSamples(path, error);
    ASSERT_TRUE(raw) << error;
    EXPECT_EQ(raw->sampleRate, kStoredRate);
    EXPECT_EQ(raw->samples.size(), stored.size());

    auto clip = loadWav(path, log_);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log_.lines().empty());
    // 2205 stored samples become 4410, and 4410 / 44100 is still 0.1 seconds.
    ASSERT_EQ(clip->frameCount(), 2 * stored.size());
    EXPECT_NEAR(clip->duration(), 0.1, 1e-9);
    // Away from the ends (where the filter runs out of input) every sample lies on the tone.
    for (std::size_t i = 200; i + 200 < clip->frameCount(); ++i)
        ASSERT_NEAR(clip->samples()[i], 0.5f * std::sin(2 * 3.14159265f * 440 * float(i) / kAudioSampleRate),
                    2e-3f)
            << "sample " << i;
}

struct BrokenFile {
    const char* name;
    Bytes bytes;
    // Only a part is compared, so the rest of the message may change without breaking the test.
    const char* reason;  // part of the logged line that names the fault
};

TEST_F(WavFile, BrokenFilesLogOneErrorAndGiveNull) {
    const Bytes good = buildWav({});
    // Builds a file from the default layout after the given function has spoiled it, for faults
    // that a layout can express; faults in the sizes are patched into copies of the good bytes.
    auto with = [](auto change) {
        WavLayout layout;
        change(layout);
        return buildWav(layout);
    };
    // Layout of `good`: RIFF header 0-11, fmt chunk 12-35 (size field at 16), data chunk from 36 (size at
    // 40).
    Bytes notWave = good;
    notWave[8] = 'X';
    Bytes riffTooLong = good;
    // Only the low byte of each size is touched, which is enough for such small files: RIFF goes
    // from 44 to 54, data from 8 to 10 and the format chunk from 16 to 12.
    riffTooLong[4] += 10;
    Bytes dataTooLong = good;
    dataTooLong[40] += 2;
    Bytes fmtTooShort = good;
    fmtTooShort[16] = 12;

    // Cutting 3 bytes off the end leaves the RIFF size at 44 with only 41 bytes behind it, and 30
    // bytes end inside the format chunk.
    const std::vector<BrokenFile> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"just_riff", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {"not_wave", notWave, "not a RIFF/WAVE file"},
        {"cut_in_data", Bytes(good.begin(), good.end() - 3), "truncated"},
        {"cut_in_header", Bytes(good.begin(), good.begin() + 30), "truncated"},
        {"riff_size_past_end", riffTooLong, "truncated"},
        {"data_size_past_end", dataTooLong, "truncated chunk \"data\""},
        {"fmt_too_short", fmtTooShort, "format chunk too short"},
        {"no_fmt", with([](WavLayout& s) { s.withFmt = false; }), "no format chunk"},
        {"no_data", with([](WavLayout& s) { s.withData = false; }), "no data chunk"},
        {"float_encoding", with([](WavLayout& s) { s.encoding = 3; }), "unsupported encoding"},
        {"eight_bit", with([](WavLayout& s) { s.bits = 8; }), "unsupported encoding"},
        {"three_channels", with([](WavLayout& s) { s.channels = 3; }), "channel count 3"},
        {"rate_too_low", with([](WavLayout& s) { s.rate = 4000; }), "sample rate 4000"},
        {"rate_too_high", with([](WavLayout& s) { s.rate = 384000; }), "sample rate 384000"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lines of earlier cases would pile up and the count of one below would
        // fail from the second case on.
        log_.clear();
        const fs::path path = write(std::string(c.name) + ".wav", c.bytes);
        EXPECT_EQ(loadWav(path, log_), nullptr);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
        const std::string& text = log_.lines()[0].text;
        EXPECT_NE(text.find(path.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
}

TEST_F(WavFile, MissingFileLogsAnError) {
    const fs::path path = dir_ / "absent.wav";
    EXPECT_EQ(loadWav(path, log_), nullptr);
    ASSERT_EQ(log_.lines().size(), 1u);
    // The whole line is compared here, so a file that cannot be opened stays distinct from an
    // empty one, which is reported as not being a WAVE file.
    EXPECT_EQ(log_.lines()[0].text, "Cannot open sound file " + path.string());
}

}  // namespace
}  // namespace rubble
