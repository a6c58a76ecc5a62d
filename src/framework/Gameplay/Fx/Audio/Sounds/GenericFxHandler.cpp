/*
 * Turns level-flow events into sound: single cues for gate entry, level start and the landing
 * celebration, and a win or lose set for the level's result. Initialize binds the events; a won
 * level leaves two loop ids in the members, and LevelDestroying stops those loops.
 */
#include "framework/Gameplay/Fx/Audio/Sounds/GenericFxHandler.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

void GenericFxHandler::Initialize(Commons::Audio::AudioSystem& audioSystem) {
  SoundHandlerBase::Initialize(audioSystem);
  Listen(FxEventTypes::Player_Entered_Stick_Gate,
         [this](auto*) { PlaySound(FxEventTypes::Player_Entered_Stick_Gate, "Gate_Enter"); });
  Listen(FxEventTypes::LevelResulted, [this](const FxArguments::FxEventArgs* args) { OnLevelResulted(args); });
  Listen(FxEventTypes::LevelDestroying, [this](auto*) {
    StopLoop(successPieceLoopId);
    StopLoop(applauseLoop);
  });
  Listen(FxEventTypes::LevelStarted, [this](auto*) { PlaySound(FxEventTypes::LevelStarted, "Level_Start_Push"); });
  Listen(FxEventTypes::End_Landing_Celebration,
         [this](auto*) { PlaySound(FxEventTypes::End_Landing_Celebration, "Crowd_Excited"); });
}

// A loss plays two cues and returns before either loop id is touched; a win starts both loops and
// keeps their ids for LevelDestroying. A null argument or a record of another type plays nothing,
// because the cast then gives null.
void GenericFxHandler::OnLevelResulted(const FxArguments::FxEventArgs* args) {
  const auto* result = dynamic_cast<const FxArguments::FxLevelResultArgs*>(args);
  if (result == nullptr) return;
  if (!result->hasSucceeded) {
    PlaySound(FxEventTypes::LevelResulted, "Crowd_Disappointed", 0.3f);
    PlaySound(FxEventTypes::LevelResulted, "Air_Fall");
    return;
  }
  successPieceLoopId = StartLoop(FxEventTypes::LevelResulted, "Success_Piece_Loop");
  applauseLoop = StartLoop(FxEventTypes::LevelResulted, "Crowd_Applause_Loop");
}

// Repeats by hand the names passed as literals above, so a new literal has to be added here as
// well.
std::vector<std::string> GenericFxHandler::SoundNames() const {
  std::vector<std::string> names = SoundHandlerBase::SoundNames();
  names.insert(names.end(), {"Gate_Enter", "Crowd_Disappointed", "Air_Fall", "Success_Piece_Loop",
                             "Crowd_Applause_Loop", "Level_Start_Push", "Crowd_Excited"});
  return names;
}

ENGINE_REGISTER_TYPE(GenericFxHandler, "vantry.Game.Gameplay.Fx.Audio.Sounds.GenericFxHandler");

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
