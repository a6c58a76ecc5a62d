// A countdown that survives app restarts: it remembers when it was started and paused, so after
// a restart its owner hands it back and the time spent away is taken off. A pause time that lies
// in the future means the clock was set back: the timer is dropped and foul play reported.
// "Now" is engine::Clock's UTC time.
#pragma once
#include <cstdint>
#include <functional>

#include "framework/Utility/Timer/CountdownTimer.h"
#include "framework/Utility/Timer/SerializableDateTime.h"

namespace vantry::Commons::Utility::Timer {

class PersistentTimer : public CountdownTimer {
 public:
  // Called in a tick whenever the whole seconds left (rounded down, at least 0) change.
  using SecondCallback = std::function<void(const std::string& id, float wholeSecondsLeft)>;
  // Called when a restored timer's pause time lies after now.
  using FoulPlayCallback = std::function<void(const std::string& id)>;
  // Called by Save, after the pause time is set, so the owner can store the timer.
  using SaveCallback = std::function<void(PersistentTimer& timer)>;

  PersistentTimer(std::string id, float duration, CountdownScope scope, bool obsolete, ExpiryCallback callback,
                  ProgressCallback percentCallback, SecondCallback secondCallback,
                  FoulPlayCallback onFaulplayDetection);

  // false: a fresh start from now. true: restoring after a restart (see the class comment).
  void SetConditions(bool isRestoring);
  // Records now as the pause time and hands the timer to the save callback.
  void Save();
  // Replaces the four callbacks (after a restore); returns the id.
  const std::string& Reconnect(ExpiryCallback newCallback, ProgressCallback newPercentCallback,
                               SecondCallback newSecondCallback, FoulPlayCallback newOnFaulplayDetection);
  void SetOnSave(SaveCallback onSave) { this->onSave = std::move(onSave); }
  void SetWholeSecs(int wholeSecs) { remainingWholeSecs = wholeSecs; }
  int RemainingWholeSecs() const { return remainingWholeSecs; }
  const SecondCallback& GetSecondCallback() const { return secondCallback; }
  const SerializableDateTime& Start() const { return start; }
  const SerializableDateTime& Pause() const { return pause; }
  void SetPause(SerializableDateTime value) { pause = value; }

 protected:
  void OnCountedDown() override;

 private:
  SecondCallback secondCallback;
  FoulPlayCallback onFaulplayDetected;
  SaveCallback onSave;
  SerializableDateTime start;
  SerializableDateTime pause;
  std::int32_t remainingWholeSecs;
};

}  // namespace vantry::Commons::Utility::Timer
