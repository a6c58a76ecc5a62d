/*
 * Keeps one active skin for each product class and shows it on the changers of that class. Create
 * subscribes to the level events; Initialize must then supply the persistence before a skin can be
 * set. After a level is created, UpdateFrame asks changers to register, and Register gives each
 * the saved skin of its class. A later SetSkinTo saves the choice, raises OnCurrentSkinUpdated and
 * passes the skin on to the listed changers.
 */
#include "store/SkinSystem/Controllers/SkinSystem.h"

#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Levels/LevelEvents.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Skins::SkinSystem::Settings, "vantry.Commons.Skins.SkinSystem.Settings");

namespace vantry::Commons::Skins {

namespace {
// ChangersOf returns a reference, so a class without changers needs an empty list that outlives
// the call.
const std::vector<engine::Ref<SkinChangerBase>>& NoChangers() {
  static const std::vector<engine::Ref<SkinChangerBase>> none;
  return none;
}
}  // namespace

void SkinSystem::Settings::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  if (!skinData) {
    ctx.Push("skinData");
    ctx.Fail("names no skin registry");
  }
  // A registry without a path of its own has its errors reported under the settings file.
  skinData->Check(skinData.path.empty() ? file : engine::Assets::DisplayName(skinData.path));
  // The position is the class: entry 1 must name a skin of class 1. SetSkinTo saves under the
  // skin's own class, so a class 2 skin at entry 1 would replace the choice for class 2 and leave
  // class 1 without one.
  for (size_t i = 0; i < defaultActiveSkins.size(); ++i) {
    const std::string& name = defaultActiveSkins[i];
    const Data::SkinData* skin = nullptr;
    for (const auto& entry : skinData->Record())
      if (entry && Data::SkinDataHolder::NamesEqual(entry->Name(), name)) {
        skin = entry.Get();
        break;
      }
    ctx.Push("defaultActiveSkins[" + std::to_string(i) + "]");
    if (skin == nullptr) ctx.Fail("the registry holds no skin \"" + name + "\"");
    if (skin->Class() != static_cast<int>(i)) {
      ctx.Fail("\"" + name + "\" is a skin of class " + std::to_string(skin->Class()) + ", not " + std::to_string(i));
    }
    // Reached only by an entry that passed, as Fail throws; without the pop the next entry's path
    // would be nested in this one.
    ctx.Pop();
  }
}

std::shared_ptr<SkinSystemParameterHolder> SkinSystemParameterHolder::Load(const std::string& relative) {
  auto holder = engine::Assets::LoadSettings<SkinSystemParameterHolder>(relative);
  holder->settings.Check(engine::Assets::DisplayName(relative));
  return holder;
}

std::unique_ptr<SkinSystem> SkinSystem::Create(Commons::Data::ISystemParameters* parameters) {
  auto* typed = dynamic_cast<Settings*>(parameters);
  if (typed == nullptr) throw std::invalid_argument("SkinSystem needs SkinSystem.Settings (registry id 2001)");
  std::unique_ptr<SkinSystem> system(new SkinSystem());
  system->Setup(typed);
  IsInitialized = true;
  return system;
}

SkinSystem::~SkinSystem() {
  // The events are static and would go on calling a destroyed system, so whatever Setup subscribed
  // is undone here.
  if (!subscribed) return;
  Levels::LevelEvents::OnLevelCreated.Unsubscribe<&SkinSystem::OnLevelCreated>(this);
  Levels::LevelEvents::OnLevelDestroying.Unsubscribe<&SkinSystem::OnLevelDestroying>(this);
  SkinChangerBase::OnSkinChangerInitialization.Unsubscribe<&SkinSystem::OnManualSkinChangerInit>(this);
}

void SkinSystem::Setup(Settings* settings_) {
  changers.clear();
  // Only the pointer is kept, so the settings must outlive the system.
  settings = settings_;
  Levels::LevelEvents::OnLevelCreated.Subscribe<&SkinSystem::OnLevelCreated>(this);
  Levels::LevelEvents::OnLevelDestroying.Subscribe<&SkinSystem::OnLevelDestroying>(this);
  SkinChangerBase::OnSkinChangerInitialization.Subscribe<&SkinSystem::OnManualSkinChangerInit>(this);
  subscribed = true;
  pool = std::make_unique<SkinResourcePool>();
}

Data::SkinDataHolder& SkinSystem::Registry() const {
  if (settings == nullptr || !settings->skinData) throw std::logic_error("SkinSystem has no skin registry (Settings.skinData)");
  return *settings->skinData.Get();
}

// ActivateLastSkins looks names up in the registry and reads the persistence, so it has to come
// last.
void SkinSystem::Initialize(IQualityProvider* qualityProvider_, ISkinPersistance* persistence_) {
  scInitPhase = SkinChangerInitializationPhase::WaitingDestruction;
  Registry().Initialize();
  qualityProvider = qualityProvider_;
  persistence = persistence_;
  ActivateLastSkins();
}

