// Vector, quaternion, matrix and colour types of the engine: GLM underneath, Y up, forward +Z,
// right +X (left-handed reading; the component formulas are the usual ones).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // construct as Quaternion(w, x, y, z); identity is Quaternion(1, 0, 0, 0)
using Matrix4x4 = glm::mat4;   // column-major, column vectors

// Linear RGBA colour, components usually 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
