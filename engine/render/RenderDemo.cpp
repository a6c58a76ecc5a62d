/*
 * Builds a fixed test scene once and submits it to a draw list frame by frame. The constructor
 * loads the assets and sets up meshes, materials and a running particle system; Fill then advances
 * the clock and the particles and adds the world items followed by the screen items. Positions on
 * screen come from LayoutFor and the view from CameraFor, both static and dependent only on the
 * frame size, so a check can compute the same values without a demo object. Fill does not clear
 * the list, so the caller must do that between frames.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

namespace {
// Centre line of one rail: 61 points, one unit apart along z, at a constant x. The height follows
// a sine, dipping to about -1.5 near z = 19 and rising to about 1.5 near z = 57.
std::vector<glm::vec3> RailPath(float x) {
  std::vector<glm::vec3> path;
  for (int i = 0; i <= 60; ++i) {
    const float z = static_cast<float>(i);
    path.emplace_back(x, -1.5f * std::sin(z / 12.0f), z);
  }
  return path;
}
}  // namespace

RenderDemo::Layout RenderDemo::LayoutFor(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  Layout l;
  l.title = {0.1f * w, 0.62f * h, 0.8f * w, 0.08f * h};
  l.bar = {0.1f * w, 0.3f * h, 0.8f * w, 0.04f * h};
  l.button = {0.3f * w, 0.12f * h, 0.4f * w, 0.08f * h};
  const float side = 0.12f * w;
  // Side and margins both derive from the width, so the image stays square with equal gaps at the
  // left and top. As y points up, the top gap is subtracted: at 1000 x 2000 the side is 120, x is
  // 40 and y is 2000 - 40 - 120 = 1840.
  l.image = {0.04f * w, h - 0.04f * w - side, side, side};
  return l;
}

Camera RenderDemo::CameraFor(int width, int height) {
  Camera c;
  c.position = {0.0f, 4.0f, -8.0f};
  c.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));  // pitch down
  c.fieldOfView = 60.0f;
  c.farClip = 200.0f;
  c.clear = CameraClear::Skybox;
  c.SetPixelSize(width, height);
  return c;
}

RenderDemo::RenderDemo(const std::filesystem::path& assets)
    : regular_(Font::Load(assets / "fonts" / "DejaVuSans.ttf")),
      bold_(Font::Load(assets / "fonts" / "DejaVuSans-Bold.ttf")),
      badge_(std::make_shared<Texture>(Texture::LoadPng(assets / "sprites" / "demo_badge.png"))),
      white_(std::make_shared<Texture>(Texture::Solid(4, 4, glm::vec4(1.0f)))),
      railLeft_(MeshFactory::Tube(RailPath(-1.5f), 0.2f, 12)),
      railRight_(MeshFactory::Tube(RailPath(1.5f), 0.2f, 12)),
      capsule_(MeshFactory::Capsule(0.4f, 1.6f)),
      ground_(MeshFactory::Box({40.0f, 0.5f, 120.0f})),
      railMaterial_(Shader::Get(ShaderKind::HeightGradient), "Rail"),
      riderMaterial_(Shader::Get(ShaderKind::LitOutline), "Rider"),
      groundMaterial_(Shader::Get(ShaderKind::Lit), "Ground"),
      skyMaterial_(Shader::Get(ShaderKind::Sky), "Sky"),
      sparkMaterial_(Shader::Get(ShaderKind::Particle), "Sparks") {
  railMaterial_.SetColor({0.95f, 0.9f, 0.95f, 1.0f});
  railMaterial_.SetColor(ShaderProperty::BottomColor, {0.45f, 0.3f, 0.7f, 1.0f});
  // The lowest centre line, -1.5, less the tube radius of 0.2 puts the gradient's start at the
  // underside of the dip.
  railTint_.SetFloat(ShaderProperty::HeightMin, -1.7f);
  railTint_.SetFloat(ShaderProperty::HeightMax, 0.2f);
  riderMaterial_.SetColor({1.0f, 0.55f, 0.1f, 1.0f});
  riderMaterial_.SetFloat(ShaderProperty::Outline, 30.0f);
  groundMaterial_.SetColor({0.25f, 0.6f, 0.35f, 1.0f});
  skyMaterial_.SetColor(ShaderProperty::TopColor, kSkyTop);
  skyMaterial_.SetColor(ShaderProperty::HorizonColor, kSkyHorizon);
  skyMaterial_.SetColor(ShaderProperty::GroundColor, kSkyGround);
  sparkMaterial_.blend = BlendMode::Additive;
  // A soft round dot for the billboards.
  const int dot = 32;
  std::vector<uint8_t> coverage(dot * dot);
  for (int y = 0; y < dot; ++y)
    for (int x = 0; x < dot; ++x) {
      // Distance from the dot's centre in units of its radius, sampled at pixel centres. Pixel
      // (16, 16) gives d = 0.044 and coverage 243; the corner (0, 0) gives d = 1.37, which the
      // clamp turns into 0 instead of a negative value.
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / (dot * 0.5f) - 1.0f);
      coverage[y * dot + x] = static_cast<uint8_t>(255.0f * glm::clamp(1.0f - d, 0.0f, 1.0f));
    }
  sparkMaterial_.mainTexture = std::make_shared<Texture>(Texture::FromCoverage(dot, dot, coverage));
  sparkMaterial_.SetColor({1.0f, 0.8f, 0.3f, 1.0f});

  ParticleSettings s;
  s.duration = 1.0f;
  s.rateOverTime = 40.0f;
  s.bursts = {{0.0f, 30}};
  s.startLifetime = 0.8f;
  s.startSpeed = 3.0f;
  s.startSize = 0.15f;
  s.gravityModifier = 0.5f;
  s.coneAngle = 35.0f;
  s.endAlphaMultiplier = 0.0f;
  // The assignment replaces the whole system, so position, rotation and Play have to follow it.
  sparks_ = ParticleSystem(s);
  sparks_.position = {0.0f, 1.2f, 6.0f};
  sparks_.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // emit upwards
  sparks_.Play();
}

void RenderDemo::Fill(DrawList& list, float dt, int width, int height) {
  time_ += dt;
  sparks_.Simulate(dt);

  list.camera = CameraFor(width, height);
  // The right-hand factor applies first: the light is pitched by 50 degrees, then turned about the
  // vertical axis.
  list.light.rotation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
  list.light.color = {1.0f, 0.95f, 0.85f};
  list.environment.ambientColor = {0.35f, 0.35f, 0.45f};
  list.environment.fog.enabled = true;
  list.environment.fog.mode = FogMode::Linear;
  list.environment.fog.color = kSkyHorizon;
  list.environment.fog.start = 15.0f;
  list.environment.fog.end = 70.0f;
  // The list keeps a plain pointer to this member, so the demo must outlive any rendering of the
  // list.
  list.environment.skybox = &skyMaterial_;

  list.AddMesh(ground_, groundMaterial_, glm::translate(glm::mat4(1.0f), {0.0f, -4.0f, 50.0f}));
  list.AddMesh(railLeft_, railMaterial_, glm::mat4(1.0f), &railTint_);
  list.AddMesh(railRight_, railMaterial_, glm::mat4(1.0f), &railTint_);
  // Swings between -0.2 and 0.2 about every 3.1 seconds. Rider and floating text both add it,
  // which keeps the text 1.4 units above the rider's origin.
  const float bob = 0.2f * std::sin(time_ * 2.0f);
  // Rotation applies before translation, so the capsule turns about its own origin and is then
  // moved into place.
  const glm::mat4 rider = glm::translate(glm::mat4(1.0f), {0.0f, 1.2f + bob, 4.0f}) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
  list.AddMesh(capsule_, riderMaterial_, rider);
  list.AddParticles(sparks_, sparkMaterial_);

  TextStyle floating;
  floating.font = bold_.get();
  floating.color = {1.0f, 1.0f, 1.0f, 1.0f};
  floating.shadow = true;
  list.AddWorldText("+25", {0.0f, 2.6f + bob, 4.0f}, 0.6f, floating);

  const Layout l = LayoutFor(width, height);
  list.AddSprite(l.image, Sprite::Whole(badge_));

  TextStyle title;
  title.font = bold_.get();
  // Font size follows the rectangle, so text scales with the frame: at a height of 1000 the title
  // box is 80 and the font 64.
  title.size = l.title.height * 0.8f;
  title.color = kTitleColor;
  title.align = TextAlign::Center;
  title.verticalAlign = TextVerticalAlign::Middle;
  title.shadow = true;
  title.shadowOffset = {3.0f, -3.0f};
  list.AddText("PALOMIR", l.title, title);

  list.AddSolidQuad(l.bar, kBarBackColor);
  // Same rectangle as the back quad, with the fill fraction doing the cut: on a frame 1000 wide
  // the bar runs from 100 to 900 and the filled part ends at 620.
  list.AddFilledSprite(l.bar, Sprite::Whole(white_), kBarColor, FillMethod::Horizontal, FillOrigin::Start, kBarFill);

  list.AddSolidQuad(l.button, {0.95f, 0.45f, 0.15f, 1.0f});
  TextStyle label;
  label.font = regular_.get();
  label.size = l.button.height * 0.5f;
  label.align = TextAlign::Center;
  label.verticalAlign = TextVerticalAlign::Middle;
  label.useGradient = true;
  // Equal left and right corners make the gradient purely vertical.
  label.topLeft = label.topRight = {1.0f, 1.0f, 1.0f, 1.0f};
  label.bottomLeft = label.bottomRight = {1.0f, 0.9f, 0.6f, 1.0f};
  list.AddText("PLAY", l.button, label);
}

}  // namespace engine
