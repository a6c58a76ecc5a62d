#include "framework/Utility/ConditionalExecution/ConditionalExecutionRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace vantry::Commons::Utility::ConditionalExecution {

ConditionalExecutionRegistry::ConditionalExecutionRegistry()
    : fixedExec(std::make_unique<std::vector<ExecutorPtr>>()), updateExec(std::make_unique<std::vector<ExecutorPtr>>()) {}

std::vector<ConditionalExecutionRegistry::ExecutorPtr>* ConditionalExecutionRegistry::ListOf(KindType kind) {
  switch (kind) {
    case KindType::PhysicsStep:
      return fixedExec.get();
    case KindType::Update:
      return updateExec.get();
  }
  throw std::out_of_range("kind: " + std::to_string(static_cast<int>(kind)) + " is neither PhysicsStep nor Update");
}

void ConditionalExecutionRegistry::Schedule(const ExecutorPtr& exec) {
  if (!exec) throw std::invalid_argument("no conditional executor to schedule");
  std::vector<ExecutorPtr>* list = ListOf(exec->kind);
  if (list != nullptr) list->push_back(exec);
}

void ConditionalExecutionRegistry::Cancel(const ExecutorPtr& exec) {
  if (!exec) throw std::invalid_argument("no conditional executor to cancel");
  std::vector<ExecutorPtr>* list = ListOf(exec->kind);
  const auto it = list != nullptr ? std::find(list->begin(), list->end(), exec) : std::vector<ExecutorPtr>::iterator{};
  if (list == nullptr || it == list->end()) {
    throw std::invalid_argument("Unable to cancel, Conditional executor is not scheduled to begin with.");
  }
  list->erase(it);
}

void ConditionalExecutionRegistry::UpdateFrame() { Check(updateExec); }

void ConditionalExecutionRegistry::UpdateFixFrame() { Check(fixedExec); }

void ConditionalExecutionRegistry::Check(const std::unique_ptr<std::vector<ExecutorPtr>>& owner) {
  if (!owner || owner->empty()) return;
  // The check covers the executors present when it began; callbacks may change the list, and
  // may run a check themselves (of either list), which then takes a buffer of its own: the spare
  // one is borrowed for the duration and handed back, so checks allocate only when nested.
  std::vector<ExecutorPtr> snapshot = std::move(spare);
  spare.clear();
  snapshot.assign(owner->begin(), owner->end());
  // Criteria and actions may Clear the registry, which drops the list: the check ends there.
  const auto remove = [&owner](const ExecutorPtr& exec) {
    if (const auto it = std::find(owner->begin(), owner->end(), exec); it != owner->end()) owner->erase(it);
  };
  for (size_t i = snapshot.size(); i-- > 0 && owner;) {
    const ExecutorPtr exec = std::move(snapshot[i]);
    if (std::find(owner->begin(), owner->end(), exec) == owner->end()) continue;  // cancelled meanwhile
    if (!exec->criteria) {
      remove(exec);
      continue;
    }
    if (!exec->criteria() || !owner) continue;
    std::function<void()> done = std::move(exec->onDone);
    exec->onDone = nullptr;
    exec->criteria = nullptr;
    remove(exec);
    if (done) done();
  }
  snapshot.clear();
  if (snapshot.capacity() > spare.capacity()) spare = std::move(snapshot);
}

void ConditionalExecutionRegistry::Clear() {
  for (auto* list : {fixedExec.get(), updateExec.get()}) {
    if (list == nullptr) continue;
    while (!list->empty()) {
      list->back()->Kill();
      list->pop_back();
    }
  }
  fixedExec.reset();
  updateExec.reset();
}

size_t ConditionalExecutionRegistry::Count(KindType kind) const {
  const auto& list = kind == KindType::PhysicsStep ? fixedExec : updateExec;
  return list ? list->size() : 0;
}

}  // namespace vantry::Commons::Utility::ConditionalExecution
