// The game's own save records, compiled into the game's script library ("Assembly-CSharp").
using System;
using System.Collections.Generic;

namespace vantry.Game.Persistence
{
    [Serializable]
    public class PowerUpPersistence
    {
        public PowerUpPersistenceData[] powerUpPersistenceDataArray;
    }

    [Serializable]
    public class PowerUpPersistenceData
    {
        public string guid;
        public int level;
    }
}

namespace vantry.ProjectInitializer.Store
{
    [Serializable]
    public class ProductClassUnlockPersistence
    {
        public List<ProductClassUnlockedProductCount> productClassUnlockedProductCountList;
    }

    [Serializable]
    public class ProductClassUnlockedProductCount
    {
        public int productClass;
        public int unlockedProductCount;
    }
}

namespace vantry.Game.Gameplay.Systems.DailyLoginReward
{
    [Serializable]
    public class DailyLoginRewardPersistence
    {
        public DateTime lastLoginDate;
        public int totalUniqueLoginDays;
        public DailyLoginRewardClaimStates[] dailyRewardClaimStatesArray;
    }

    [Serializable]
    public class DailyLoginRewardClaimStates
    {
        public bool hasFreeRewardBeenClaimed;
        public bool hasPremiumRewardBeenClaimed;
    }
}
