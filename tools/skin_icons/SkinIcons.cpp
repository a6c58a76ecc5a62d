// skin_icons: renders every store product's skin to its icon, assets/sprites/store/icons/<Name>.png
// (the catalogue's icon paths), so an icon always shows what the skin puts on the rider or stick.
//   skin_icons [--registry settings/<SkinDataHolder>] [--looks tools/riggen/looks.json]
//              [--out FOLDER] [--size N] [--only NAME]... [--sheet FILE.png]
// The skins come from the skin registry when one is named (the skin assets the game equips), else
// from the rig generator's looks. A rider skin is the figure (templates/RiderFigure) with its body
// material and the parts at each hardpoint, outfits re-bound to the rig; a stick skin is a short
// stick in its first material with its middle ornament and a pair of wing pieces. Each is drawn
// twice, on black and on white, to recover a transparent background. Needs a display (xvfb-run).
// --sheet also writes every icon side by side on grey, for looking at them all at once.
// Exit codes: 0 done, 1 a skin failed to render, 2 bad command line or no display.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/DirectionalLightComponent.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSettings.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "PalomirBuildInfo.h"
#include "store/SkinSystem/Controllers/SkinnedMeshBoneCache.h"
#include "store/SkinSystem/Data/HumanoidSkinData.h"
#include "store/SkinSystem/Data/SkinDataHolder.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/StickSkinData.h"

namespace {

namespace fs = std::filesystem;

// Filled by ReadLooks or ReadRegistry and consumed by BuildRider, so the drawing code does not
// depend on where a skin came from. The outer index of parts is a position in kHardpoints:
// parts[0] hangs on the body, parts[1] on the head, parts[2] on the back.
struct RiderLook {
  std::string name;
  std::string bodyMaterial;                      // materials/... ; empty keeps the figure's
  std::vector<std::vector<std::string>> parts;  // authored paths per hardpoint (Body, Head, Back)
};
// The stick counterpart of RiderLook, consumed by BuildStick. An empty wing or ornament path means
// that piece is left out, and an empty wingMaterial leaves the wing pieces with the materials they
// came with.
struct StickLook {
  std::string name;
  std::string stickMaterial, wingMaterial;  // first length step
  std::string wing, ornament;               // authored paths, may be empty
};

// Paths from the figure's root, matched by position to RiderLook::parts. The order must stay as it
// is: BuildRider treats index 0 as the body, whose parts need their bones re-bound.
const char* const kHardpoints[] = {"Rig/BodyHardpoint", "Rig/Hips/Spine/Chest/Neck/Head/HeadHardpoint",
                                   "Rig/Hips/Spine/Chest/BackHardpoint"};

// Authored paths are converted to the form Resources::Instantiate takes, with the same SkinTools
// helper the skin system provides, so both sources of looks can keep their paths as written.
std::string ResourcePath(const std::string& authored) {
  return vantry::Commons::Skins::Tools::SkinTools::ConvertToResourcePathFormat(authored);
}

// Appends one look for each entry, in file order. The at() lookups make every key mandatory, and a
// stick needs at least one stick material and one wing material; a missing one throws, which main
// turns into exit code 2.
void ReadLooks(const fs::path& file, std::vector<RiderLook>& riders, std::vector<StickLook>& sticks) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const engine::Json doc = engine::Json::parse(in);
  for (const auto& r : doc.at("riders")) {
    RiderLook look{r.at("name"), r.at("principalMaterial"), {}};
    for (const auto& hp : r.at("hardpoints")) look.parts.push_back(hp.get<std::vector<std::string>>());
    riders.push_back(look);
  }
  for (const auto& s : doc.at("sticks"))
    sticks.push_back({s.at("name"), s.at("stickMaterials").at(0), s.at("wingMaterials").at(0), s.at("wingResourcePath"),
                      s.at("midAttachmentResourcePath")});
}

