// Maps lengths to materials: a rail's gap to its rail material, and the stick's length to the
// current stick skin's material set. Owned by InGameEntitiesSystem for the run, which creates it
// and calls Initialize with its settings; rails reach it through Active().
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MaterialAsset.h"
#include "framework/Events/Event.h"
#include "gameplay/Rails/StickMaterials.h"

namespace vantry::Game::Gameplay {

class PlayerStickAndRailMaterialProvider {
 public:
  using MaterialRef = engine::AssetRef<engine::MaterialAsset>;

  struct Settings {
    std::vector<int> stickColorTransitionUpperLengths;  // ascending, at least one
    std::vector<int> railColorTransitionUpperLengths;   // ascending, at least one
    std::vector<MaterialRef> railMaterialsOrdered;      // at least one per rail step
    std::vector<MaterialRef> railHeightBasedShaderMaterialsOrdered;  // at least one per rail step
    MaterialRef grayRailMat;
    MaterialRef redRailMat;
    MaterialRef yellowStickMat;

    const std::vector<int>& StickColorTransitionUpperLengths() const { return stickColorTransitionUpperLengths; }
    const std::vector<int>& RailColorTransitionUpperLengths() const { return railColorTransitionUpperLengths; }
    const std::vector<MaterialRef>& RailMaterialsOrdered() const { return railMaterialsOrdered; }
    const std::vector<MaterialRef>& RailHeightBasedShaderMaterialsOrdered() const {
      return railHeightBasedShaderMaterialsOrdered;
    }
    const MaterialRef& GrayRailMat() const { return grayRailMat; }
    const MaterialRef& RedRailMat() const { return redRailMat; }
    const MaterialRef& YellowStickMat() const { return yellowStickMat; }

    template <class F>
    static void Describe(F& f) {
      f.Field("stickColorTransitionUpperLengths", &Settings::stickColorTransitionUpperLengths);
      f.Field("railColorTransitionUpperLengths", &Settings::railColorTransitionUpperLengths);
      f.Field("railMaterialsOrdered", &Settings::railMaterialsOrdered);
      f.Field("railHeightBasedShaderMaterialsOrdered", &Settings::railHeightBasedShaderMaterialsOrdered);
      f.Field("grayRailMat", &Settings::grayRailMat);
      f.Field("redRailMat", &Settings::redRailMat);
      f.Field("yellowStickMat", &Settings::yellowStickMat);
    }
  };

  // Raised by ChangeStickSkin with the new skin's texture repeat distance.
  static inline Commons::Events::Event<float> OnStickSkinChanged;

  PlayerStickAndRailMaterialProvider() = default;
  PlayerStickAndRailMaterialProvider(const PlayerStickAndRailMaterialProvider&) = delete;
  PlayerStickAndRailMaterialProvider& operator=(const PlayerStickAndRailMaterialProvider&) = delete;
  ~PlayerStickAndRailMaterialProvider();

  // Keeps the settings and becomes Active(). Throws std::invalid_argument naming the field when a
  // threshold list is empty or not ascending, or a rail material list is shorter than the rail
  // thresholds or holds an empty entry.
  void Initialize(const Settings& settings);

  // A stick skin was applied: its material sets (one per stick-length step) and the distance one
  // texture repeat covers. Throws std::invalid_argument, changing nothing, when the skin has no
  // material set (skin assets call ValidateStickSkin when they load).
  void ChangeStickSkin(std::vector<Data::StickMaterials> stickMaterialsOrdered, float textureRepeatDistance,
                       const std::string& skinName = "stick skin");
  static void ValidateStickSkin(const std::vector<Data::StickMaterials>& stickMaterialsOrdered,
                                const std::string& skinName);

  // The current skin's material set for a stick of this length; hasStickMatsChanged is true when
  // it differs from the last answer (or a new skin came since).
  const Data::StickMaterials& GetStickSkinMaterialsFromLength(bool& hasStickMatsChanged, float length);
  // The rail material for a gap; null before Initialize.
  std::shared_ptr<engine::Material> GetRailMaterialFromLength(float length) const;

  std::shared_ptr<engine::Material> GrayRailMat() const;
  std::shared_ptr<engine::Material> RedRailMat() const;
  std::shared_ptr<engine::Material> YellowStickMat() const;
  float SkinTextureRepeatDistance() const { return skinTextureRepeatDistance; }

  // The initialised provider of the run, or nullptr.
  static PlayerStickAndRailMaterialProvider* Active() { return active; }
  // Whether the A/B switch "railHeightBasedShaderEnabled" is on (false before the A/B start).
  static bool RailHeightBasedShaderEnabled();

 private:
  Settings settings;
  std::vector<Data::StickMaterials> stickMaterialsOrdered{Data::StickMaterials{}};
  float skinTextureRepeatDistance = 0;
  int currentStickColorIndex = -1;
  bool hasStickMatsArrayChanged = false;
  bool stickSkinInitialized = false;
  static inline PlayerStickAndRailMaterialProvider* active = nullptr;
};

}  // namespace vantry::Game::Gameplay
