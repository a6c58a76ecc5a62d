// The framework's base of the rider, a component on the rider template's root. Current() makes the
// one rider of the run from the template named under data id 10002; the level cycle moves it into
// each level scene and back to "Main". Its two static events report the level's outcome.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Events/Event.h"
#include "framework/Player/IPlayerEntity.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vantry::Commons::Player {

class PlayerEntity : public engine::Component, public IPlayerEntity {
 public:
  static constexpr const char* DefaultResourceName = "PlayerDefault";
  static constexpr const char* MainSceneName = "Main";

  // Raised by CompleteLevel / FailLevel after the entity has deactivated itself; the current level
  // object turns them into its delayed result.
  static inline Events::Event<> OnPlayerCompletedLevel;
  static inline Events::Event<> OnPlayerFailedLevel;

  // The current rider. On first use it reads the template name under data id 10002 (default
  // "PlayerDefault", stored), instantiates that template from the packaged templates, keeps its
  // IPlayerEntity and initialises it. A stored name that names no usable template is replaced by
  // "PlayerDefault" (stored) with a warning. Throws when not even the default template loads.
  static IPlayerEntity* Current();

  void Initialize() override;
  void PrepareForLevel(const glm::vec3& startingPosition, const glm::quat& startingRotation,
                       const std::string& levelSceneName) override;
  void StartLevel() override;
  void PrepareForLevelDestruction() override;
  virtual void CompleteLevel();
  virtual void FailLevel();
  virtual void Deactivate();
  virtual void PrepareForEntityDestruction();
  // Clears Current, then destroys the rider's object.
  void Destroy();

  bool IsActive() const { return active; }

  // Tests: forget the current rider and the events' handlers.
  static void ResetForTests();

 protected:
  bool active = false;
  engine::GameObject* go = nullptr;
  engine::Transform* myTransform = nullptr;

 private:
  static IPlayerEntity* Instantiate(const std::string& templateName);
  static inline engine::Ref<engine::Component> player;
};

}  // namespace vantry::Commons::Player