// Fills the same two lists as ReadLooks, but from skin assets. The concrete type of each entry
// decides the list, and an entry that is neither a humanoid nor a stick skin is passed over.
void ReadRegistry(const std::string& path, std::vector<RiderLook>& riders, std::vector<StickLook>& sticks) {
  using namespace vantry::Commons::Skins::Data;
  const auto holder = engine::Assets::LoadSettings<SkinDataHolder>(path);
  for (const auto& entry : holder->Record()) {
    const SkinData* skin = entry.Get();
    if (skin == nullptr) continue;
    if (const auto* humanoid = dynamic_cast<const HumanoidSkinData*>(skin)) {
      // Only variant 0 is drawn, so a skin with several variants still gets a single icon.
      const HumanoidVariantData& variant = humanoid->GetDataForVariant(0);
      RiderLook look{skin->name, variant.principalMaterial.path, {}};
      for (const auto& hp : variant.AttachmentHardpoints()) look.parts.push_back(hp.ObjectTemplatePaths());
      riders.push_back(look);
    } else if (const auto* stick = dynamic_cast<const vantry::ProjectInitializer::Skins::StickSkinData*>(skin)) {
      StickLook look{skin->name, "", "", stick->WingResourcePath(), stick->MidAttachmentResourcePath()};
      // A stick without materials keeps both material paths empty; the check also guards front(),
      // which is undefined on an empty vector. The wing list gets the same check below.
      if (!stick->StickMaterialsOrdered().empty()) {
        const auto& first = stick->StickMaterialsOrdered().front();
        look.stickMaterial = first.StickMaterial().path;
        const auto& wings = first.GetWingMaterialArray().WingMaterials();
        if (!wings.empty()) look.wingMaterial = wings.front().path;
      }
      sticks.push_back(look);
    }
  }
}

// An empty path gives null. BuildRider and the wing step of BuildStick take that as "keep the
// present material".
std::shared_ptr<engine::Material> MaterialAt(const std::string& path) {
  if (path.empty()) return nullptr;
  return engine::Assets::LoadSettings<engine::MaterialAsset>(path)->Shared();
}

// Puts an attached piece exactly at its parent's origin, unrotated and at scale 1, replacing
// whatever local placement its template carried.
void ResetLocal(engine::GameObject& object) {
  auto& t = object.GetTransform();
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalScale(glm::vec3(1.0f));
}

// The camera, a key light and a soft fill: the same stage for every icon.
engine::CameraComponent* BuildStage() {
  engine::GameObject* camera = engine::GameObject::Create("IconCamera");
  camera->SetTag(engine::CameraComponent::kMainTag);
  auto* cam = camera->AddComponent<engine::CameraComponent>();
  cam->fieldOfView = 30.0f;
  engine::GameObject* light = engine::GameObject::Create("IconLight");
  light->GetTransform().SetLocalRotation(engine::Euler({40.0f, -30.0f, 0.0f}));
  light->AddComponent<engine::DirectionalLightComponent>()->intensity = 1.05f;
  auto* settings = engine::GameObject::Create("IconSettings")->AddComponent<engine::RenderSettings>();
  settings->ambientColor = glm::vec3(0.55f, 0.55f, 0.6f);
  // Fog and sky must stay off: Shoot reads coverage from how much a pixel changes with the
  // background colour, so a sky behind the figure would count as part of it.
  settings->fog = false;
  settings->sky = false;
  return cam;
}

// Turns the camera first, then steps back from the target along its own viewing direction, so the
// target stays centred whatever the angles. With yaw 180, pitch 0 and distance 5 the view runs
// along -z and the camera stands at target + (0, 0, 5).
void Aim(engine::CameraComponent& cam, glm::vec3 target, float yawDegrees, float pitchDegrees, float distance) {
  const glm::quat look = engine::Euler({pitchDegrees, yawDegrees, 0.0f});
  cam.GetTransform().SetPositionAndRotation(target - engine::Rotate(look, glm::vec3(0, 0, 1)) * distance, look);
}

