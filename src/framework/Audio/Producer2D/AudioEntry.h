// One clip of the 2D audio producer's registry: where it is, when it loads, its own volume.
#pragma once
#include <string>

struct AudioEntry {
  std::string path;  // asset path of the clip ("audio/UI_Coin_Up.wav")
  int loadLevel = 0;  // 0: loaded at start
  float inherentVolume = 1.0f;
  int type = 0;      // the clip's file type, as authored (kept, not read)
  int loadType = 0;  // the clip's load type, as authored (kept, not read)

  AudioEntry() = default;
  AudioEntry(std::string path, int type, int loadLevel, float volume)
      : path(std::move(path)), loadLevel(loadLevel), inherentVolume(volume), type(type) {}
};
