// Scripted physics scenes for bridge tests: objects with colliders and a recorder component that
// writes every contact and trigger callback it receives into a shared log, with an optional hook
// that runs inside the handler (to disable, deactivate or switch layers mid-dispatch).
#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace fakes {

struct CallbackLog {
  std::vector<std::string> lines;
  // Runs after a line is logged, inside the handler.
  std::function<void(const std::string& line)> hook;

  void Add(std::string line) {
    lines.push_back(line);
    if (hook) hook(line);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

// "<object>: <callback> <other object> [normal]" for each callback; normals rounded to 0.01.
class CallbackRecorder : public engine::Component {
 public:
  explicit CallbackRecorder(CallbackLog& log) : log_(log) {}

  void OnTriggerEnter(engine::Collider& other) override { Trigger("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Trigger("stay-in", other); }
  void OnTriggerExit(engine::Collider& other) override { Trigger("exit", other); }
  void OnContactEnter(const engine::Contact& c) override { ContactLine("begin", c); }
  void OnContactStay(const engine::Contact& c) override { ContactLine("stay", c); }
  void OnContactExit(const engine::Contact& c) override { ContactLine("end", c); }

 private:
  void Trigger(const char* what, engine::Collider& other) {
    log_.Add(Name() + ": " + what + " " + other.GetGameObject().Name());
  }
  void ContactLine(const char* what, const engine::Contact& c) {
    char normal[64];
    std::snprintf(normal, sizeof normal, " (%.2f, %.2f, %.2f)", Round(c.normal.x), Round(c.normal.y),
                  Round(c.normal.z));
    log_.Add(Name() + ": " + what + " " + c.OtherObject().Name() + normal);
  }
  static float Round(float v) {
    const float r = std::round(v * 100.0f) / 100.0f;
    return r == 0.0f ? 0.0f : r;  // no "-0.00"
  }
  CallbackLog& log_;
};

}  // namespace fakes
