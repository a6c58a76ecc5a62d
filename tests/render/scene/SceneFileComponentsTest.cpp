// Render components as scene files set them up: materials, meshes, lights, settings, texts.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Fields.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/WorldText.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "PalomirBuildInfo.h"

namespace {

using engine::GameObject;

// Each test writes its asset files first and then loads the scene "S", since loading is what reads
// them.
class SceneFileComponentsTest : public testing_support::EngineFixture {
 protected:
  // A scene "S" with one object holding the given components (a JSON array's contents).
  void WriteScene(const std::string& components) {
    // The text goes into the array unchanged, so it has to be valid JSON, with commas between
    // several components.
    WriteAsset("scenes/S.json", R"({"objects": [{"id": 1, "name": "Thing", "components": [)" + components + "]}]}");
  }
  // Copies a font from the real assets into the test's own asset root. copy_file throws if the
  // target already exists, so a test can copy each font just once.
  void CopyFont(const char* name) {
    std::filesystem::create_directories(root_ / "fonts");
    std::filesystem::copy_file(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts" / name, root_ / "fonts" / name);
  }
  // Returns the message of a LoadError, or an empty string when the load succeeds, so a check that
  // looks for text in it then fails. Other exception types pass through and fail the test.
  std::string LoadError() {
    try {
      engine::SceneManager::LoadNow("S");
    } catch (const engine::LoadError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneFileComponentsTest, RenderersNamingOneMaterialFileShareOneMaterial) {
  WriteAsset("materials/Red.json", R"({"shader": "Palomir/Unlit", "color": [1, 0, 0, 1],
      "properties": [{"name": "_EmissionColor", "value": [0.5, 0.5, 0.5, 1]}], "blend": "Transparent"})");
  WriteAsset("scenes/S.json", R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "engine.render.MeshRenderer", "fields": {"material": "materials/Red"}}]},
      {"id": 2, "name": "B", "components": [{"type": "engine.render.MeshRenderer", "fields": {"material": "materials/Red"}}]}]})");
  engine::SceneManager::LoadNow("S");
  auto* a = GameObject::Find("A")->GetComponent<engine::MeshRenderer>();
  auto* b = GameObject::Find("B")->GetComponent<engine::MeshRenderer>();
  // Guards the next check, as two null materials would also compare equal.
  ASSERT_NE(a->SharedMaterial(), nullptr);
  // Compares the materials' identity, not their contents: a change to the shared material shows on
  // both renderers.
  EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
  const engine::Material& m = *a->SharedMaterial();
  EXPECT_EQ(m.GetShader().Kind(), engine::ShaderKind::Unlit);
  EXPECT_EQ(m.Color(), glm::vec4(1, 0, 0, 1));
  // The property written by name in the file is read back through its ShaderProperty constant.
  EXPECT_EQ(m.GetColor(engine::ShaderProperty::EmissionColor), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m.blend, engine::BlendMode::Transparent);
}

struct BadFile {
  const char* name;
  const char* material;  // assets/materials/M.json
  const char* expected;  // part of the load error
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }


