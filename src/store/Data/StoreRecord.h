// The store's save record (id 200) with its behaviour: unlocks, claims, equipped products, the
// partial-unlock target and rewarded-video progress. It works on the record the persistence
// store holds (framework's StorePersistence, the serialized shape), so every change is a change
// to the store and reaches the file with its next save. Owned by StoreSystem; the skin side
// writes the equipped products through it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Data/Records/StorePersistence.h"
#include "framework/Events/Event.h"
#include "store/Data/IQueryPersistence.h"

namespace vantry::Commons::Store::Data {

class StoreRecord : public IQueryPersistence {
 public:
  using Shape = StorePersistence;
  using Text = Commons::Data::Text;

  // Raised after every change that asks for a save; StoreSystem answers it.
  static inline Events::Event<> OnSaveRequest;

  // A new record for `productClassCount` classes: empty lists, no equipped product, no target.
  static std::shared_ptr<Shape> NewShape(int productClassCount);

  // Works on `shape` (a new one or one read from the save file; never null). A record read from
  // the file gets what the file may lack: missing lists become empty, a missing or short active
  // array is widened to the class count keeping its entries, missing progress reads as none, and
  // a progress id given twice keeps its last level.
  StoreRecord(std::shared_ptr<Shape> shape, int productClassCount);

  const std::shared_ptr<Shape>& GetShape() const { return shape; }
  int ProductClassCount() const { return productClassCount; }

  // IQueryPersistence
  const std::vector<Text>& ActiveProducts() const override { return *shape->activeProducts; }
  const Text& CurrentPartialUnlockProduct() const override { return shape->currentPartialUnlockProduct; }
  bool IsUnlocked(const std::string& name) const override;
  std::optional<bool> IsUnclaimed(const std::string& name) override;
  // The class's equipped product; a class beyond the array first widens it (never shrinks it).
  Text GetActiveSkin(int productClass) override;
  int GetProductRvPartialUnlockStatus(const std::string& productId) const override;

  // Appends without checking for the name already there (membership is what counts).
  void AddToUnlockedProducts(const std::string& id, bool willBeUnclamed);
  // Throws the application error unless the name waits for a claim.
  void ClaimProduct(const std::string& name);
  void SetDefaultActiveProducts(std::vector<Text> defaultProducts);
  // A class beyond the array widens it first (a record from an older file may be short).
  void SetActiveProduct(const std::string& id, int productClass);
  void SetCurrentPartialUnlockProductTo(const Text& skinName);
  // Progress changes do not ask for a save; the caller saves.
  void ElevateProductRvPartialUnlockStatus(const std::string& productId);
  void RemoveRvPartialUnlockStatus(const std::string& productName);
  std::vector<std::string> UnlockedSkins() const;

  // Tests: the handlers of OnSaveRequest.
  static void ResetForTests() { OnSaveRequest.Clear(); }

 private:
  // The file holds the progress as an array in the map's order; kept so after every change.
  void WriteProgress();
  void Widen(size_t length);

  std::shared_ptr<Shape> shape;
  int productClassCount;
  std::vector<std::pair<std::string, int>> rvStepUnlockProductCache;  // insertion order
};

}  // namespace vantry::Commons::Store::Data
