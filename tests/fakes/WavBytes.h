// Builds WAV files in memory for tests: well-formed PCM, or deliberately broken variants.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fakes {

// The defaults describe mono 16-bit PCM. The builders write these values without checking them, so
// a test can ask for a header that no real file would carry.
struct WavFormat {
  std::uint16_t format = 1;  // 1 = PCM, 3 = float, 0xFFFE = extensible
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  // Written only when format is 0xFFFE.
  std::uint16_t extensibleSubformat = 1;
};

// Low byte first, as RIFF files need whatever the host's byte order: 0x1234 becomes 34 12.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters and no terminator, so the tag must have at least four, as "fmt "
// does with its space.
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A "fmt " chunk for `format`.
inline std::vector<std::uint8_t> FormatChunk(const WavFormat& wav) {
  std::vector<std::uint8_t> c;
  const bool extensible = wav.format == 0xFFFE;
  PutTag(c, "fmt ");
  // The size leaves out the 8 bytes of tag and size field. An extensible chunk adds a 2-byte
  // extension length and 22 bytes of extension: 16 + 2 + 22 = 40.
  PutU32(c, extensible ? 40 : 16);
  PutU16(c, wav.format);
  PutU16(c, wav.channels);
  PutU32(c, wav.rate);
  // Bytes per second: 22050 * 1 * 16 / 8 = 44100 with the defaults.
  PutU32(c, wav.rate * wav.channels * wav.bits / 8);
  // Bytes per frame over all channels: 2 for mono 16-bit, 4 for stereo.
  PutU16(c, static_cast<std::uint16_t>(wav.channels * wav.bits / 8));
  PutU16(c, wav.bits);
  if (extensible) {
    // The 22 bytes are the valid bits (2), the channel mask (4) and the sub-format id (16), whose
    // first two bytes hold the format code.
    PutU16(c, 22);
    PutU16(c, wav.bits);
    PutU32(c, 0);
    PutU16(c, wav.extensibleSubformat);
    c.insert(c.end(), 14, 0);
  }
  return c;
}

// A chunk with an arbitrary tag and body (padded to even size).
inline std::vector<std::uint8_t> Chunk(const char* tag, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> c;
  PutTag(c, tag);
  // The size counts the body without its pad byte: a 3-byte body is stored as size 3 but takes 8 +
  // 3 + 1 = 12 bytes.
  PutU32(c, static_cast<std::uint32_t>(body.size()));
  c.insert(c.end(), body.begin(), body.end());
  if (body.size() % 2) c.push_back(0);
  return c;
}

// RIFF/WAVE around the given chunks.
inline std::vector<std::uint8_t> Riff(const std::vector<std::vector<std::uint8_t>>& chunks) {
  std::vector<std::uint8_t> out;
  // The RIFF size covers the "WAVE" tag, hence the 4, but not the "RIFF" tag or the size field
  // itself.
  std::size_t total = 4;
  for (const auto& c : chunks) total += c.size();
  PutTag(out, "RIFF");
  PutU32(out, static_cast<std::uint32_t>(total));
  PutTag(out, "WAVE");
  for (const auto& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// A well-formed file whose data chunk holds `samples` (raw integer sample values).
inline std::vector<std::uint8_t> Wav(const WavFormat& wav, const std::vector<int>& samples) {
  std::vector<std::uint8_t> data;
  for (int s : samples) {
    if (wav.bits == 8) {
      // 8-bit WAV samples are unsigned, so silence is 128 and not 0.
      data.push_back(static_cast<std::uint8_t>(s));
    } else {
      // Going through int16_t keeps the two's complement bits: -2 is stored as FE FF.
      PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
  }
  return Riff({FormatChunk(wav), Chunk("data", data)});
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fakes