// Assembles the figure in the current scene, so BuildStage and the engine reset must come before
// it. A part or bone that cannot be found throws, and the render step in main counts that skin as
// failed.
engine::GameObject* BuildRider(const RiderLook& look) {
  engine::GameObject* figure = engine::InstantiateTemplate("RiderFigure");
  engine::Transform* rig = figure->GetTransform().Find("Rig");
  auto* body = rig->Find("Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
  if (auto material = MaterialAt(look.bodyMaterial)) body->SetSharedMaterial(material);
  // Both bounds matter: a look may list fewer hardpoints than the table, and entries beyond the
  // table are ignored.
  for (size_t h = 0; h < look.parts.size() && h < std::size(kHardpoints); ++h) {
    engine::GameObject& hardpoint = figure->GetTransform().Find(kHardpoints[h])->Owner();
    for (const std::string& authored : look.parts[h]) {
      engine::GameObject* part = engine::Resources::Instantiate(ResourcePath(authored), &hardpoint);
      if (part == nullptr) throw std::runtime_error(look.name + ": no part " + authored);
      ResetLocal(*part);
      // Head and back parts simply follow their hardpoint. Body parts are skinned outfits that
      // must deform with the rig, so they alone go on to the bone binding.
      if (h != 0) continue;
      auto* cache = part->GetComponent<vantry::Commons::Skins::SkinnedMeshBoneCache>();
      if (cache == nullptr || cache->SkinnedMeshRenderer() == nullptr)
        throw std::runtime_error(look.name + ": body part " + authored + " has no bone cache");
      // Skin weights refer to bones by index, so this list must keep the order of BoneNames().
      // Each name is looked up among the figure's own body bones, and one missing name throws,
      // since skipping it would shift all later indices.
      std::vector<engine::Ref<engine::GameObject>> bones;
      for (const std::string& name : cache->BoneNames()) {
        engine::Transform* bone = nullptr;
        for (const auto& b : body->Bones())
          if (b && b->Name() == name) bone = &b->GetTransform();
        if (bone == nullptr) throw std::runtime_error(look.name + ": the rig has no bone " + name);
        bones.emplace_back(&bone->Owner());
      }
      // The outfit now takes its bones and root bone from the figure, so it follows the arm pose
      // set below.
      cache->SkinnedMeshRenderer()->SetBones(std::move(bones));
      cache->SkinnedMeshRenderer()->SetRootBone(body->RootBone());
    }
  }
  // A cheerful pose: the arms spread a little from holding the stick.
  rig->Find("Hips/Spine/Chest/UpperArmL")->SetLocalRotation(engine::Euler({0, 0, 12}));
  rig->Find("Hips/Spine/Chest/UpperArmR")->SetLocalRotation(engine::Euler({0, 0, -12}));
  return figure;
}

// Builds everything under one root with the stick lying along the root's x axis; the root's 32
// degree tilt then carries stick, ornament and wings together.
engine::GameObject* BuildStick(const StickLook& look) {
  engine::GameObject* root = engine::GameObject::Create("StickIcon");
  root->GetTransform().SetLocalRotation(engine::Euler({0, 0, 32}));
  constexpr float kLength = 2.6f;
  engine::GameObject* mesh = engine::GameObject::CreateChild(*root, "Stick");
  // Turns the capsule's y axis onto the root's x axis, the axis along which the wings are placed.
  mesh->GetTransform().SetLocalRotation(engine::Euler({0, 0, 90}));
  auto* filter = mesh->AddComponent<engine::MeshFilter>();
  filter->shape = engine::MeshShape::Capsule;
  filter->radius = 0.1f;
  filter->height = kLength;
  filter->Rebuild();
  auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(MaterialAt(look.stickMaterial));
  // Fits the texture to the length: over v from 0 to 1 the coordinate v * 2.6 - 1.3 runs from -1.3
  // to 1.3, one repeat per unit of length, with the middle of the stick at 0. Changing kLength
  // adjusts both values.
  if (engine::Material* own = renderer->GetMaterial()) {
    own->mainTextureScale.y = kLength;
    own->mainTextureOffset.y = -0.5f * kLength;
  }
  if (!look.ornament.empty()) {
    engine::GameObject* ornament = engine::Resources::Instantiate(ResourcePath(look.ornament), root);
    if (ornament == nullptr) throw std::runtime_error(look.name + ": no ornament " + look.ornament);
    ResetLocal(*ornament);
  }
  if (!look.wing.empty()) {
    for (float side : {1.0f, -1.0f}) {
      engine::GameObject* wing = engine::Resources::Instantiate(ResourcePath(look.wing), root);
      if (wing == nullptr) throw std::runtime_error(look.name + ": no wing piece " + look.wing);
      // With kLength 2.6 the wings sit at x = 0.85 and x = -0.85, 0.45 in from each end. The
      // negative x scale below mirrors the second piece, so one template serves both sides.
      wing->GetTransform().SetLocalPosition({(0.5f * kLength - 0.45f) * side, 0.0f, 0.0f});
      wing->GetTransform().SetLocalRotation(engine::Euler({-75.0f, 0, 0}));
      wing->GetTransform().SetLocalScale({0.8f * side, 0.8f, 0.8f});
      if (auto material = MaterialAt(look.wingMaterial)) {
        // Walks the wing's whole hierarchy with an explicit stack, because its mesh renderers may
        // sit on any descendant.
        std::vector<engine::GameObject*> pending{wing};
        while (!pending.empty()) {
          engine::GameObject* o = pending.back();
          pending.pop_back();
          if (auto* r = o->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(material);
          for (const auto& child : o->Children()) pending.push_back(child.get());
        }
      }
    }
  }
  return root;
}

// Renders the scene on black and on white and recovers colour and coverage.
engine::Texture Shoot(engine::GlRenderBackend& backend, engine::CameraComponent& cam, int size) {
  engine::DrawList list;
  engine::Texture shots[2];
  // Pass 0 clears to black and pass 1 to white. Nothing else may change between them, and each
  // image is read back before the next render replaces it.
  for (int i = 0; i < 2; ++i) {
    cam.backgroundColor = glm::vec4(glm::vec3(static_cast<float>(i)), 1.0f);
    engine::SceneRenderer::Fill(list, 1.0f);
    backend.Render(list, size, size);
    shots[i] = backend.ReadPixels();
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::u8vec4 b = shots[0].Pixel(x, y), w = shots[1].Pixel(x, y);
      // On black a pixel is alpha * colour; on white it gains (1 - alpha) * 255. The average gain
      // over three channels therefore gives alpha: 100 on black and 151 on white in each channel
      // is a gain of 51, so alpha is 0.8.
      const float alpha = 1.0f - std::clamp((static_cast<float>(w.r) - b.r + w.g - b.g + w.b - b.b) / (3.0f * 255.0f), 0.0f, 1.0f);
      uint8_t* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Dividing by alpha undoes the darkening by the black background: 100 / 0.8 = 125. Nearly
        // empty pixels, at about one step of 255 or less, become black instead of dividing by
        // almost zero.
        const float value = alpha > 0.004f ? static_cast<float>(b[c]) / alpha : 0.0f;
        // The clamp is needed because alpha is averaged over the channels, so a single channel can
        // come out above 255.
        out[c] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
      }
      out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return engine::Texture(size, size, std::move(pixels));
}

// Returns the exit code, so main can report and leave in one statement.
int Usage(const std::string& error) {
  std::fprintf(stderr,
               "skin_icons: %s\nusage: skin_icons [--registry settings/<SkinDataHolder>] [--looks FILE] [--out FOLDER] "
               "[--size N] [--only NAME]...\n",
               error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string registry;
  fs::path looks = fs::path(PALOMIR_ASSETS_DIR) / ".." / "tools" / "riggen" / "looks.json";
  fs::path out = fs::path(PALOMIR_ASSETS_DIR) / "sprites" / "store" / "icons";
  int size = 256;
  std::set<std::string> only;
  fs::path sheet;
  // Every option takes a value, so arguments are consumed in pairs, and a last argument without a
  // partner is an error.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--registry") registry = value;
    else if (arg == "--looks") looks = value;
    else if (arg == "--out") out = value;
    else if (arg == "--size") size = std::atoi(value.c_str());
    else if (arg == "--only") only.insert(value);
    else if (arg == "--sheet") sheet = value;
    else return Usage("unknown option " + arg);
  }
  // atoi gives 0 for text that is not a number, so this range check rejects that too.
  if (size < 16 || size > 1024) return Usage("--size must be 16..1024");

  // The root is set before any look is read, as ReadRegistry loads through Assets. Looks are read
  // before the window opens, so bad input is reported even without a display.
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  std::vector<RiderLook> riders;
  std::vector<StickLook> sticks;
  try {
    if (!registry.empty()) ReadRegistry(registry, riders, sticks);
    else ReadLooks(looks, riders, sticks);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skin_icons: %s\n", e.what());
    return 2;
  }

  engine::WindowOptions options;
  options.width = options.height = size;
  options.hidden = true;
  options.resizable = false;
  std::unique_ptr<engine::Window> window;
  try {
    window = std::make_unique<engine::Window>(options);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "skin_icons: %s\n", e.what());
    return 2;
  }
  // Created after the window, whose GL context it draws with, and destroyed before it because
  // locals are destroyed in reverse order.
  engine::GlRenderBackend backend;
  engine::CameraComponent::SetScreenSize({size, size});
  fs::create_directories(out);

  int failures = 0;
  std::vector<engine::Texture> shots;
  // Draws one skin from start to finish. Exceptions are caught here, so a broken skin adds to
  // failures while the rest still get their icons.
  const auto render = [&](const std::string& name, auto build, auto aim) {
    if (!only.empty() && !only.count(name)) return;
    try {
      // Clears the previous skin's objects, which would otherwise appear in this icon. The stage
      // and the screen size are therefore set up again each time.
      engine::ResetEngineForTests();
      engine::Resources::ClearCache();
      engine::CameraComponent* cam = BuildStage();
      engine::CameraComponent::SetScreenSize({size, size});
      build();
      aim(*cam);
      engine::Texture icon = Shoot(backend, *cam, size);
      icon.WritePng(out / (name + ".png"));
      shots.push_back(std::move(icon));
      std::printf("%s\n", (out / (name + ".png")).string().c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "skin_icons: %s: %s\n", name.c_str(), e.what());
      ++failures;
    }
  };
  for (const RiderLook& look : riders)
    render(look.name, [&] { BuildRider(look); }, [](engine::CameraComponent& cam) { Aim(cam, {0, 1.3f, 0}, 200.0f, 8.0f, 5.1f); });
  for (const StickLook& look : sticks)
    render(look.name, [&] { BuildStick(look); }, [](engine::CameraComponent& cam) { Aim(cam, {0, 0.05f, 0}, 180.0f, 12.0f, 6.4f); });
  engine::ResetEngineForTests();
  if (!sheet.empty() && !shots.empty()) {
    // Rounds the row count up: 8 icons give (8 + 6) / 7 = 2 rows. Only icons that rendered are in
    // shots, so a failed skin leaves no gap.
    const int columns = 7, rows = static_cast<int>((shots.size() + columns - 1) / columns);
    engine::Texture all = engine::Texture::Solid(columns * size, rows * size, glm::vec4(0.45f, 0.5f, 0.6f, 1.0f));
    for (size_t i = 0; i < shots.size(); ++i) {
      const int ox = static_cast<int>(i % columns) * size, oy = static_cast<int>(i / columns) * size;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          // Blends the icon over the grey by its alpha. Shoot stores colours already divided by
          // alpha, so they are multiplied by it here.
          const glm::u8vec4 p = shots[i].Pixel(x, y), bg = all.Pixel(ox + x, oy + y);
          const float a = p.a / 255.0f;
          all.SetPixel(ox + x, oy + y, glm::u8vec4(glm::vec3(p) * a + glm::vec3(bg) * (1.0f - a), 255));
        }
    }
    all.WritePng(sheet);
  }
  return failures ? 1 : 0;
}
