/*
 * Decodes WAV data into interleaved float samples and wraps them in an immutable, shared clip.
 * Load resolves an asset path and reads the whole file, FromWavBytes walks its chunks and converts
 * the samples, and the field codec lets content files name a clip by path. FromSamples skips
 * decoding and takes ready-made floats. Failures in loading and decoding go through Fail, so the
 * message carries the clip's origin.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view origin, const std::string& reason) {
  throw AudioClipError("Cannot load audio clip '" + std::string(origin) + "': " + reason);
}

// Assembles the little-endian value byte by byte, so it works on any host byte order and at
// unaligned addresses. The bytes 44 AC 00 00 (hex) give 0xAC44 = 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
// Marks a header whose real encoding is stored further on, in the sub-format field.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Far beyond any real device; rejects nonsense headers before they reach the resampler.
constexpr std::uint32_t kMaxSampleRate = 384000;

std::string StemOf(std::string_view origin) {
  return std::filesystem::path(origin).stem().string();
}

}  // namespace

// frameCount_ is computed from interleaved before samples_ takes its contents. This relies on
// frameCount_ being declared before samples_ in the class, since members are initialised in
// declaration order. The channel count must not be zero; the factories check it first.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frameCount_(static_cast<std::int64_t>(interleaved.size()) / channels),
      samples_(std::move(interleaved)) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved) {
  // The channel test comes before the modulo and short-circuits it, so a count of 0 cannot divide
  // by zero. An empty vector passes and gives a clip of zero frames.
  if (sampleRate <= 0 || (channels != 1 && channels != 2) || interleaved.size() % channels != 0) {
    throw AudioClipError("Bad samples for audio clip '" + name + "': need a positive rate, 1 or 2 channels "
                         "and whole frames");
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(interleaved));
}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& bytes,
                                                         std::string_view origin) {
  const std::size_t size = bytes.size();
  const std::uint8_t* data = bytes.data();
  if (size < 12) Fail(origin, "truncated: " + std::to_string(size) + " bytes is too short for a WAV header");
  // The size stored in bytes 4 to 7 is not consulted; the length of the byte vector sets the
  // limits instead.
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    Fail(origin, "not a WAV file (no RIFF/WAVE header)");
  }

  bool haveFormat = false;
  std::uint16_t channels = 0;
  std::uint16_t bits = 0;
  std::uint32_t rate = 0;
  std::size_t pos = 12;
  // Each chunk starts with a four-byte tag and a four-byte size. Fewer than 8 leftover bytes
  // cannot hold that header and end the walk.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    const std::uint32_t chunkSize = ReadU32(chunk + 4);
    const std::size_t body = pos + 8;
    const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0;
    const bool isData = std::memcmp(chunk, "data", 4) == 0;
    // Compares against the remaining bytes rather than adding to body, so a huge claimed size
    // cannot overflow the test. The loop condition guarantees that size - body is not negative.
    if ((isFormat || isData) && chunkSize > size - body) {
      Fail(origin, std::string("truncated: the '") + (isFormat ? "fmt " : "data") + "' chunk claims " +
                       std::to_string(chunkSize) + " bytes but only " + std::to_string(size - body) + " remain");
    }
    if (isFormat) {
      if (chunkSize < 16) Fail(origin, "malformed: the 'fmt ' chunk is shorter than 16 bytes");
      std::uint16_t format = ReadU16(data + body);
      channels = ReadU16(data + body + 2);
      rate = ReadU32(data + body + 4);
      const std::uint16_t blockAlign = ReadU16(data + body + 12);
      bits = ReadU16(data + body + 14);
      // The first two bytes of the sub-format, at offset 24, hold the actual encoding. In a chunk
      // shorter than 26 bytes they are absent, so the extensible tag stays and is refused below.
      if (format == kFormatExtensible && chunkSize >= 26) format = ReadU16(data + body + 24);
      if (format != kFormatPcm) {
        Fail(origin, "unsupported format: encoding " + std::to_string(format) + " (only integer PCM is supported)");
      }
      if (bits != 8 && bits != 16) {
        Fail(origin, "unsupported format: " + std::to_string(bits) + "-bit samples (only 8- and 16-bit PCM)");
      }
      if (channels != 1 && channels != 2) {
        Fail(origin, "unsupported format: " + std::to_string(channels) + " channels (only mono or stereo)");
      }
      if (rate == 0 || rate > kMaxSampleRate) {
        Fail(origin, "unsupported format: sample rate " + std::to_string(rate) + " Hz");
      }
      // One frame must occupy exactly channels * bits / 8 bytes, for example 2 * 16 / 8 = 4 for
      // 16-bit stereo. The decoding below assumes this tight packing.
      if (blockAlign != channels * bits / 8) Fail(origin, "malformed: block size does not match the format");
      haveFormat = true;
    } else if (isData) {
      // The sample size and channel count come from the format chunk, and the divisions below
      // would be by zero without it.
      if (!haveFormat) Fail(origin, "malformed: the 'data' chunk comes before the 'fmt ' chunk");
      const std::size_t bytesPerSample = bits / 8;
      // Rounds down to whole frames. For 16-bit stereo, 10 bytes are 5 samples, 5 / 2 * 2 = 4, so
      // two frames are kept and the last two bytes dropped.
      const std::size_t sampleCount = chunkSize / bytesPerSample / channels * channels;
      std::vector<float> samples(sampleCount);
      const std::uint8_t* in = data + body;
      if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
        // becomes about 0.992.
        for (std::size_t i = 0; i < sampleCount; ++i) samples[i] = (static_cast<int>(in[i]) - 128) / 128.0f;
      } else {
        for (std::size_t i = 0; i < sampleCount; ++i) {
          // 16-bit samples are signed, so the cast restores the sign before scaling: -32768
          // becomes -1 and 32767 just under 1.
          samples[i] = static_cast<std::int16_t>(ReadU16(in + 2 * i)) / 32768.0f;
        }
      }
      // The first data chunk ends decoding; later chunks are not looked at.
      return std::make_shared<const AudioClip>(StemOf(origin), static_cast<int>(rate), channels,
                                               std::move(samples));
    }
    // Chunks are padded to an even size.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  Fail(origin, haveFormat ? "truncated: no 'data' chunk" : "truncated: no 'fmt ' chunk");
}

// Reads and decodes the file anew on each call, so two loads of one path give two separate clips.
std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view assetPath) {
  std::filesystem::path full;
  try {
    full = Assets::Resolve(assetPath);
  } catch (const LoadError& error) {
    Fail(assetPath, error.what());
  }
  std::ifstream file(full, std::ios::binary);
  if (!file) Fail(assetPath, "file not found at " + full.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) Fail(assetPath, "read error at " + full.string());
  return FromWavBytes(bytes, assetPath);
}

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const Json& v, std::shared_ptr<const AudioClip>& out,
                                                       LoadContext& ctx) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) ctx.Fail(std::string("expected a clip path, got ") + JsonTypeName(v));
  try {
    out = AudioClip::Load(v.get<std::string>());
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
}

}  // namespace engine
