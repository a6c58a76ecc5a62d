// Lint of the authored sound content in assets/audio: the library names everything the sound
// handlers play, every clip loads, and the folder, library and content list agree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "PalomirBuildInfo.h"

namespace {

using engine::AudioClip;
using nlohmann::json;

// Used to read the folder directly. Clips go through AudioClip::Load instead, which takes paths
// relative to the assets root, such as "audio/x.wav".
const std::filesystem::path kAudioFolder = std::filesystem::path(PALOMIR_ASSETS_DIR) / "audio";

// Names the sound handlers play by name in code; loops are started with StartLoop.
const std::vector<std::string> kOneShotsNamedInCode = {
    "Gate_Enter",         "Crowd_Disappointed", "Air_Fall",       "Level_Start_Push", "Crowd_Excited",
    "Fx_Normal_Jump",     "Fx_Good_Jump",       "Fx_Perfect_Jump", "Fx_Ramp_Hit",      "Fx_Coin_Collect",
    "Fx_Flip_Counter",    "Fx_Loop_Aid",        "Fx_Shrinker",    "Fx_Extender",      "UI_Coin_Up",
    "UI_LeaderBoard_Move_Up", "UI_Failed",      "UI_UpgradeButtonClick"};
// The seam test also uses these names as file names, so each loop needs a file called after it in
// the audio folder.
const std::vector<std::string> kLoops = {"Success_Piece_Loop", "Crowd_Applause_Loop", "Stick_Grind_Loop",
                                         "Fx_Flight_Loop",     "Fx_Fire_Loop",        "Fx_Air_Loop",
                                         "Env_City_Loop"};
// The coin ladder reaches clip index 3 at least (one main clip and three alternates).
constexpr std::size_t kCoinLadderAlternates = 3;

// A missing file is reported by the EXPECT, which does not stop the function; parsing the unopened
// stream then throws and ends the calling test.
json ReadLibrary() {
  std::ifstream file(kAudioFolder / "Library.json");
  EXPECT_TRUE(file) << "no Library.json in " << kAudioFolder;
  return json::parse(file);
}

// Main clip first, then the alternates in file order. A missing "clip", or "alternates" without
// "clips", makes at() throw, which fails the test.
std::vector<std::string> ClipsOf(const json& entry) {
  std::vector<std::string> clips = {entry.at("clip").get<std::string>()};
  if (entry.contains("alternates")) {
    for (const auto& c : entry.at("alternates").at("clips")) clips.push_back(c.get<std::string>());
  }
  return clips;
}

TEST(SoundLibraryContent, EntriesAreFlatUniqueAndTheirClipsLoadAsShortMonoFiles) {
  const json library = ReadLibrary();
  const std::set<std::string> allowedFields = {"name", "clip", "volume", "output", "isPositional", "alternates"};
  std::set<std::string> names;
  for (const json& entry : library.at("entries")) {
    const std::string name = entry.at("name").get<std::string>();
    SCOPED_TRACE(name);
    // Any field outside the allowed set is an error, so a misspelt optional field such as
    // "alternate" is reported instead of being ignored.
    for (const auto& [field, value] : entry.items()) EXPECT_TRUE(allowedFields.count(field)) << field;
    // insert returns false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(name).second) << "repeated name";
    EXPECT_FALSE(entry.at("isPositional").get<bool>());
    EXPECT_EQ(entry.at("output").get<std::string>(), "Master");
    const float volume = entry.at("volume").get<float>();
    EXPECT_GT(volume, 0.0f);
    EXPECT_LE(volume, 1.0f);
    if (entry.contains("alternates")) {
      const std::string type = entry.at("alternates").at("type").get<std::string>();
      EXPECT_TRUE(type == "Random" || type == "Shuffle" || type == "Sequential") << type;
    }
    for (const std::string& path : ClipsOf(entry)) {
      // Load throws on a bad file, so the test ends at the first clip that cannot be loaded, while
      // the EXPECT checks let it go on and list every mismatch.
      const auto clip = AudioClip::Load(path);
      EXPECT_EQ(clip->Channels(), 1) << path;
      EXPECT_EQ(clip->SampleRate(), 22050) << path;
      // At 22050 Hz these bounds mean more than 441 frames and at most 44100.
      EXPECT_GT(clip->Length(), 0.02) << path;
      EXPECT_LE(clip->Length(), 2.0) << path;
    }
  }
}

TEST(SoundLibraryContent, HoldsEveryNameTheSoundHandlersPlay) {
  const json library = ReadLibrary();
  std::set<std::string> names;
  for (const json& entry : library.at("entries")) names.insert(entry.at("name").get<std::string>());
  for (const auto& list : {kOneShotsNamedInCode, kLoops}) {
    for (const std::string& name : list) EXPECT_TRUE(names.count(name)) << name;
  }
  for (const json& entry : library.at("entries")) {
    // An absent entry is skipped here without complaint, but the name is in kOneShotsNamedInCode,
    // so the loop above already reports it.
    if (entry.at("name") == "Fx_Coin_Collect") {
      ASSERT_TRUE(entry.contains("alternates"));
      // Three alternates and the main clip give indices 0 to 3.
      EXPECT_GE(entry.at("alternates").at("clips").size(), kCoinLadderAlternates);
    }
  }
}

TEST(SoundLibraryContent, LoopsRepeatWithoutAJump) {
  for (const std::string& name : kLoops) {
    const auto clip = AudioClip::Load("audio/" + name + ".wav");
    const float* s = clip->Samples();
    const std::int64_t n = clip->FrameCount();
    float loudest = 0.0f;
    float largestStep = 0.0f;
    for (std::int64_t i = 0; i < n; ++i) {
      loudest = std::max(loudest, std::fabs(s[i]));
      largestStep = std::max(largestStep, std::fabs(s[(i + 1) % n] - s[i]));
    }
    // A silent clip has no jump at its seam and would pass the check below without this one.
    EXPECT_GT(loudest, 0.1f) << name << " is nearly silent";
    // The seam from the last sample back to the first is no larger than steps inside the clip.
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep) << name;
    // A fixed ceiling for the step from the last sample back to the first, whatever the rest of
    // the clip is like.
    EXPECT_LT(std::fabs(s[0] - s[n - 1]), 0.25f) << name;
  }
}

TEST(SoundLibraryContent, EveryFileIsInTheLibraryAndTheContentList) {
  const json library = ReadLibrary();
  std::set<std::string> referenced;
  for (const json& entry : library.at("entries")) {
    // Only the file name is kept, because the folder loop below compares bare names.
    for (const std::string& path : ClipsOf(entry)) referenced.insert(std::filesystem::path(path).filename().string());
  }
  std::ifstream readmeFile(kAudioFolder / "README.md");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. If the file cannot be opened the string is empty, and every clip below is
  // reported.
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
  for (const auto& file : std::filesystem::directory_iterator(kAudioFolder)) {
    if (file.path().extension() != ".wav") continue;
    const std::string name = file.path().filename().string();
    EXPECT_TRUE(referenced.count(name)) << name << " is not in Library.json";
    // The backticks make the match a whole name: without them "Air.wav" would be found inside
    // "Fx_Air.wav".
    EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name << " is not in README.md";
  }
}

}  // namespace
