/*
 * Lends part instances by path and takes them back for reuse. GetResource takes the front of the
 * path's idle queue; when nothing waits there, CreateNewFrom builds an instance from the cached
 * template and queues it first. Recycle recognises an instance through recycleMap and puts it at
 * the back of its queue. For a live instance, the idle flag in recycleMap must agree with its
 * presence in a queue, so both change together.
 */
#include "store/SkinSystem/ResourcePool/SkinResourcePool.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/MeshRenderer.h"
#include "store/SkinSystem/Interfaces/IMultiRendererBearer.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/SkinSystem/ResourcePool/SkinRenderers.h"

namespace vantry::Commons::Skins {

SkinResourcePool::SkinResourcePool() {
  // Kept across scene loads: idle parts must outlive every level.
  poolRoot.Reset(engine::GameObject::Create(kPoolRootName, &engine::SceneManager::KeptScene()));
}

SkinResourcePool::~SkinResourcePool() = default;

size_t SkinResourcePool::IdleCount(const std::string& path) const {
  auto it = resourcePool.find(path);
  return it == resourcePool.end() ? 0 : it->second.size();
}

const engine::ResourceTemplate* SkinResourcePool::TemplateFor(const std::string& path) {
  if (auto it = templates.find(path); it != templates.end()) return it->second.get();
  std::shared_ptr<const engine::ResourceTemplate> loaded;
  try {
    // Only this call uses the converted path; the maps and warnings keep the authored one.
    loaded = engine::Resources::LoadTemplate(Tools::SkinTools::ConvertToResourcePathFormat(path));
    if (!loaded) engine::Log::Warning("[SkinResourcePool] no part template at '" + path + "'; the part is left out");
  } catch (const std::exception& error) {
    engine::Log::Warning("[SkinResourcePool] part template '" + path + "' does not load: " + error.what() +
                         "; the part is left out");
  }
  templates[path] = loaded;
  return loaded.get();
}

bool SkinResourcePool::CreateNewFrom(const std::string& path) {
  const engine::ResourceTemplate* part = TemplateFor(path);
  if (part == nullptr) return false;
  engine::GameObject* made = nullptr;
  try {
    made = part->Instantiate(poolRoot.Get());
  } catch (const std::exception& error) {
    engine::Log::Warning("[SkinResourcePool] part template '" + path + "' does not build: " + error.what() +
                         "; the part is left out");
    // The template loaded but cannot be built, so null replaces it and later requests stop at
    // TemplateFor without another attempt. The part pointer must not be used after this, since the
    // template may be freed.
    templates[path] = nullptr;
    return false;
  }
  made->SetActive(false);
  Instance instance;
  instance.object.Reset(made);
  instance.renderer.Reset(FirstSkinRenderer(*made));
  instance.bearer = made->GetComponent<IMultiRendererBearer>();
  // The renderer and bearer are remembered here so that Recycle can refill a queue entry without
  // searching the object again.
  recycleMap[made->InstanceId()] = Made{path, made->Generation(), instance.renderer, instance.bearer, true};
  resourcePool[path].push_back(instance);
  return true;
}

SkinResource SkinResourcePool::GetResource(const std::string& path, IMultiRendererBearer*& bearer) {
  bearer = nullptr;
  // The reference stays good while CreateNewFrom pushes to the same queue, because std::map does
  // not move its elements.
  std::deque<Instance>& queue = resourcePool[path];
  // On an empty queue the first pass makes an instance and the second finds it and leaves the
  // loop. If none can be made, the caller gets an empty resource and a null bearer.
  while (true) {
    while (!queue.empty() && !queue.front().object) queue.pop_front();  // destroyed while idle
    if (!queue.empty()) break;
    if (!CreateNewFrom(path)) return {};
  }
  // Copied, because pop_front destroys the queue's own entry.
  const Instance instance = queue.front();
  queue.pop_front();
  engine::GameObject* object = instance.object.Get();
  // If the flag stayed true, Recycle would take the lent part for one already returned and never
  // queue it again.
  if (auto it = recycleMap.find(object->InstanceId()); it != recycleMap.end()) it->second.idle = false;
  object->SetActive(true);
  bearer = instance.bearer;
  return {object, instance.renderer.Get()};
}

void SkinResourcePool::Recycle(engine::GameObject& child) {
  auto it = recycleMap.find(child.InstanceId());
  // The id alone is not enough: a different generation means the object is not the one recorded
  // under that id, so it is destroyed like one the pool never made.
  if (it == recycleMap.end() || it->second.generation != child.Generation()) {
    engine::Destroy(&child);
    return;
  }
  Made& made = it->second;
  if (made.idle) return;  // already back: queueing it twice would hand it out twice
  child.SetParent(poolRoot.Get(), false);
  child.SetActive(false);
  made.idle = true;
  Instance instance;
  instance.object.Reset(&child);
  // The handles come from the record made at creation, so the part returns with the same renderer
  // and bearer it was first lent with.
  instance.renderer = made.renderer;
  instance.bearer = made.bearer;
  resourcePool[made.path].push_back(instance);
}

}  // namespace vantry::Commons::Skins
