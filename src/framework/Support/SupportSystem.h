// Starts the outside services listed in its settings (publisher SDK, app-tracking consent, stubs)
// in dependency order, and raises OnInitializationCompleted once every essential one has reported.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/Data/ISystemParameters.h"
#include "framework/Events/Event.h"

namespace vantry::Commons::Support {

class SupportSystem {
 public:
  // A support service, created by its full type name.
  class ISystem {
   public:
    virtual ~ISystem() = default;
    virtual std::string Name() const = 0;
    // Starts the service; it calls onDone(itself) when ready, possibly inside Init.
    virtual void Init(std::function<void(ISystem*)> onDone) = 0;
  };

  static std::unique_ptr<SupportSystem> Create(Data::ISystemParameters* parameters);

  // Builds and starts the services; called once, when the screens are ready.
  void Initialize();
  // The service if it has reported back; nullptr if it has not been started yet; throws
  // "[SupportSystem] There is no system registered as <name>" for one started and not reported.
  ISystem* GetSystem(const std::string& name) const;

  // Raised once, when every essential service has reported back.
  Events::Event<> OnInitializationCompleted;

 private:
  explicit SupportSystem(class SupportSystemParameters* parameters) : parameters(parameters) {}
  void SetSystemInitializationResult(ISystem* service);
  void StartService(const std::string& name);
  void CheckCompletion();

  SupportSystemParameters* parameters;
  // name -> names still waited for, in record order.
  std::vector<std::pair<std::string, std::vector<std::string>>> dependecyMap;
  std::set<std::string> essentialSystems;
  std::map<std::string, ISystem*> initializedResources;
  std::map<std::string, ISystem*> uninitializedResources;
  std::vector<std::unique_ptr<ISystem>> owned;
  bool completionRaised = false;
};

// One editor-set entry of the support settings.
struct SystemEntry {
  std::string TypeName;
  bool IsEssentialToLaunch = false;
  std::vector<std::string> Dependencies;

  template <class F>
  static void Describe(F& f) {
    f.Field("TypeName", &SystemEntry::TypeName);
    f.Field("IsEssentialToLaunch", &SystemEntry::IsEssentialToLaunch);
    f.Field("Dependencies", &SystemEntry::Dependencies);
  }
};

class SupportSystemParameters : public Data::ISystemParameters {
 public:
  std::vector<SystemEntry> Record;

  template <class F>
  static void Describe(F& f) {
    f.Field("Record", &SupportSystemParameters::Record);
  }
};

}  // namespace vantry::Commons::Support
