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

void ConditionalExecutionRegistry::UpdateFrame() { Check(updateExec.get()); }

void ConditionalExecutionRegistry::UpdateFixFrame() { Check(fixedExec.get()); }

void ConditionalExecutionRegistry::Check(std::vector<ExecutorPtr>* list) {
  if (list == nullptr || list->empty()) return;
  // The check covers the executors present when it began; callbacks may change the list.
  checking.assign(list->begin(), list->end());
  for (size_t i = checking.size(); i-- > 0;) {
    const ExecutorPtr exec = std::move(checking[i]);
    const auto removeExec = [&] {
      if (const auto it = std::find(list->begin(), list->end(), exec); it != list->end()) list->erase(it);
    };
    if (std::find(list->begin(), list->end(), exec) == list->end()) continue;  // cancelled meanwhile
    if (!exec->criteria) {
      removeExec();
      continue;
    }
    if (!exec->criteria()) continue;
    std::function<void()> done = std::move(exec->onDone);
    exec->onDone = nullptr;
    exec->criteria = nullptr;
    removeExec();
    if (done) done();
  }
  checking.clear();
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
