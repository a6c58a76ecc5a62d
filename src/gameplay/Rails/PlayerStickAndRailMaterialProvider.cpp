/*
 * Checks the settings once, then picks a material by walking ascending upper limits until the
 * length fits under one; the last step also takes everything longer. Initialize has to come before
 * ChangeStickSkin, because it resets the skin to an empty placeholder set. Stick lookups change
 * state: they remember the step last returned and use up the new-skin flag, so callers of one
 * provider share a single change signal. Rail lookups keep no state and read the A/B switch each
 * time.
 */
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"

#include <stdexcept>

#include "gameplay/Rails/AbSwitch.h"

namespace vantry::Game::Gameplay {

namespace {

void RequireThresholds(const std::vector<int>& list, const char* field) {
  if (list.empty()) throw std::invalid_argument(std::string("material provider settings: '") + field + "' is empty");
  // Equal neighbours pass and only a drop is refused: {2, 2, 5} is accepted, {2, 5, 4} throws at
  // [2].
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i] < list[i - 1])
      throw std::invalid_argument(std::string("material provider settings: '") + field + "' is not ascending at [" +
                                  std::to_string(i) + "]");
}

void RequireMaterials(const std::vector<PlayerStickAndRailMaterialProvider::MaterialRef>& list, size_t needed,
                      const char* field) {
  if (list.size() < needed)
    throw std::invalid_argument(std::string("material provider settings: '") + field + "' has " +
                                std::to_string(list.size()) + " materials for " + std::to_string(needed) +
                                " rail steps");
  // Only the entries a rail step can select are checked; surplus materials are allowed and may be
  // empty.
  for (size_t i = 0; i < needed; ++i)
    if (!list[i])
      throw std::invalid_argument(std::string("material provider settings: '") + field + "[" + std::to_string(i) +
                                  "]' names no material");
}

std::shared_ptr<engine::Material> SharedOf(const PlayerStickAndRailMaterialProvider::MaterialRef& ref) {
  return ref ? ref->Shared() : nullptr;
}

}  // namespace

PlayerStickAndRailMaterialProvider::~PlayerStickAndRailMaterialProvider() {
  // A provider initialised later may already have taken over, and destroying the older one must
  // not clear it.
  if (active == this) active = nullptr;
}

void PlayerStickAndRailMaterialProvider::Initialize(const Settings& newSettings) {
  RequireThresholds(newSettings.stickColorTransitionUpperLengths, "stickColorTransitionUpperLengths");
  RequireThresholds(newSettings.railColorTransitionUpperLengths, "railColorTransitionUpperLengths");
  const size_t railSteps = newSettings.railColorTransitionUpperLengths.size();
  RequireMaterials(newSettings.railMaterialsOrdered, railSteps, "railMaterialsOrdered");
  RequireMaterials(newSettings.railHeightBasedShaderMaterialsOrdered, railSteps,
                   "railHeightBasedShaderMaterialsOrdered");
  // Nothing is stored until every check has passed, so a throw leaves the previous settings and
  // the active provider as they were.
  settings = newSettings;
  // One empty set keeps front() valid for lookups made before a skin arrives.
  stickMaterialsOrdered = {Data::StickMaterials{}};
  currentStickColorIndex = -1;
  hasStickMatsArrayChanged = false;
  stickSkinInitialized = false;
  skinTextureRepeatDistance = 0;
  active = this;
}

void PlayerStickAndRailMaterialProvider::ValidateStickSkin(const std::vector<Data::StickMaterials>& materials,
                                                           const std::string& skinName) {
  if (materials.empty())
    throw std::invalid_argument(skinName + ": 'stickMaterialsOrdered' is empty (a stick skin needs at least one set)");
  for (size_t i = 0; i < materials.size(); ++i)
    if (!materials[i].stickMaterial)
      throw std::invalid_argument(skinName + ": 'stickMaterialsOrdered[" + std::to_string(i) +
                                  "].stickMaterial' names no material");
}

void PlayerStickAndRailMaterialProvider::ChangeStickSkin(std::vector<Data::StickMaterials> materials,
                                                         float textureRepeatDistance, const std::string& skinName) {
  ValidateStickSkin(materials, skinName);
  stickMaterialsOrdered = std::move(materials);
  hasStickMatsArrayChanged = true;
  stickSkinInitialized = true;
  skinTextureRepeatDistance = textureRepeatDistance;
  // Raised last, so a subscriber that queries the provider already sees the new sets and repeat
  // distance.
  OnStickSkinChanged.Raise(textureRepeatDistance);
}

// The returned reference points into the current skin's list, so it must not be kept across
// ChangeStickSkin or Initialize, which replace that list.
const Data::StickMaterials& PlayerStickAndRailMaterialProvider::GetStickSkinMaterialsFromLength(
    bool& hasStickMatsChanged, float length) {
  hasStickMatsChanged = false;
  if (!stickSkinInitialized) return stickMaterialsOrdered.front();
  const std::vector<int>& uppers = settings.stickColorTransitionUpperLengths;
  // Starts at the last step, which stays chosen when the length reaches or exceeds every limit.
  // With limits {2, 4, 6}, length 2 gives step 1 because the comparison is strict, and length 9
  // gives step 2.
  int step = static_cast<int>(uppers.size()) - 1;
  for (size_t i = 0; i < uppers.size(); ++i)
    if (length < static_cast<float>(uppers[i])) {
      step = static_cast<int>(i);
      break;
    }
  // A skin may have fewer sets than there are steps; its last set then serves the remaining ones.
  // Step 2 with two sets gives index 1.
  const int index = std::min(step, static_cast<int>(stickMaterialsOrdered.size()) - 1);
  // A new skin can land on the same index with different materials, so the flag reports a change
  // that the index alone would miss.
  if (hasStickMatsArrayChanged || index != currentStickColorIndex) {
    hasStickMatsChanged = true;
    hasStickMatsArrayChanged = false;
  }
  currentStickColorIndex = index;
  return stickMaterialsOrdered[index];
}

std::shared_ptr<engine::Material> PlayerStickAndRailMaterialProvider::GetRailMaterialFromLength(float length) const {
  const std::vector<MaterialRef>& list = RailHeightBasedShaderEnabled() ? settings.railHeightBasedShaderMaterialsOrdered
                                                                         : settings.railMaterialsOrdered;
  const std::vector<int>& uppers = settings.railColorTransitionUpperLengths;
  // Covers the time before Initialize, when both lists are empty, and keeps the indexing below in
  // range.
  if (uppers.empty() || list.size() < uppers.size()) return nullptr;
  // Limits are inclusive here, unlike the stick's: with {2, 4, 6} a gap of exactly 2 takes
  // material 0.
  for (size_t i = 0; i < uppers.size(); ++i)
    if (length <= static_cast<float>(uppers[i])) return SharedOf(list[i]);
  return SharedOf(list[uppers.size() - 1]);
}

std::shared_ptr<engine::Material> PlayerStickAndRailMaterialProvider::GrayRailMat() const {
  return SharedOf(settings.grayRailMat);
}
std::shared_ptr<engine::Material> PlayerStickAndRailMaterialProvider::RedRailMat() const {
  return SharedOf(settings.redRailMat);
}
std::shared_ptr<engine::Material> PlayerStickAndRailMaterialProvider::YellowStickMat() const {
  return SharedOf(settings.yellowStickMat);
}

bool PlayerStickAndRailMaterialProvider::RailHeightBasedShaderEnabled() {
  return AbSwitch("railHeightBasedShaderEnabled", false);
}

}  // namespace vantry::Game::Gameplay
