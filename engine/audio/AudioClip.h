// Decoded PCM sound: WAV files (8/16-bit PCM, mono or stereo, any rate) loaded by asset path,
// held as immutable float frames that sources share with the mixing thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Fields.h"

namespace engine {

// Thrown when a clip cannot be loaded; the message names the asset path and what was wrong.
class AudioClipError : public LoadError {
 public:
  using LoadError::LoadError;
};

class AudioClip {
 public:
  // Loads "<Assets::Root()>/<assetPath>" (for example "audio/UI_Coin_Up.wav"); the path
  // follows the asset path rules of Assets::Resolve. Throws AudioClipError naming the file when it is
  // missing, truncated, malformed or in a format other than 8/16-bit PCM with 1 or 2 channels.
  static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
  // Decodes WAV bytes; `origin` names the data in error messages.
  static std::shared_ptr<const AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes,
                                                       std::string_view origin);
  // A clip from interleaved samples in [-1, 1] (generated sounds, tests).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                      std::vector<float> interleaved);

  // The file name without extension ("UI_Coin_Up"), or the name given to FromSamples.
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t FrameCount() const { return frameCount_; }
  double Length() const { return static_cast<double>(frameCount_) / sampleRate_; }
  // Interleaved samples, Channels() per frame.
  const float* Samples() const { return samples_.data(); }

  // Use the factories above; public only for make_shared.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::int64_t frameCount_;
  std::vector<float> samples_;
};

// A clip field in content files is its asset path ("audio/UI_Coin_Up.wav"), loaded when the file
// is read; null leaves the field empty. A clip that does not load is a load error naming the path.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static void Read(const Json& v, std::shared_ptr<const AudioClip>& out, LoadContext& ctx);
};

}  // namespace engine
