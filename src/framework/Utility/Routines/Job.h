// A unit of work over several frames: started, paused, resumed, killed at once or after a delay,
// with child jobs that run after its own work (the last added first), and a completion event
// telling whether it was killed. Jobs are shared objects (Make); their routines run on
// JobManager. Main thread only: a delayed kill waits on the engine's real-time clock in a
// routine, so the flags are never touched from another thread.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/Events/Event.h"
#include "framework/Utility/Routines/JobRoutine.h"

namespace vantry::Commons::Utility::Routines {

class Job : public std::enable_shared_from_this<Job> {
 public:
  // Raised once when the work has ended, with wasKilled; handlers may start other jobs.
  Events::Event<bool> jobComplete;

  static std::shared_ptr<Job> Make(JobRoutine routine, bool shouldStart = true);
  // Use Make; public for make_shared.
  explicit Job(JobRoutine routine);

  // The work begins one frame after Start.
  void Start();
  // A routine that starts the work and ends when it has.
  engine::Routine StartAsRoutine();
  void Pause() { paused = true; }
  void Unpause() { paused = false; }
  // The work stops at its next resumption and jobComplete says true.
  void Kill();
  // Kills after exactly this many seconds of real time; 0, negative or NaN kill at once, an
  // infinite delay never does.
  void Kill(float delayInSeconds);

  std::shared_ptr<Job> CreateAndAddChildJob(JobRoutine routine);
  void AddChildJob(std::shared_ptr<Job> child);
  // Keeps the others' order; a job that is not a child (or no children at all) changes nothing.
  void RemoveChildJob(const std::shared_ptr<Job>& child);

  bool Running() const { return running; }
  bool Paused() const { return paused; }

 private:
  engine::Routine Work(std::shared_ptr<Job> self);
  engine::Routine RunChildren(std::shared_ptr<Job> self);
  engine::Routine KillAfter(std::shared_ptr<Job> self, float seconds);

  bool running = false;
  bool paused = false;
  JobRoutine routine;
  bool jobWasKilled = false;
  std::unique_ptr<std::vector<std::shared_ptr<Job>>> childJobStack;  // back is the top
};

}  // namespace vantry::Commons::Utility::Routines
