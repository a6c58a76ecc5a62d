/*
 * Builds small WAV files in memory, writes them under a temporary assets root and checks what
 * AudioClip makes of them. Good files must come back as float samples with the right rate and
 * channel count; bad files and bad paths must throw AudioClipError with a message that holds both
 * the path and the reason. The file-based tests share one fixture, which moves the assets root
 * before each test and puts it back afterwards. The last test needs no files and passes samples in
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "fakes/TempFolder.h"
#include "fakes/WavBytes.h"
#include "PalomirBuildInfo.h"

namespace {

using engine::AudioClip;
using engine::AudioClipError;

class AudioClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.Path();
    engine::Assets::SetRoot(folder_);
  }
  // Assets::SetRoot is static, so the root outlives the fixture; without this reset a later test
  // in the same process would look for its assets in the temporary folder.
  void TearDown() override { engine::Assets::SetRoot(PALOMIR_ASSETS_DIR); }
  void Write(const std::string& assetPath, const std::vector<std::uint8_t>& bytes) {
    fakes::WriteFile(folder_ / assetPath, bytes);
  }
  fakes::TempFolder temp_;
  std::filesystem::path folder_;
};

struct DecodeCase {
  const char* label;
  fakes::WavFormat wav;
  std::vector<int> raw;
  std::vector<float> expected;
};

class AudioClipDecodes : public AudioClipFiles, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(AudioClipDecodes, SamplesRateAndChannelsFromTheFile) {
  const DecodeCase& c = GetParam();
  Write("audio/clip.wav", fakes::Wav(c.wav, c.raw));
  const auto clip = AudioClip::Load("audio/clip.wav");
  EXPECT_EQ(clip->Name(), "clip");
  EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.wav.rate));
  EXPECT_EQ(clip->Channels(), c.wav.channels);
  // Stops here on a wrong count, since the loop below would otherwise index past the clip's
  // samples.
  ASSERT_EQ(clip->FrameCount() * clip->Channels(), static_cast<std::int64_t>(c.expected.size()));
  for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(clip->Samples()[i], c.expected[i]) << i;
}

// 16-bit values are divided by 32768, so 16384 gives 0.5 and 32767 stays just below 1. 8-bit
// values are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipDecodes,
    ::testing::Values(
        DecodeCase{"Mono16", {1, 1, 22050, 16}, {0, 16384, -32768, 32767}, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        DecodeCase{"Stereo16At48k", {1, 2, 48000, 16}, {16384, -16384, 8192, 0}, {0.5f, -0.5f, 0.25f, 0.0f}},
        DecodeCase{"Mono8", {1, 1, 11025, 8}, {128, 255, 0, 192}, {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        DecodeCase{"Stereo8", {1, 2, 8000, 8}, {64, 192}, {-0.5f, 0.5f}},
        DecodeCase{"ExtensiblePcm", {0xFFFE, 1, 44100, 16}, {-16384}, {-0.5f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioClipFiles, SkipsUnknownChunksIncludingOddSizedOnes) {
  std::vector<std::uint8_t> data;
  fakes::PutU16(data, 16384);
  // RIFF pads an odd chunk body to an even length, so the 3-byte LIST body takes 4 bytes; a reader
  // that skipped just 3 would look for the format chunk one byte early.
  Write("a.wav", fakes::Riff({fakes::Chunk("LIST", {1, 2, 3}), fakes::FormatChunk({}), fakes::Chunk("data", data)}));
  const auto clip = AudioClip::Load("a.wav");
  ASSERT_EQ(clip->FrameCount(), 1);
  EXPECT_FLOAT_EQ(clip->Samples()[0], 0.5f);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.0 / 22050);
}

struct ErrorCase {
  const char* label;
  const char* assetPath;
  std::vector<std::uint8_t> bytes;  // written to assetPath unless empty
  const char* reason;               // must appear in the message
};

std::vector<std::uint8_t> TruncatedData() {
  auto bytes = fakes::Wav({}, {1, 2, 3, 4});
  // Cuts off the last 16-bit sample and half of the one before it.
  bytes.resize(bytes.size() - 3);
  return bytes;
}

std::vector<std::uint8_t> HeaderOnly() {
  auto bytes = fakes::Wav({}, {1});
  bytes.resize(8);
  return bytes;
}

class AudioClipRejects : public AudioClipFiles, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(AudioClipRejects, WithAnErrorNamingTheFileAndTheFault) {
  const ErrorCase& c = GetParam();
  // The path cases must not write: joining folder_ with an absolute path yields that absolute
  // path, so the file would land outside the temporary folder.
  if (!c.bytes.empty()) Write(c.assetPath, c.bytes);
  try {
    AudioClip::Load(c.assetPath);
    FAIL() << "loaded a bad clip";
  } catch (const AudioClipError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(c.assetPath), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AudioClipRejects,
    ::testing::Values(
        ErrorCase{"Missing", "audio/none.wav", {}, "file not found"},
        ErrorCase{"TruncatedDataChunk", "audio/cut.wav", TruncatedData(), "truncated"},
        ErrorCase{"TruncatedHeader", "audio/head.wav", HeaderOnly(), "truncated"},
        ErrorCase{"NoDataChunk", "audio/nodata.wav", fakes::Riff({fakes::FormatChunk({})}), "no 'data' chunk"},
        ErrorCase{"NotRiff", "audio/text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV"},
        ErrorCase{"FloatSamples", "audio/float.wav", fakes::Wav({3, 1, 22050, 32}, {}), "unsupported format"},
        ErrorCase{"TwentyFourBit", "audio/24.wav", fakes::Wav({1, 1, 22050, 24}, {}), "24-bit"},
        ErrorCase{"ThreeChannels", "audio/3ch.wav", fakes::Wav({1, 3, 22050, 16}, {}), "3 channels"},
        ErrorCase{"ZeroRate", "audio/0hz.wav", fakes::Wav({1, 1, 0, 16}, {}), "sample rate 0"},
        ErrorCase{"ExtensibleFloat", "audio/extf.wav", fakes::Wav({0xFFFE, 1, 22050, 16, 3}, {}), "unsupported format"},
        ErrorCase{"AbsolutePath", "/etc/passwd", {}, "must be relative"},
        ErrorCase{"EscapesAssets", "audio/../../x.wav", {}, "may not contain '..'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipSamples, RejectsPartialFramesAndBadChannelCounts) {
  // Three samples cannot fill whole stereo frames. The next call holds one whole frame, so its
  // channel count alone is at fault, and the last has only its zero rate wrong.
  EXPECT_THROW(AudioClip::FromSamples("odd", 22050, 2, {0.1f, 0.2f, 0.3f}), AudioClipError);
  EXPECT_THROW(AudioClip::FromSamples("many", 22050, 3, {0.1f, 0.2f, 0.3f}), AudioClipError);
  EXPECT_THROW(AudioClip::FromSamples("still", 0, 1, {0.1f}), AudioClipError);
}

}  // namespace
