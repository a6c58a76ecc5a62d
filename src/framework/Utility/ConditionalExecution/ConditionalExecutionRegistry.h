// Actions waiting for a condition: each executor's criteria are tested once per frame (Update)
// or once per physics step (PhysicsStep) until true; then its action runs once and it is dropped.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace vantry::Commons::Utility::ConditionalExecution {

class ConditionalExecutionRegistry {
 public:
  enum class KindType : int { PhysicsStep = 0, Update = 1 };

  class ConditionalExecutor {
   public:
    ConditionalExecutor(std::function<void()> onDone, std::function<bool()> criteria, KindType kind)
        : onDone(std::move(onDone)), criteria(std::move(criteria)), kind(kind) {}
    const std::function<void()>& OnDone() const { return onDone; }
    const std::function<bool()>& Criteria() const { return criteria; }
    KindType Kind() const { return kind; }
    // Never runs; dropped at its list's next check.
    void Kill() {
      onDone = nullptr;
      criteria = nullptr;
    }

   private:
    friend class ConditionalExecutionRegistry;
    std::function<void()> onDone;
    std::function<bool()> criteria;
    KindType kind;
  };
  using ExecutorPtr = std::shared_ptr<ConditionalExecutor>;

  ConditionalExecutionRegistry();

  // std::out_of_range for a kind other than PhysicsStep or Update. The same executor may be
  // scheduled twice (and then runs from both entries' checks until its first success clears it).
  void Schedule(const ExecutorPtr& exec);
  // Removes the first occurrence; std::out_of_range for a bad kind, and std::invalid_argument
  // "Unable to cancel, Conditional executor is not scheduled to begin with." when absent.
  void Cancel(const ExecutorPtr& exec);
  // Test the Update / PhysicsStep list, from the last executor to the first. Criteria and actions
  // may schedule and cancel executors (ones scheduled during a check wait for the next), run a
  // check of either list, and Clear the registry (the check stops there).
  void UpdateFrame();
  void UpdateFixFrame();
  // Kills and drops everything; the registry is not used afterwards.
  void Clear();

  size_t Count(KindType kind) const;

 private:
  std::vector<ExecutorPtr>* ListOf(KindType kind);
  void Check(const std::unique_ptr<std::vector<ExecutorPtr>>& owner);

  std::unique_ptr<std::vector<ExecutorPtr>> fixedExec;
  std::unique_ptr<std::vector<ExecutorPtr>> updateExec;
  std::vector<ExecutorPtr> spare;  // the buffer a check copies its list into, kept between checks
};

}  // namespace vantry::Commons::Utility::ConditionalExecution