void SkinSystem::ActivateLastSkins() {
  const std::vector<std::string>& defaults = settings->DefaultActiveSkins();
  std::vector<Commons::Data::Text> active = persistence->ActiveProducts();
  // A record of another length keeps what it has: entries beyond the defaults go, missing ones
  // come from the defaults.
  if (active.size() != defaults.size()) {
    active.resize(defaults.size());
    persistence->SetDefaultActiveProducts(active);
  }
  for (size_t i = 0; i < defaults.size(); ++i) {
    // A null text and an empty one both mean that nothing is saved. With three defaults and two
    // saved names, entry 2 arrives empty from the resize and takes its default.
    const std::string saved = active[i].value_or("");
    std::string name = saved.empty() ? defaults[i] : saved;
    // A skin renamed or removed since the file was written (or an edited file) must not stop the
    // start: the class goes back to its default.
    if (!Registry().SkinExist<Data::SkinData>(name)) {
      engine::Log::Warning("[SkinSystem] the saved skin \"" + name + "\" of class " + std::to_string(i) +
                           " is not in the registry; using \"" + defaults[i] + "\"");
      name = defaults[i];
    }
    SetSkinTo(name);
  }
}

void SkinSystem::SetSkinTo(const std::string& productId) {
  SetSkinTo(*Registry().GetSkinData<Data::SkinData>(productId));
}

// The choice is saved before the event is raised, so a listener that reads the active products
// finds the new skin.
void SkinSystem::SetSkinTo(const Data::SkinData& skin) {
  persistence->SetActiveProduct(skin.Name(), skin.Class());
  OnCurrentSkinUpdated.Raise();
  auto it = changers.find(skin.Class());
  // A class without changers is no error, as at the start before a level has registered its own;
  // the choice is saved and Register applies it later.
  if (it == changers.end()) return;
  const std::vector<engine::Ref<SkinChangerBase>> list = it->second;  // a changer may register meanwhile
  for (const engine::Ref<SkinChangerBase>& changer : list)
    if (SkinChangerBase* alive = changer.Get()) alive->SetTo(skin);
}

void SkinSystem::Register(SkinChangerBase& skinChanger) {
  const int productClass = skinChanger.Class();
  // A changer that registers while there is no persistence is only listed; ActivateLastSkins
  // reaches it through SetSkinTo if its class has a default.
  if (persistence != nullptr) {
    const std::vector<Commons::Data::Text> active = persistence->ActiveProducts();
    // A class outside the record gets no skin now, such as class 3 with three active products, but
    // it is still listed, so a later SetSkinTo reaches it.
    if (productClass >= 0 && static_cast<size_t>(productClass) < active.size()) {
      skinChanger.SetTo(*Registry().GetSkinData<Data::SkinData>(active[static_cast<size_t>(productClass)].value_or("")));
    }
  }
  changers[productClass].emplace_back(&skinChanger);
  if (qualityProvider != nullptr) skinChanger.SetQualityLevel(qualityProvider->CurrentQualityLevel());
}

SkinResource SkinSystem::GetSkinResource(const std::string& path, IMultiRendererBearer*& multiRenderer) {
  return pool->GetResource(path, multiRenderer);
}

void SkinSystem::Recycle(engine::GameObject& child) { pool->Recycle(child); }

// Covers the changers listed now; one that registers later gets the current level in Register.
void SkinSystem::SwitchToQuality(unsigned int level) {
  for (auto& [productClass, list] : changers)
    for (const engine::Ref<SkinChangerBase>& changer : list)
      if (SkinChangerBase* alive = changer.Get()) alive->SetQualityLevel(level);
}

const std::vector<engine::Ref<SkinChangerBase>>& SkinSystem::ChangersOf(int productClass) const {
  auto it = changers.find(productClass);
  return it == changers.end() ? NoChangers() : it->second;
}

void SkinSystem::UpdateFrame(float /*deltaTime*/) {
  // The first update after OnLevelCreated only sets the flag, the second sends the request, and
  // later ones find the phase Initialized and return. A changer enabled during that first frame is
  // therefore still in time.
  if (!hasPassedStart) {
    hasPassedStart = true;
    return;
  }
  if (scInitPhase != SkinChangerInitializationPhase::Pending) return;
  // Moved on before the request is raised, so a handler that leads back here cannot send it twice
  // for one level.
  scInitPhase = SkinChangerInitializationPhase::Initialized;
  SkinChangerBase::RequestSkinChangerInitialization(this);
}

void SkinSystem::OnLevelCreated(int /*levelIndex*/) {
  scInitPhase = SkinChangerInitializationPhase::Pending;
  hasPassedStart = false;
}

void SkinSystem::OnLevelDestroying(int /*levelIndex*/) {
  // Also calls off a request still pending when the level goes before its second update.
  scInitPhase = SkinChangerInitializationPhase::WaitingDestruction;
  // The changers belong to the level being destroyed, so the lists are emptied; the class keys
  // stay, and ChangersOf then returns an empty list.
  for (auto& [productClass, list] : changers) list.clear();
}

}  // namespace vantry::Commons::Skins
