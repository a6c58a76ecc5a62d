/*
 * Runs the SDK's creation and start steps in that order and turns its finished signal into this
 * service's report. Init registers the listener before either step, so a result delivered during
 * them is still heard. The result is kept in a static, so it outlasts the service.
 */
#include "framework/Support/TambrelAdapterSystem.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace vantry::Game::Support {

ENGINE_REGISTER_TYPE(TambrelAdapterSystem, "vantry.Game.Support.TambrelAdapterSystem");

std::optional<TambrelAdapterSystem::TambrelInitResultRecord> TambrelAdapterSystem::TambrelInitResult;

// Covers a service destroyed before the SDK has reported: the listener captures this and must not
// outlive it.
TambrelAdapterSystem::~TambrelAdapterSystem() {
  if (listenerToken != 0) engine::PublisherSdk::RemoveListener(listenerToken);
}

void TambrelAdapterSystem::Init(std::function<void(ISystem*)> done) {
  onDone = std::move(done);
  listenerToken = engine::PublisherSdk::AddInitFinishedListener(
      [this](const engine::SdkInitResult& result) { OnTambrelInitFinished(result); });
  tambrelBehaviour.Reset(engine::FindFirstObjectOfType<engine::PublisherSdkComponent>());
  if (auto* behaviour = tambrelBehaviour.Get()) {
    behaviour->RunCreationInit();
    behaviour->RunStartInit();
  } else {
    // Without the SDK's component in the loaded scenes the SDK still has to start: the start-up
    // tail waits for its result.
    engine::PublisherSdk::RunCreationInit();
    engine::PublisherSdk::RunStartInit();
  }
}

void TambrelAdapterSystem::OnTambrelInitFinished(const engine::SdkInitResult& result) {
  if (listenerToken != 0) {
    engine::PublisherSdk::RemoveListener(listenerToken);
    listenerToken = 0;
  }
  // Stored before the report, so code run by the callback can already read it.
  TambrelInitResult = result;
  if (onDone) onDone(this);
}

}  // namespace vantry::Game::Support
