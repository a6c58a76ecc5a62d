// The support service that starts the publisher's SDK and reports back when the SDK has
// delivered its start-up result (consent, embargo, country).
#pragma once
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/services/PublisherSdk.h"
#include "framework/Support/SupportSystem.h"

namespace vantry::Game::Support {

class TambrelAdapterSystem : public engine::Reflected, public Commons::Support::SupportSystem::ISystem {
 public:
  // The SDK's start-up result record.
  using TambrelInitResultRecord = engine::SdkInitResult;

  ~TambrelAdapterSystem() override;
  std::string Name() const override { return "TambrelAdapter"; }
  void Init(std::function<void(ISystem*)> onDone) override;

  // The SDK's start-up result; none until the SDK has reported.
  static std::optional<TambrelInitResultRecord> TambrelInitResult;
  static void ResetForTests() { TambrelInitResult.reset(); }

 private:
  void OnTambrelInitFinished(const engine::SdkInitResult& result);

  engine::Ref<engine::PublisherSdkComponent> tambrelBehaviour;
  std::function<void(ISystem*)> onDone;
  int listenerToken = 0;
};

}  // namespace vantry::Game::Support
