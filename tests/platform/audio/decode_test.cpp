/*
 * These tests feed byte buffers to sniffAudio and decodeAudio and check that content, not the file
 * name, decides the format and the outcome. WAV input comes from encodeWav, so encoder and decoder
 * are checked against each other. Compressed input comes from the ffmpeg command line tool, which
 * must be installed. Decoded sound is judged by frame counts, length and the strength of a known
 * tone.
 */
#include "platform/audio/audio_decode.h"
#include "tone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellomar {
namespace {

// N counts the literal's terminating zero, so the loop stops one short of it but keeps zeros
// inside the text: "OggS\x00\x02" gives 6 bytes.
template <std::size_t N>
std::vector<std::byte> bytesOf(const char (&text)[N]) {
    std::vector<std::byte> out;
    for (std::size_t i = 0; i + 1 < N; ++i) out.push_back(std::byte(text[i]));
    return out;
}

// A file that cannot be opened gives an empty vector. The extra parentheses around the first
// iterator keep the line from being parsed as a function declaration.
std::vector<std::byte> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(c.size());
    std::memcpy(out.data(), c.data(), c.size());
    return out;
}

TEST(AudioDecode, RecognisesFormatsByContent) {
    struct Case {
        std::vector<std::byte> bytes;
        AudioFormat format;
    };
    // Both headers start with the same eleven set sync bits. The layer bits in the second byte
    // tell them apart: 01 (Layer III) in 0xFB, 00 in 0xF1.
    std::vector<std::byte> frameSync = {std::byte(0xFF), std::byte(0xFB), std::byte(0x90), std::byte(0x00)};
    std::vector<std::byte> adts = {std::byte(0xFF), std::byte(0xF1), std::byte(0x50), std::byte(0x80)};
    Case cases[] = {
        {bytesOf("RIFF\x24\x00\x00\x00WAVEfmt "), AudioFormat::Wav},
        {bytesOf("OggS\x00\x02"), AudioFormat::Ogg},
        {bytesOf("ID3\x04\x00"), AudioFormat::Mp3},
        {frameSync, AudioFormat::Mp3},
        {adts, AudioFormat::Unknown}, // AAC is not MPEG layer audio
        {bytesOf("RIFF\x24\x00\x00\x00AVI LIST"), AudioFormat::Unknown},
        {bytesOf("<html>"), AudioFormat::Unknown},
        {{}, AudioFormat::Unknown},
    };
    for (auto& c : cases) EXPECT_EQ(sniffAudio(c.bytes), c.format);
}

TEST(AudioDecode, WavRoundTripKeepsRateChannelsAndTone) {
    PcmData pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 2;
    auto tone = testing::sine(441, 22050, 2205);
    // The right channel is the left one negated, so swapped or mixed channels would show.
    for (float v : tone) pcm.samples.insert(pcm.samples.end(), {v, -v});
    auto wav = encodeWav(pcm);
    // A 44-byte header, then 2205 frames of two 16-bit samples, 4 bytes each.
    ASSERT_EQ(wav.size(), 44u + 2205 * 4);
    auto clip = decodeAudio("tone.wav", wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2205u);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4);
    auto& s = clip->pcm()->samples;
    EXPECT_NEAR(testing::toneLevel(s, 441, 22050, 2, 0), 0.5, 0.01);
    EXPECT_NEAR(s[11], -s[10], 1e-4);
}

TEST(AudioDecode, CutOffWavKeepsWhatArrivedAndForeignBytesFail) {
    PcmData pcm;
    pcm.samples = testing::sine(1000, 44100, 1000);
    auto wav = encodeWav(pcm);
    wav.resize(44 + 600); // the data chunk promises 2000 bytes
    auto clip = decodeAudio("cut.wav", wav);
    ASSERT_TRUE(clip);
    // 600 bytes of 16-bit mono are 300 frames.
    EXPECT_EQ(clip->samples(), 300u);

    wav.resize(30); // no data chunk at all
    EXPECT_FALSE(decodeAudio("header-only.wav", wav));
    EXPECT_FALSE(decodeAudio("page.mp3", bytesOf("<html><body>Not found</body></html>")));
    // The bytes open with a complete, empty ID3 tag, so sniffing alone accepts them and the
    // failure has to come from decoding.
    auto garbage = bytesOf("ID3\x04\x00\x00\x00\x00\x00\x00 this is not mpeg audio at all, only text");
    EXPECT_FALSE(decodeAudio("fake.mp3", garbage));
}

class CompressedDecode : public ::testing::TestWithParam<const char*> {};

TEST_P(CompressedDecode, DecodesToneMadeByTheEncoder) {
    // The process id keeps test processes running at once out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("pellomar-decode-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / (std::string("tone.") + GetParam());
    std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=880:sample_rate=44100:duration=3 " +
        file.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = readFile(file);
    auto clip = decodeAudio(file.string(), bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_NEAR(clip->length(), 3.0f, 0.08f);
    auto& s = clip->pcm()->samples;
    // Only the middle half is measured, away from the padding and edge effects that lossy codecs
    // add at the ends.
    std::span<const float> middle(s.data() + s.size() / 4, s.size() / 2);
    double level = testing::toneLevel(middle, 880, 44100, clip->channels());
    EXPECT_GT(level, 0.08); // the generator's sine is at 1/8 of full scale
    EXPECT_LT(testing::toneLevel(middle, 440, 44100, clip->channels()), level / 20);

    // 60% of the bytes is roughly 1.8 of the 3 seconds. The bounds are wide because bytes do not
    // map evenly to time. The name "cut" has no extension to hint at the format.
    bytes.resize(bytes.size() * 6 / 10); // cut off: what arrived still decodes
    auto cut = decodeAudio("cut", bytes);
    ASSERT_TRUE(cut);
    EXPECT_GT(cut->length(), 0.5f);
    EXPECT_LT(cut->length(), 2.4f);
    std::filesystem::remove_all(dir);
}

// Each value becomes the file extension, from which ffmpeg picks its encoder.
INSTANTIATE_TEST_SUITE_P(Formats, CompressedDecode, ::testing::Values("mp3", "ogg"));

} // namespace
} // namespace pellomar
