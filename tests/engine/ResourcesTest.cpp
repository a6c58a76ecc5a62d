// Templates loaded by resource path from assets/Resources.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"

namespace {

class ResourcesTest : public testing_support::EngineFixture {};

TEST_F(ResourcesTest, InstantiatesUnderAParentAsAuthoredAndReadsTheFileOnce) {
  // Knot is the root and Loop names it as parent, so the instance has one child.
  WriteAsset("Resources/Skins/Stick/Knot.json",
             R"({"objects": [{"id": 1, "name": "Knot", "position": [1, 2, 3]}, {"id": 2, "name": "Loop", "parent": 1}]})");
  engine::GameObject* parent = engine::GameObject::Create("StickMid");
  engine::GameObject* made = engine::Resources::Instantiate("Skins/Stick/Knot", parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Knot");
  EXPECT_EQ(made->Parent(), parent);
  // The authored position is taken as local to the given parent.
  EXPECT_EQ(made->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(made->Children().size(), 1u);

  const auto first = engine::Resources::LoadTemplate("Skins/Stick/Knot");
  // With the file gone, the next load can succeed only from the template already in memory, and
  // must return the same one.
  std::filesystem::remove(root_ / "Resources/Skins/Stick/Knot.json");
  EXPECT_EQ(engine::Resources::LoadTemplate("Skins/Stick/Knot"), first);
}

TEST_F(ResourcesTest, AMissingFileIsNoneAndABadPathOrFileAnError) {
  // A missing template is an ordinary answer, null, while a bad path or bad content throws.
  EXPECT_EQ(engine::Resources::LoadTemplate("Skins/Nothing"), nullptr);
  EXPECT_EQ(engine::Resources::Instantiate("Skins/Nothing"), nullptr);
  WriteAsset("Resources/Empty.json", R"({"objects": []})");
  WriteAsset("Resources/Garbled.json", "{]");
  // This file really exists, one level above Resources, so the refusals below are due to the path
  // and not to a missing file.
  WriteAsset("Secret.json", R"({"objects": [{"id": 1, "name": "X"}]})");
  for (const char* path : {"/etc/passwd", "../Secret", "Skins/../../Secret", "", "Empty", "Garbled"}) {
    EXPECT_THROW(engine::Resources::LoadTemplate(path), engine::LoadError) << path;
  }
}

}  // namespace
