/*
 * Builds services from a list of type names and starts each one when its dependencies have
 * reported. Initialize creates all the entries before starting any, then starts those that wait
 * for nothing; each report reaches SetSystemInitializationResult, which crosses the name off the
 * waiting lists and starts what has become free. Completion depends on the essential set alone, so
 * optional services may still be starting when it is raised.
 */
#include "framework/Support/SupportSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"

namespace vantry::Commons::Support {

ENGINE_REGISTER_TYPE(SupportSystemParameters, "vantry.Commons.Support.SupportSystemParameters");

std::unique_ptr<SupportSystem> SupportSystem::Create(Data::ISystemParameters* parameters) {
  // The cast gives null both for a null argument and for settings of another type, so both end in
  // the same exception.
  auto* typed = dynamic_cast<SupportSystemParameters*>(parameters);
  if (typed == nullptr) throw std::invalid_argument("Value cannot be null. (Parameter 'parameters')");
  return std::unique_ptr<SupportSystem>(new SupportSystem(typed));
}

void SupportSystem::Initialize() {
  for (const SystemEntry& entry : parameters->Record) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(entry.TypeName);
    if (info == nullptr || !info->create) throw std::runtime_error("Support system " + entry.TypeName + " is invalid");
    std::unique_ptr<engine::Reflected> made = info->create();
    auto* service = dynamic_cast<ISystem*>(made.get());
    if (service == nullptr) {
      throw std::runtime_error("Support system " + entry.TypeName + " must implement SupportSystem.ISystem interface");
    }
    // Ownership moves from the Reflected pointer to the ISystem pointer, which can delete the
    // object through its virtual destructor.
    made.release();
    owned.emplace_back(service);
    const std::string name = service->Name();
    for (const auto& [existing, deps] : dependecyMap) {
      if (existing == name) throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
    if (entry.IsEssentialToLaunch) essentialSystems.insert(name);
    uninitializedResources[name] = service;
    dependecyMap.emplace_back(name, entry.Dependencies);
  }
  // A snapshot of the starting points: a dependant started from inside an earlier service's report
  // must not be started again by this walk.
  std::vector<std::string> roots;
  for (const auto& [name, deps] : dependecyMap) {
    if (deps.empty()) roots.push_back(name);
  }
  // An empty Record ends here too, since it yields no roots.
  if (roots.empty()) throw std::runtime_error("[Support System] Cyclic dependency detected. There is no starting point!");
  for (const std::string& name : roots) StartService(name);
  // Needed when no entry is essential: reports check completion only when they shorten the
  // essential set.
  CheckCompletion();
}

void SupportSystem::StartService(const std::string& name) {
  auto it = uninitializedResources.find(name);
  if (it == uninitializedResources.end()) return;  // already started
  ISystem* service = it->second;
  // Erased before Init, because the service may report from inside it and re-enter this method; a
  // repeated start of the same name then finds nothing.
  uninitializedResources.erase(it);
  service->Init([this](ISystem* s) { SetSystemInitializationResult(s); });
}

void SupportSystem::SetSystemInitializationResult(ISystem* service) {
  const std::string name = service->Name();
  if (initializedResources.count(name) != 0) return;
  initializedResources[name] = service;
  // The last essential report raises completion before the services waiting on it are started.
  if (essentialSystems.erase(name) != 0) CheckCompletion();
  // Gathered first and started after the walk, since a start can re-enter this method and change
  // the lists. If B needs A, and C needs A and B, A's report frees B and leaves C waiting for B,
  // whose report then frees C.
  std::vector<std::string> ready;
  for (auto& [dependant, deps] : dependecyMap) {
    auto found = std::find(deps.begin(), deps.end(), name);
    if (found == deps.end()) continue;
    deps.erase(found);
    if (deps.empty()) ready.push_back(dependant);
  }
  for (const std::string& dependant : ready) StartService(dependant);
}

void SupportSystem::CheckCompletion() {
  if (!essentialSystems.empty() || completionRaised) return;
  completionRaised = true;
  OnInitializationCompleted.Raise();
}

SupportSystem::ISystem* SupportSystem::GetSystem(const std::string& name) const {
  if (auto it = initializedResources.find(name); it != initializedResources.end()) return it->second;
  if (uninitializedResources.count(name) != 0) return nullptr;
  throw std::runtime_error("[SupportSystem] There is no system registered as " + name);
}

}  // namespace vantry::Commons::Support
