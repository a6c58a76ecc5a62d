/*
 * Draws one frame of a DrawList with OpenGL: clear, optional sky, meshes, particles, then
 * interface, an order that matters because later passes paint over earlier ones. Meshes and
 * textures reach the GPU on first use: Upload and Bind find a copy by object address, refill it
 * when the revision differs and stamp it with frame_, which ReleaseUnused reads to drop stale
 * copies. Particles and interface share one path, where quads gather in vertices_ and batches_
 * until FlushSprites draws and clears them. The passes set their own GL state, and all of it needs
 * the context to be current.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

namespace {

// Fog terms shared by the mesh shader.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform float uExtrude;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 w = uModel * vec4(aPos, 1.0);
  w.xyz += n * uExtrude;
  vWorld = w.xyz;
  vNormal = n;
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// Fog is a visibility factor: linear fog from 10 to 50 at distance 20 gives (50 - 20) / 40 = 0.75,
// so a quarter of the fog colour is mixed in. An end at or before the start would divide by zero
// or run backwards, so it becomes a hard step at the start. Unlit surfaces skip light and emission
// but still get fog, and alpha is left alone by both. Back faces flip their normal so that
// two-sided meshes are lit from the visible side.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform int uKind;          // 0 lit, 1 unlit, 2 height gradient (lit)
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uTexST;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec2 uHeight;
uniform vec4 uBottomColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;       // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;    // start, end, density
uniform vec3 uFogColor;
float FogVisibility(float d) {
  if (uFogMode == 1) {
    if (uFogParams.y <= uFogParams.x) return d < uFogParams.x ? 1.0 : 0.0;
    return clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
  }
  if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
  if (uFogMode == 3) { float x = uFogParams.z * d; return clamp(exp(-x * x), 0.0, 1.0); }
  return 1.0;
}
void main() {
  vec4 c = uColor;
  if (uHasTex == 1) c *= texture(uTex, vUv * uTexST.xy + uTexST.zw);
  if (uKind == 2) {
    float t = clamp((vWorld.y - uHeight.x) / max(uHeight.y - uHeight.x, 1e-5), 0.0, 1.0);
    c.rgb = mix(uBottomColor.rgb, c.rgb, t);
  }
  vec3 rgb = c.rgb;
  if (uKind != 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    rgb = c.rgb * (uAmbient + uLightColor * ndl) + uEmission;
  }
  rgb = mix(uFogColor, rgb, FogVisibility(distance(vWorld, uCameraPos)));
  fragColor = vec4(rgb, c.a);
}
)";

// There is no model matrix: vertices arrive already in the space uViewProj expects, world units
// for particles and pixels for the interface.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A white texel leaves vColor unchanged, which lets plain rectangles use this program with the
// white texture.
constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Full-screen triangle; the colour follows SkyGradient::Evaluate.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel is unprojected at the far plane to get its view direction. The square root makes the
// colour change fastest near the horizon: a direction with y = 0.25 is already halfway (t = 0.5)
// to the top colour.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float t = sqrt(abs(dir.y));
  fragColor = dir.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uGround, t);
}
)";

// Throws with the driver's log when a shader or program did not build.
template <typename GetIv, typename GetLog>
void Check(unsigned object, GLenum status, GetIv getIv, GetLog getLog, const char* what) {
  GLint ok = 0;
  getIv(object, status, &ok);
  if (ok) return;
  // GL cuts a longer log to fit and still ends it with a null character.
  char log[2048] = {0};
  getLog(object, sizeof log, nullptr, log);
  throw std::runtime_error(std::string(what) + log);
}

unsigned Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  try {
    Check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "GL shader does not compile: ");
  } catch (...) {
    // The caller gets no handle when this throws, so the shader has to be deleted here.
    glDeleteShader(shader);
    throw;
  }
  return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL keeps an attached shader alive until its program goes, so deleting now just hands ownership
  // to the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  try {
    Check(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "GL program does not link: ");
  } catch (...) {
    glDeleteProgram(program);
    throw;
  }
  return program;
}

void SetBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Alpha has its own factors. Additive leaves the target's alpha as it was; Transparent
    // accumulates coverage, so alpha 0.5 over an opaque target gives 0.5 + 1 * 0.5 = 1 and the
    // target stays opaque.
    if (blend == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Serves both as the interval between sweeps and as the age limit, so an unused copy lives 301 to
// 600 frames: one last used in frame 299 goes at frame 600 (age 301), one last used in frame 300
// stays until frame 900.
constexpr long long kReleaseAfterFrames = 300;

}  // namespace

// white_ is plain pixel data at this point; its GL texture is made by the first Bind that falls
// back to it.
GlRenderBackend::GlRenderBackend() : white_(Texture::Solid(1, 1, glm::vec4(1.0f))) {
  meshProgram_ = Link(kMeshVertex, kMeshFragment);
  spriteProgram_ = Link(kSpriteVertex, kSpriteFragment);
  skyProgram_ = Link(kSkyVertex, kSkyFragment);
  const auto u = [&](const char* name) { return glGetUniformLocation(meshProgram_, name); };
  // The initialiser is positional, so these names must stay in the same order as the fields of
  // MeshUniforms. A swap would still compile and send values to the wrong uniforms.
  mu_ = {u("uModel"),      u("uNormalMatrix"), u("uViewProj"),   u("uExtrude"),   u("uKind"),
         u("uColor"),      u("uEmission"),     u("uTexST"),      u("uHasTex"),    u("uTex"),
         u("uHeight"),     u("uBottomColor"),  u("uLightDir"),   u("uLightColor"), u("uAmbient"),
         u("uCameraPos"),  u("uFogMode"),      u("uFogParams"),  u("uFogColor")};
  spriteViewProj_ = glGetUniformLocation(spriteProgram_, "uViewProj");
  spriteTex_ = glGetUniformLocation(spriteProgram_, "uTex");
  skyInvViewProj_ = glGetUniformLocation(skyProgram_, "uInvViewProj");
  skyCamera_ = glGetUniformLocation(skyProgram_, "uCameraPos");
  skyTop_ = glGetUniformLocation(skyProgram_, "uTop");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  skyGround_ = glGetUniformLocation(skyProgram_, "uGround");

  // The core profile refuses to draw without a bound vertex array, even for the sky triangle,
  // which has no attributes.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  // Each glVertexAttribPointer call records the buffer bound at that moment, so this bind must
  // come first. FlushSprites can later resize the storage without repeating the layout, because
  // the buffer name stays the same.
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
}

// The deletes go to the current context, so the window's context must outlive this object and be
// current here.
GlRenderBackend::~GlRenderBackend() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(spriteProgram_);
  glDeleteProgram(skyProgram_);
}

// Returns the GPU copy of a mesh, creating or refilling it as needed. The reference points into
// meshes_ and stays valid when other meshes are added, but not once ReleaseUnused erases the
// entry.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[&mesh];
  gpu.lastUsed = frame_;
  // A zero vao marks an entry that the lookup above has just created. The frame stamp is set
  // before this early return, so unchanged meshes also count as used.
  if (gpu.vao && gpu.revision == mesh.Revision()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // Interleave position, normal, uv.
  const size_t n = mesh.Positions().size();
  std::vector<float>& data = upload_;
  // Eight floats per vertex: vertex 2 fills data[16] to data[23]. The scratch vector keeps its
  // capacity between calls, which spares an allocation for meshes that change each frame.
  data.resize(n * 8);
  for (size_t i = 0; i < n; ++i) {
    // Normals and uvs are indexed by the position count without a check, so the mesh must supply
    // as many of each as it has positions.
    const glm::vec3 p = mesh.Positions()[i], nn = mesh.Normals()[i];
    const glm::vec2 t = mesh.Uvs()[i];
    float* d = &data[i * 8];
    d[0] = p.x, d[1] = p.y, d[2] = p.z, d[3] = nn.x, d[4] = nn.y, d[5] = nn.z, d[6] = t.x, d[7] = t.y;
  }
  // The vertex array must be bound before the index buffer, because the element binding is stored
  // inside it; DrawMeshes later binds just the vertex array.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Unbinding keeps a later index buffer bind from replacing the one recorded in this mesh's
  // vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<int>(mesh.Indices().size());
  gpu.revision = mesh.Revision();
  return gpu;
}

// Binds a texture to a unit, uploading its pixels first if the GPU copy is out of date. A null or
// zero-width texture is replaced by white, so callers need no special case for untextured drawing.
unsigned GlRenderBackend::Bind(const Texture* texture, int unit) {
  if (!texture || texture->Width() == 0) texture = &white_;
  GpuTexture& gpu = textures_[texture];
  gpu.lastUsed = frame_;
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  if (gpu.revision != texture->Revision()) {
    // Our rows run from the top; GL's first row is v = 0, the bottom.
    const int w = texture->Width(), h = texture->Height();
    std::vector<uint8_t> flipped(texture->Pixels().size());
    for (int y = 0; y < h; ++y)
      std::copy_n(&texture->Pixels()[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4,
                  &flipped[static_cast<size_t>(y) * w * 4]);
    // The rows are packed with no padding between them, which this tells GL.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    gpu.revision = texture->Revision();
  }
  // Filter and wrap are set on each bind rather than with the upload, so changing them on a
  // texture takes effect without a new revision. The minifying filter must be set in any case:
  // GL's default expects mipmaps, and none are uploaded.
  const GLint filter = texture->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return gpu.id;
}

// Runs the passes of one frame. frame_ advances first so that everything touched below carries the
// new stamp, and the size is kept for DrawUi and ReadPixels.
void GlRenderBackend::Draw(const DrawList& list, const Camera& camera, int width, int height) {
  ++frame_;
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  const glm::vec4 bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  // glClear obeys the depth mask; with writes off, the old depth values would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera.clear == CameraClear::Skybox && list.environment.skybox) DrawSky(list, camera);
  DrawMeshes(list, camera);
  DrawParticles(list, camera);
  DrawUi(list);
  if (frame_ % kReleaseAfterFrames == 0) ReleaseUnused();
}

void GlRenderBackend::DrawSky(const DrawList& list, const Camera& camera) {
  const Material& sky = *list.environment.skybox;
  // The sky neither tests nor writes depth, so whatever is drawn later covers it at any distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  const glm::mat4 inv = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
  glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyCamera_, 1, glm::value_ptr(camera.position));
  glUniform4fv(skyTop_, 1, glm::value_ptr(sky.GetColor(ShaderProperty::TopColor)));
  glUniform4fv(skyHorizon_, 1, glm::value_ptr(sky.GetColor(ShaderProperty::HorizonColor)));
  glUniform4fv(skyGround_, 1, glm::value_ptr(sky.GetColor(ShaderProperty::GroundColor)));
  glBindVertexArray(emptyVao_);
  // Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
  // screen after clipping.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Draws the visible meshes in sorted order with one program. Frame-wide uniforms are set once
// before the loop and the rest for each item, since uniforms keep their values from one draw to
// the next.
void GlRenderBackend::DrawMeshes(const DrawList& list, const Camera& camera) {
  const auto& items = list.Meshes();
  // Opaque first by render queue, then blended ones far to near; ties keep submission order.
  order_.resize(items.size());
  distances_.resize(items.size());
  for (uint32_t i = 0; i < items.size(); ++i) {
    order_[i] = i;
    // Distance is measured to the object's origin (the translation column), not to its nearest
    // surface.
    distances_[i] = glm::length(glm::vec3(items[i].world[3]) - camera.position);
  }
  // Among blended items the queue outranks distance: queue 3000 at 5 units is drawn before queue
  // 3001 at 50. The final index comparison is needed because std::sort does not keep equal
  // elements in order.
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const Material& ma = *items[a].material;
    const Material& mb = *items[b].material;
    const bool ta = ma.blend != BlendMode::Opaque, tb = mb.blend != BlendMode::Opaque;
    if (ta != tb) return !ta;
    if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
    if (ta && distances_[a] != distances_[b]) return distances_[a] > distances_[b];
    return a < b;
  });

  glUseProgram(meshProgram_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles count as front faces here, which decides both culling and gl_FrontFacing
  // in the shader.
  glFrontFace(GL_CW);
  const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  const DirectionalLight& light = list.light;
  // A disabled light contributes black, leaving ambient and emission.
  const glm::vec3 lightColor = light.enabled ? light.color * light.intensity : glm::vec3(0.0f);
  glUniform3fv(mu_.lightDir, 1, glm::value_ptr(light.Direction()));
  glUniform3fv(mu_.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(mu_.ambient, 1, glm::value_ptr(list.environment.ambientColor));
  glUniform3fv(mu_.cameraPos, 1, glm::value_ptr(camera.position));
  const FogSettings& fog = list.environment.fog;
  // The shader reserves 0 for no fog, so the enum values are shifted up by one.
  glUniform1i(mu_.fogMode, fog.enabled ? static_cast<int>(fog.mode) + 1 : 0);
  glUniform3f(mu_.fogParams, fog.start, fog.end, fog.density);
  glUniform3fv(mu_.fogColor, 1, glm::value_ptr(glm::vec3(fog.color)));
  glUniform1i(mu_.tex, 0);

  for (uint32_t index : order_) {
    const DrawList::MeshItem& item = items[index];
    if (!item.mesh || item.mesh->Indices().empty()) continue;
    const Material& m = *item.material;
    // Visibility is indexed by submission position, not by place in the sorted order. Hidden
    // meshes skip Upload, so their frame stamp ages and their GPU copy may be released.
    if (!meshVisible_[index]) continue;
    const GpuMesh& gpu = Upload(*item.mesh);
    const ShaderKind kind = m.GetShader().Kind();
    SetBlend(m.blend);
    // Blended surfaces are still hidden by nearer opaque ones but write no depth, so they do not
    // block blended surfaces drawn after them.
    glDepthMask(m.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (m.cull == CullMode::Back) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // multiplies normals by (0.5, 1, 1). The vertex shader normalises the result.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // An outline drawn for the previous item leaves its width in this uniform, so it must go back
    // to zero.
    glUniform1f(mu_.extrude, 0.0f);
    const int shaderKind = kind == ShaderKind::Unlit || kind == ShaderKind::Particle ? 1
                           : kind == ShaderKind::HeightGradient                    ? 2
                                                                                   : 0;
    glUniform1i(mu_.kind, shaderKind);
    const glm::vec4 color = m.Effective(ShaderProperty::Color, item.block);
    glUniform4fv(mu_.color, 1, glm::value_ptr(color));
    glUniform3fv(mu_.emission, 1, glm::value_ptr(glm::vec3(m.Effective(ShaderProperty::EmissionColor, item.block))));
    glUniform4f(mu_.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform1i(mu_.hasTex, m.mainTexture ? 1 : 0);
    if (m.mainTexture) Bind(m.mainTexture.get(), 0);
    glUniform2f(mu_.height, m.Effective(ShaderProperty::HeightMin, item.block).x,
                m.Effective(ShaderProperty::HeightMax, item.block).x);
    glUniform4fv(mu_.bottomColor, 1, glm::value_ptr(m.Effective(ShaderProperty::BottomColor, item.block)));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);

    const float outline = OutlineWidth(m, item.block);
    if (outline > 0.0f) {
      // Inverted hull: the back faces pushed out along the normals, in the outline colour.
      glEnable(GL_CULL_FACE);
      // Culling front faces leaves the enlarged shell's far side, which the depth test hides
      // behind the object except around its rim. The width is in world units, because the shader
      // extrudes after the model transform.
      glCullFace(GL_FRONT);
      glUniform1f(mu_.extrude, outline);
      glUniform1i(mu_.kind, 1);
      glUniform1i(mu_.hasTex, 0);
      glUniform4fv(mu_.color, 1, glm::value_ptr(m.Effective(ShaderProperty::OutlineColor, item.block)));
      glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
      glCullFace(GL_BACK);
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

// Appends a quad as two triangles, with colours in the order bottom left, bottom right, top right,
// top left. Just neighbouring quads with the same texture share a batch, to preserve painting
// order: textures A, A, B, A make three batches.
void GlRenderBackend::AddQuad(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                              const glm::vec4 (&colors)[4]) {
  if (!texture) texture = &white_;
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  const SpriteVertex bl{{min.x, min.y, 0}, {uvMin.x, uvMin.y}, colors[0]};
  const SpriteVertex br{{max.x, min.y, 0}, {uvMax.x, uvMin.y}, colors[1]};
  const SpriteVertex tr{{max.x, max.y, 0}, {uvMax.x, uvMax.y}, colors[2]};
  const SpriteVertex tl{{min.x, max.y, 0}, {uvMin.x, uvMax.y}, colors[3]};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  batches_.back().count += 6;
}

// Uploads the gathered quads, draws them batch by batch and empties both lists. Blend and depth
// state are the caller's, so quads that need different state must be flushed separately.
void GlRenderBackend::FlushSprites(const glm::mat4& viewProj) {
  if (vertices_.empty()) return;
  glUseProgram(spriteProgram_);
  glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(spriteTex_, 0);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  const size_t bytes = vertices_.size() * sizeof(SpriteVertex);
  // Growth at least doubles, so a slowly rising count does not reallocate each time: with room for
  // 1000 bytes, a need for 1200 gives 2000.
  if (bytes > spriteVboCapacity_) {
    spriteVboCapacity_ = std::max(bytes, spriteVboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  for (const Batch& b : batches_) {
    Bind(b.texture, 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
  vertices_.clear();
  batches_.clear();
}

void GlRenderBackend::DrawParticles(const DrawList& list, const Camera& camera) {
  if (list.ParticleSystems().empty()) return;
  // The camera's own axes span each particle's quad, so it faces the view whatever the camera's
  // rotation.
  const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0), up = camera.rotation * glm::vec3(0, 1, 0);
  const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const auto& item : list.ParticleSystems()) {
    const Material& m = *item.material;
    // An opaque particle material is drawn as transparent, so the alpha of particle and texture
    // still shows.
    SetBlend(m.blend == BlendMode::Opaque ? BlendMode::Transparent : m.blend);
    const glm::vec4 tint = m.Color();
    for (const Particle& p : item.system->Particles()) {
      const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      const glm::vec4 c = p.color * tint;
      const SpriteVertex bl{p.position - r - u, {0, 0}, c}, br{p.position + r - u, {1, 0}, c};
      const SpriteVertex tr{p.position + r + u, {1, 1}, c}, tl{p.position - r + u, {0, 1}, c};
      // One batch per system is enough, because all its particles share a texture and the flush
      // below empties the list before the next system.
      if (batches_.empty()) batches_.push_back({m.mainTexture ? m.mainTexture.get() : &white_, 0, 0});
      vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
      batches_.back().count += 6;
    }
    FlushSprites(viewProj);
  }
  glDepthMask(GL_TRUE);
}

// Gathers world texts first and then interface items in list order, so the interface covers the
// texts. Everything shares one blend mode and goes out in a single flush.
void GlRenderBackend::DrawUi(const DrawList& list) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::Transparent);
  const auto glyphQuads = [&](const GlyphRange& range, const Texture* atlas) {
    for (uint32_t g = range.first; g < range.first + range.count; ++g) {
      const GlyphQuad& q = glyphs_[g];
      const glm::vec4 colors[4] = {q.bottomLeft, q.bottomRight, q.topRight, q.topLeft};
      AddQuad(atlas, q.min, q.max, q.uvMin, q.uvMax, colors);
    }
  };
  const auto& world = list.WorldTexts();
  // worldGlyphs_ and uiGlyphs_ run parallel to their lists, each entry giving a range within
  // glyphs_. Text without a font has no atlas and is skipped.
  for (size_t i = 0; i < world.size(); ++i)
    if (world[i].style.font) glyphQuads(worldGlyphs_[i], world[i].style.font->Atlas().get());
  const auto& ui = list.Ui();
  for (size_t i = 0; i < ui.size(); ++i) {
    const DrawList::UiItem& item = ui[i];
    if (item.kind == DrawList::UiKind::Text) {
      if (item.style.font) glyphQuads(uiGlyphs_[i], item.style.font->Atlas().get());
      continue;
    }
    ScreenRect rect = item.rect;
    glm::vec2 uvMin = item.uvMin, uvMax = item.uvMax;
    if (item.filled) {
      const ImageFill::Result r = ImageFill::Apply(rect, uvMin, uvMax, item.fillMethod, item.fillOrigin, item.fillAmount);
      rect = r.rect;
      uvMin = r.uvMin;
      uvMax = r.uvMax;
      // A fill amount of zero leaves nothing to draw.
      if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
    }
    const glm::vec4 colors[4] = {item.color, item.color, item.color, item.color};
    // Kinds other than Sprite pass null and so come out as a plain coloured rectangle.
    AddQuad(item.kind == DrawList::UiKind::Sprite ? item.texture : nullptr, rect.Min(), rect.Max(), uvMin, uvMax,
            colors);
  }
  // One unit is one pixel, with the origin at the bottom left and y pointing up.
  FlushSprites(glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -1.0f, 1.0f));
}

void GlRenderBackend::ReleaseUnused() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The keys are not dereferenced, so the mesh itself may already be gone.
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the last drawn frame with its top row first, or an empty texture if nothing has been
// drawn or the frame has no area.
Texture GlRenderBackend::ReadPixels() {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  if (pixels.empty()) return {};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL returns the bottom row first.
  std::vector<uint8_t> rows(pixels.size());
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(&pixels[static_cast<size_t>(height_ - 1 - y) * stride], stride, &rows[static_cast<size_t>(y) * stride]);
  // Blending and the clear colour can leave any alpha in the frame, so the picture is made fully
  // opaque.
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return Texture(width_, height_, std::move(rows));
}

}  // namespace engine
