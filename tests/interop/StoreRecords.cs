// The store's save record, compiled into the library "vantry.commons.store" exactly as save files name it.
using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace vantry.Commons.Store.Data
{
    [Serializable]
    public class StorePersistence
    {
        public List<string> unlockedProducts;
        public string[] activeProducts;
        public List<string> unclamedProducts;
        public string currentPartialUnlockProduct;
        [NonSerialized] public int productClassCount;
        [OptionalField] public ProductUnlockLevel[] rvStepUnlockProductLevels;

        [Serializable]
        public struct ProductUnlockLevel
        {
            public string id;
            public int level;
        }
    }
}
