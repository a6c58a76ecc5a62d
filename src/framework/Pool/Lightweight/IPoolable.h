// An object the lightweight Pool can keep: its key names its queue (for a scene component, the
// resource path of its template).
#pragma once
#include <string>

namespace vantry::Commons::Pool::Lightweight {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Once, when the pool has just made it from a template.
  virtual void Initialize() = 0;
  // Each time the pool hands it out.
  virtual void PrepareForUse() = 0;
  // Each time it goes into the pool.
  virtual void PrepareForPool() = 0;
  virtual const std::string& Key() const = 0;
};

}  // namespace vantry::Commons::Pool::Lightweight
