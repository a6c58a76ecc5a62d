#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"

using engine::Material;
using engine::MaterialPropertyBlock;
using engine::ShaderProperty;

namespace {
const glm::vec4 kRed(1, 0, 0, 1), kWhite(1, 1, 1, 1), kBlue(0, 0, 1, 1);
}

TEST(ShaderProperty, GameNamesHaveFixedIdsAndNewNamesGetStableOnes) {
  EXPECT_EQ(ShaderProperty::Id("_Color"), ShaderProperty::Color);
  EXPECT_EQ(ShaderProperty::Id("_EmissionColor"), ShaderProperty::EmissionColor);
  EXPECT_EQ(ShaderProperty::Id("_HeightMin"), ShaderProperty::HeightMin);
  EXPECT_EQ(ShaderProperty::Id("_HeightMax"), ShaderProperty::HeightMax);
  EXPECT_EQ(ShaderProperty::Id("_Outline"), ShaderProperty::Outline);
  const int id = ShaderProperty::Id("_SomethingNew");
  EXPECT_EQ(ShaderProperty::Id("_SomethingNew"), id);
  EXPECT_NE(id, ShaderProperty::Id("_SomethingElse"));
  EXPECT_EQ(ShaderProperty::Name(id), "_SomethingNew");
}

TEST(Shader, FindsBuiltInsByNameAndNothingForAnUnknownName) {
  ASSERT_NE(engine::Shader::Find("Palomir/Lit"), nullptr);
  EXPECT_EQ(engine::Shader::Find("Palomir/HeightGradient")->Kind(), engine::ShaderKind::HeightGradient);
  EXPECT_EQ(engine::Shader::Find("Palomir/lit"), nullptr);
  EXPECT_EQ(engine::Shader::Find(""), nullptr);
}

TEST(Material, StartsWithItsShadersDefaultsAndKeepsValuesAcrossAShaderChange) {
  Material m(engine::Shader::Get(engine::ShaderKind::Lit));
  EXPECT_EQ(m.Color(), kWhite);
  EXPECT_TRUE(m.HasProperty(ShaderProperty::EmissionColor));
  EXPECT_FALSE(m.HasProperty(ShaderProperty::Outline));
  m.SetColor(kRed);
  m.SetShader(engine::Shader::Get(engine::ShaderKind::LitOutline));
  EXPECT_EQ(m.Color(), kRed);
  EXPECT_TRUE(m.HasProperty(ShaderProperty::Outline));
  EXPECT_EQ(m.GetFloat(ShaderProperty::Outline), 0.0f);
}

TEST(MaterialPropertyBlock, OverridesOnlyThePropertiesItHolds) {
  Material m(engine::Shader::Get(engine::ShaderKind::HeightGradient));
  m.SetColor(kBlue);
  m.SetFloat(ShaderProperty::HeightMax, 9.0f);
  MaterialPropertyBlock block;
  block.SetColor(ShaderProperty::Color, kRed);
  block.SetFloat(ShaderProperty::HeightMin, -2.0f);
  EXPECT_EQ(m.Effective(ShaderProperty::Color, &block), kRed);
  EXPECT_EQ(m.Effective(ShaderProperty::HeightMin, &block).x, -2.0f);
  EXPECT_EQ(m.Effective(ShaderProperty::HeightMax, &block).x, 9.0f);
  EXPECT_EQ(m.Effective(ShaderProperty::Color, nullptr), kBlue);
  // The material itself is untouched, and a rewrite replaces the block's value in place.
  EXPECT_EQ(m.Color(), kBlue);
  block.SetColor(ShaderProperty::Color, kWhite);
  EXPECT_EQ(block.Entries().size(), 2u);
  EXPECT_EQ(block.GetColor(ShaderProperty::Color), kWhite);
  block.Clear();
  EXPECT_EQ(m.Effective(ShaderProperty::Color, &block), kBlue);
}

TEST(MaterialSlot, SharedChangesReachEveryRendererUntilOneTakesItsOwnInstance) {
  auto shared = std::make_shared<Material>(engine::Shader::Get(engine::ShaderKind::Lit), "Scenery");
  engine::MaterialSlot a(shared), b(shared);
  shared->SetColor(kRed);
  EXPECT_EQ(a.Current()->Color(), kRed);
  EXPECT_EQ(b.Current()->Color(), kRed);

  Material* own = a.Instance();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(a.Instance(), own) << "the instance is made once";
  EXPECT_EQ(own->Name(), "Scenery (Instance)");
  own->SetColor(kBlue);
  own->mainTextureScale = {1, 6};
  EXPECT_EQ(shared->Color(), kRed);
  EXPECT_EQ(shared->mainTextureScale, glm::vec2(1, 1));
  EXPECT_EQ(b.Current()->Color(), kRed);
  shared->SetColor(kWhite);
  EXPECT_EQ(a.Current()->Color(), kBlue) << "the instance no longer follows the shared material";

  a.SetShared(shared);
  EXPECT_FALSE(a.HasInstance());
  EXPECT_EQ(a.Current()->Color(), kWhite);
  engine::MaterialSlot empty;
  EXPECT_EQ(empty.Instance(), nullptr);
  EXPECT_EQ(empty.Current(), nullptr);
}
