// Which wing piece template the fever wings are built from. The equipped stick skin names it:
// connect the stick skin changer's OnWingPieceResourcePathUpdated(path) to Update. Until a skin
// has spoken, the default wings ("WingPieceDefault") stand, so a run without the store still
// flies with wings. Main thread only.
#pragma once
#include <string>

#include "framework/Events/Event.h"

namespace vantry::Game::Gameplay::Player {

class WingPieceTemplateSource {
 public:
  WingPieceTemplateSource() = delete;

  static constexpr const char* DefaultWingPieceTemplate = "WingPieceDefault";

  // The last path heard (the default before any).
  static const std::string& Current() { return current; }
  // A stick skin change: its wing template's path (empty text: the skin has no wings).
  static void Update(const std::string& path) {
    current = path;
    OnWingPieceResourcePathUpdated.Raise(path);
  }
  static inline Commons::Events::Event<std::string> OnWingPieceResourcePathUpdated;

  static void ResetForTests() {
    current = DefaultWingPieceTemplate;
    OnWingPieceResourcePathUpdated.Clear();
  }

 private:
  static inline std::string current = DefaultWingPieceTemplate;
};

}  // namespace vantry::Game::Gameplay::Player
