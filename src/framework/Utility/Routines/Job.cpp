/*
 * Runs a stepwise routine across frames as coroutines on JobManager. Work advances the routine,
 * turns each wait it yields into an engine wait, then runs the child jobs and raises jobComplete.
 * Pausing and killing only change flags, which Work reads between steps. The coroutines hold a
 * shared pointer to their job, so it outlives the caller's own reference.
 */
#include "framework/Utility/Routines/Job.h"

#include <algorithm>
#include <cmath>

#include "framework/Utility/Routines/JobManager.h"

namespace vantry::Commons::Utility::Routines {

std::shared_ptr<Job> Job::Make(JobRoutine routine, bool shouldStart) {
  auto job = std::make_shared<Job>(std::move(routine));
  // Start calls shared_from_this, which needs an owning shared_ptr, so it cannot be called from
  // the constructor.
  if (shouldStart) job->Start();
  return job;
}

Job::Job(JobRoutine routine) : routine(std::move(routine)) {}

void Job::Start() {
  running = true;
  JobManager::Instance().StartRoutine(Work(shared_from_this()));
}

engine::Routine Job::StartAsRoutine() {
  std::shared_ptr<Job> self = shared_from_this();
  self->running = true;
  engine::RoutineHandle work = JobManager::Instance().StartRoutine(self->Work(self));
  co_await work;
}

void Job::Kill() {
  // Only flags change here: Work leaves its loop when it next reads running, and passes
  // jobWasKilled to the handlers.
  jobWasKilled = true;
  running = false;
  paused = false;
}

void Job::Kill(float delayInSeconds) {
  if (std::isnan(delayInSeconds) || delayInSeconds <= 0.0f) {
    Kill();
    return;
  }
  if (std::isinf(delayInSeconds)) return;
  JobManager::Instance().StartRoutine(KillAfter(shared_from_this(), delayInSeconds));
}

engine::Routine Job::KillAfter(std::shared_ptr<Job> self, float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  self->Kill();
}

engine::Routine Job::Work(std::shared_ptr<Job> self) {
  // This frame lets the caller subscribe to jobComplete or add children before the first step.
  co_await engine::NextFrame{};
  while (self->running) {
    // A paused job checks again each frame without advancing its routine.
    if (self->paused) {
      co_await engine::NextFrame{};
      continue;
    }
    if (self->routine.MoveNext()) {
      const JobRoutine::Wait wait = self->routine.Current();
      switch (wait.kind) {
        case JobRoutine::Wait::Kind::Frame:
          co_await engine::NextFrame{};
          break;
        case JobRoutine::Wait::Kind::Seconds:
          co_await engine::WaitSeconds{wait.seconds};
          break;
        case JobRoutine::Wait::Kind::RealSeconds:
          co_await engine::WaitRealSeconds{wait.seconds};
          break;
      }
      // Returning to the loop test means a kill made during the wait takes effect before another
      // step runs.
      continue;
    }
    // Reached once the routine has no more steps; a kill that ends the loop earlier skips the
    // children.
    if (self->childJobStack) {
      engine::RoutineHandle children = JobManager::Instance().StartRoutine(RunChildren(self));
      co_await children;
    }
    self->running = false;
  }
  self->jobComplete.Raise(self->jobWasKilled);
}

engine::Routine Job::RunChildren(std::shared_ptr<Job> self) {
  while (self->childJobStack && !self->childJobStack->empty()) {
    // The child leaves the stack before it runs, so jobs added meanwhile are picked up next.
    // Children added as A, B, C run as C, B, A.
    std::shared_ptr<Job> child = std::move(self->childJobStack->back());
    self->childJobStack->pop_back();
    engine::RoutineHandle run = JobManager::Instance().StartRoutine(child->StartAsRoutine());
    co_await run;
  }
}

std::shared_ptr<Job> Job::CreateAndAddChildJob(JobRoutine childRoutine) {
  auto child = Make(std::move(childRoutine), false);
  AddChildJob(child);
  return child;
}

void Job::AddChildJob(std::shared_ptr<Job> child) {
  // The stack is created on first use, so a null pointer means no child was ever added.
  if (!childJobStack) childJobStack = std::make_unique<std::vector<std::shared_ptr<Job>>>();
  childJobStack->push_back(std::move(child));
}

void Job::RemoveChildJob(const std::shared_ptr<Job>& child) {
  if (!childJobStack) return;
  const auto it = std::find(childJobStack->begin(), childJobStack->end(), child);
  if (it != childJobStack->end()) childJobStack->erase(it);
}

}  // namespace vantry::Commons::Utility::Routines
