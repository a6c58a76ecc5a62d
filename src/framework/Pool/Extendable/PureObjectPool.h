// An extendable pool of plain objects made with their parameterless constructor. Elements are
// shared: one destroyed by the pool stays valid for whoever still holds it.
#pragma once
#include <memory>

#include "framework/Pool/Extendable/PoolBase.h"

namespace vantry::Commons::Pool::Extendable {

template <class T>
class PureObjectPool : public PoolBase<std::shared_ptr<T>> {
  static_assert(std::is_base_of_v<IPoolable, T>, "pooled objects implement IPoolable");

 public:
  using Element = std::shared_ptr<T>;
  explicit PureObjectPool(const PoolParameters& parameters, BackOffPredicateType backOffPredicate = nullptr)
      : PoolBase<Element>(parameters, std::move(backOffPredicate)) {}
  ~PureObjectPool() override = default;

 protected:
  Element CreateNew() override {
    Element e = std::make_shared<T>();
    e->InitElement();
    this->AddElement(e);
    this->EnqueueIdle(e);
    return e;
  }
  void Destroy(const Element& e) override { this->RemoveElement(e); }
  IPoolable* Resolve(const Element& e) const override { return e.get(); }
};

}  // namespace vantry::Commons::Pool::Extendable