// Writes one broken material per case and loads a scene whose renderer uses it.
class BadMaterialFile : public SceneFileComponentsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMaterialFile, IsALoadErrorNamingTheFileAndField) {
  WriteAsset("materials/M.json", GetParam().material);
  WriteScene(R"({"type": "engine.render.MeshRenderer", "fields": {"material": "materials/M"}})");
  const std::string error = LoadError();
  // The fault lies in the material, so the message must name that file and not just the scene that
  // refers to it.
  EXPECT_NE(error.find("assets/materials/M.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each case breaks one thing. The expected texts are fragments, enough to find the place:
// "properties[0]" includes the index of the bad entry, and "sprites/none.png" shows the extension
// being added to the name in the file.
INSTANTIATE_TEST_SUITE_P(
    Materials, BadMaterialFile,
    ::testing::Values(BadFile{"UnknownShader", R"({"shader": "Palomir/Glass"})", "unknown shader \"Palomir/Glass\""},
                      BadFile{"ShaderNotAName", R"({"shader": 3})", "shader"},
                      BadFile{"MissingTexture", R"({"texture": "sprites/none"})", "sprites/none.png"},
                      BadFile{"TextureOutsideAssets", R"({"texture": "../secret"})", "texture"},
                      BadFile{"EmptyPropertyName", R"({"properties": [{"name": "", "value": [1, 1, 1, 1]}]})", "properties[0]"},
                      BadFile{"UnknownBlend", R"({"blend": "Glow"})", "unknown value \"Glow\""},
                      BadFile{"UnknownField", R"({"colour": [1, 1, 1, 1]})", "colour"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileComponentsTest, AMeshFilterBuildsItsShapeFromTheFields) {
  // A straight tube along z from 0 to 10 with radius 0.2, so its bounds are 10 long in z and reach
  // 0.2 in x.
  WriteScene(R"({"type": "engine.render.MeshFilter", "fields": {"shape": "Tube", "radius": 0.2, "path": [[0, 0, 0], [0, 0, 10]]}})");
  engine::SceneManager::LoadNow("S");
  const auto& mesh = GameObject::Find("Thing")->GetComponent<engine::MeshFilter>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_NEAR(mesh->BoundsMax().z - mesh->BoundsMin().z, 10.0f, 1e-4f);
  EXPECT_NEAR(mesh->BoundsMax().x, 0.2f, 1e-4f);
}

TEST_F(SceneFileComponentsTest, AShapeTheGeneratorsRefuseLogsAnErrorAndDrawsNothing) {
  fakes::LogCapture log;
  // A single path point leaves the tube without any length to build.
  WriteScene(R"({"type": "engine.render.MeshFilter", "fields": {"shape": "Tube", "path": [[1, 1, 1]]}})");
  // Unlike a bad material file, this does not stop the load: the scene loads, the mesh stays null
  // and the error goes to the log.
  engine::SceneManager::LoadNow("S");
  EXPECT_EQ(GameObject::Find("Thing")->GetComponent<engine::MeshFilter>()->GetMesh(), nullptr);
  ASSERT_FALSE(log.Lines().empty());
  // The message names the object, which is how the faulty component can be found in a scene.
  EXPECT_NE(log.Lines().back().text.find("'Thing'"), std::string::npos) << log.Lines().back().text;
}

TEST_F(SceneFileComponentsTest, AWorldTextLoadsTheFontItNames) {
  // The font has to be in the asset root before the scene loads, because the component looks it up
  // there by name, without the extension.
  CopyFont("DejaVuSans-Bold.ttf");
  WriteScene(R"({"type": "engine.render.WorldText", "fields": {"text": "+25", "font": "fonts/DejaVuSans-Bold", "offset": [0, 1, 0]}})");
  engine::SceneManager::LoadNow("S");
  const auto* text = GameObject::Find("Thing")->GetComponent<engine::WorldText>();
  EXPECT_EQ(text->Text(), "+25");
  EXPECT_NE(text->Style().font, nullptr);
  // The scene gives the object no position, so the anchor equals the offset alone.
  EXPECT_EQ(text->Anchor(), glm::vec3(0, 1, 0));
}

TEST_F(SceneFileComponentsTest, AFontNameThatIsMissingOrAPathIsALoadError) {
  // The first name is well formed but has no file; the second tries to step out of the assets
  // folder.
  for (const char* font : {"fonts/NoSuchFont", "../fonts/DejaVuSans"}) {
    WriteScene(std::string(R"({"type": "engine.render.WorldText", "fields": {"font": ")") + font + "\"}}");
    const std::string error = LoadError();
    EXPECT_NE(error.find("font"), std::string::npos) << error;
    // The font is named directly in the scene, so here the error points to the scene file.
    EXPECT_NE(error.find("assets/scenes/S.json"), std::string::npos) << error;
  }
}

}  // namespace
