/*
 * Keeps started coroutines in one list and resumes them from the frame loop when their wait is
 * over. Start records an entry and runs the routine to its first co_await, where the awaitable
 * calls Suspend to write the wait into that entry. The two phase functions collect the ids that
 * are ready and pass them to Resume. Routines are named by id and looked up again after one has
 * run, because a routine may start or stop others and so move the entries.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using Handle = std::coroutine_handle<Routine::promise_type>;

// Owns the coroutine frame once Start has released it. Copies share the handle and there is no
// destructor, so the frame must be freed through Erase or Reset.
struct Entry {
  uint64_t id = 0;
  Handle handle;
  Ref<Component> owner;
  // Compared by address and not dereferenced, so StopAllOf can match it even when the Ref no
  // longer resolves.
  const Component* ownerRaw = nullptr;
  routine_detail::Wait wait = routine_detail::Wait::NextFrame;
  double until = 0;
  uint64_t awaited = 0;
  int64_t suspendedFrame = 0;
  bool running = false;
  bool stopRequested = false;
};

struct Scheduler {
  std::vector<Entry> entries;
  uint64_t nextId = 1;
  uint64_t current = 0;  // the routine being resumed
};

Scheduler& Sch() {
  static Scheduler s;
  return s;
}

// The pointer is good only until entries changes. Ids are not reused before a Reset, so a missing
// id means the routine has ended.
Entry* FindEntry(uint64_t id) {
  for (auto& e : Sch().entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void Erase(uint64_t id) {
  auto& v = Sch().entries;
  auto it = std::find_if(v.begin(), v.end(), [&](const Entry& e) { return e.id == id; });
  if (it == v.end()) return;
  // The entry leaves the list before the frame is destroyed, since destructors of the routine's
  // locals may call back into the scheduler.
  Handle h = it->handle;
  v.erase(it);
  if (h) h.destroy();
}

// Resumes one routine; ends it when it finishes, fails, or was stopped meanwhile.
void Resume(uint64_t id) {
  Entry* e = FindEntry(id);
  if (e == nullptr) return;
  Component* owner = e->owner.Get();
  if (owner == nullptr) {
    Erase(id);
    return;
  }
  Handle h = e->handle;
  e->running = true;
  // A routine can start another, which resumes nested inside this one, so the outer id is restored
  // afterwards.
  const uint64_t previous = Sch().current;
  Sch().current = id;
  h.resume();
  Sch().current = previous;
  e = FindEntry(id);  // entries may have moved
  if (e == nullptr) return;
  e->running = false;
  // The promise stored the exception instead of letting it escape resume(), so it has to be read
  // before Erase frees the promise.
  if (h.promise().error) {
    LogCallbackException("routine", owner, h.promise().error);
    Erase(id);
    return;
  }
  if (h.done() || e->stopRequested) Erase(id);
}

}  // namespace

namespace routine_detail {
// until is an absolute time: WaitSeconds{0.5f} at 10.0 stores 10.5.
void Suspend(Handle h, Wait wait, double until, uint64_t other) {
  Entry* e = FindEntry(h.promise().id);
  if (e == nullptr) return;
  e->wait = wait;
  e->until = until;
  e->awaited = other;
  e->suspendedFrame = Time::FrameCount();
}
double ScaledNow() { return Time::TimeSinceStart(); }
double RealNow() { return Time::RealtimeSinceStartup(); }
}  // namespace routine_detail

bool RoutineHandle::IsRunning() const { return id_ != 0 && FindEntry(id_) != nullptr; }

void RoutineHandle::await_suspend(Handle h) const {
  routine_detail::Suspend(h, routine_detail::Wait::Routine, 0, id_);
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  Handle h = routine.Release();
  if (!h) return RoutineHandle();
  if (!owner.IsActiveAndEnabled()) {
    // Like the usual engine: a routine cannot start on an inactive object.
    h.destroy();
    return RoutineHandle();
  }
  Scheduler& s = Sch();
  Entry e;
  e.id = s.nextId++;
  e.handle = h;
  e.owner.Reset(&owner);
  e.ownerRaw = &owner;
  // Must be set before the first Resume, because Suspend finds the entry through the promise's id.
  h.promise().id = e.id;
  s.entries.push_back(e);
  const uint64_t id = e.id;
  Resume(id);
  // Already stale if the routine ended before its first wait.
  return RoutineHandle(id);
}

void Routines::Stop(uint64_t id) {
  Entry* e = FindEntry(id);
  if (e == nullptr) return;
  if (e->running) {
    e->stopRequested = true;  // destroyed when it next suspends
    return;
  }
  Erase(id);
}

void Routines::StopAllOf(const Component& owner) {
  // Ids are gathered first because Stop erases from the vector being walked.
  std::vector<uint64_t> ids;
  for (const auto& e : Sch().entries) {
    if (e.ownerRaw == &owner) ids.push_back(e.id);
  }
  for (uint64_t id : ids) Stop(id);
}

void Routines::RunFramePhase() {
  const int64_t frame = Time::FrameCount();
  // Resume passes until nothing more is ready: a routine awaiting another resumes in the frame
  // the awaited one ends.
  for (int pass = 0; pass < 16; ++pass) {
    // If A awaits B and B awaits C, C ends in pass one, B in pass two and A in pass three. A chain
    // longer than 16 passes goes on in the next frame.
    std::vector<uint64_t> ready;
    for (const auto& e : Sch().entries) {
      if (e.running) continue;
      bool go = false;
      switch (e.wait) {
        case routine_detail::Wait::NextFrame: go = e.suspendedFrame < frame; break;
        case routine_detail::Wait::ScaledUntil: go = e.suspendedFrame < frame && Time::TimeSinceStart() >= e.until; break;
        case routine_detail::Wait::RealUntil:
          go = e.suspendedFrame < frame && Time::RealtimeSinceStartup() >= e.until;
          break;
        case routine_detail::Wait::Routine: go = FindEntry(e.awaited) == nullptr; break;
        case routine_detail::Wait::EndOfFrame: go = false; break;
      }
      if (go) ready.push_back(e.id);
    }
    if (ready.empty()) return;
    for (uint64_t id : ready) {
      // Clears the old wait first, so a routine that suspends without calling Suspend waits for
      // the next frame instead of being ready again in the next pass.
      if (Entry* e = FindEntry(id)) e->wait = routine_detail::Wait::NextFrame, e->suspendedFrame = frame;
      Resume(id);
    }
  }
}

void Routines::RunEndOfFramePhase() {
  // Collected once, so a routine that awaits EndOfFrame again waits for the next frame's end.
  std::vector<uint64_t> ready;
  for (const auto& e : Sch().entries) {
    if (!e.running && e.wait == routine_detail::Wait::EndOfFrame) ready.push_back(e.id);
  }
  for (uint64_t id : ready) {
    if (Entry* e = FindEntry(id)) e->wait = routine_detail::Wait::NextFrame, e->suspendedFrame = Time::FrameCount();
    Resume(id);
  }
}

size_t Routines::Count() { return Sch().entries.size(); }

void Routines::Reset() {
  // Moved out first, so destructors run by destroy() see an empty scheduler.
  auto entries = std::move(Sch().entries);
  Sch() = Scheduler();
  for (auto& e : entries) {
    if (e.handle) e.handle.destroy();
  }
}

}  // namespace engine
