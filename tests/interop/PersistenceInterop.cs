// Reference side of the save-file interop tests and benchmark: builds stores with the platform's
// own binary serializer, prints stores in the canonical text the C++ tests print, re-serializes
// files, and times save and load of a realistic store.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using vantry.Commons.Store.Data;
using vantry.Game.Gameplay.Systems.DailyLoginReward;
using vantry.Game.Persistence;
using vantry.ProjectInitializer.Store;

public static class PersistenceInterop
{
    // ---- scenarios (also built by the C++ tests where the writer must match byte for byte) ----

    static Dictionary<int, object> Empty() { return new Dictionary<int, object>(); }

    static Dictionary<int, object> Primitives()
    {
        var d = new Dictionary<int, object>();
        d[10000] = 3;
        d[10001] = 250;
        d[10002] = "PlayerDefault";
        d[2] = true;
        d[101] = 12.5f;
        d[10000] = 4;
        d[1] = null;
        d[10001] = -7;
        return d;
    }

    static Dictionary<int, object> ManyIds()
    {
        var d = new Dictionary<int, object>();
        for (int i = 0; i < 40; i++) d[i * 3 - 20] = i;
        return d;
    }

    static StorePersistence Store(int products)
    {
        var s = new StorePersistence();
        s.unlockedProducts = new List<string>();
        s.unclamedProducts = new List<string>();
        for (int i = 0; i < products; i++) s.unlockedProducts.Add(string.Intern("Skin_" + i));
        s.activeProducts = new string[] { s.unlockedProducts.Count > 0 ? s.unlockedProducts[0] : null, null };
        if (products > 2) s.unclamedProducts.Add(s.unlockedProducts[2]);
        s.currentPartialUnlockProduct = products > 1 ? s.unlockedProducts[1] : "";
        s.rvStepUnlockProductLevels = new StorePersistence.ProductUnlockLevel[products > 3 ? 3 : 0];
        for (int i = 0; i < s.rvStepUnlockProductLevels.Length; i++)
        {
            s.rvStepUnlockProductLevels[i].id = s.unlockedProducts[i + 1];
            s.rvStepUnlockProductLevels[i].level = i + 1;
        }
        return s;
    }

    static PowerUpPersistence PowerUps(int count)
    {
        var p = new PowerUpPersistence();
        p.powerUpPersistenceDataArray = new PowerUpPersistenceData[count];
        for (int i = 0; i < count; i++)
            p.powerUpPersistenceDataArray[i] = new PowerUpPersistenceData { guid = string.Intern("7d1c0b2e-power-" + i), level = i * 2 };
        return p;
    }

    static ProductClassUnlockPersistence ClassUnlocks(int count)
    {
        var c = new ProductClassUnlockPersistence();
        c.productClassUnlockedProductCountList = new List<ProductClassUnlockedProductCount>();
        for (int i = 0; i < count; i++)
            c.productClassUnlockedProductCountList.Add(new ProductClassUnlockedProductCount { productClass = i, unlockedProductCount = 3 + i });
        return c;
    }

    static DailyLoginRewardPersistence DailyLogin(int days)
    {
        var r = new DailyLoginRewardPersistence();
        r.lastLoginDate = new DateTime(2026, 12, 27, 0, 0, 0, DateTimeKind.Local);
        r.totalUniqueLoginDays = days + 4;
        r.dailyRewardClaimStatesArray = new DailyLoginRewardClaimStates[days];
        for (int i = 0; i < days; i++)
            r.dailyRewardClaimStatesArray[i] = new DailyLoginRewardClaimStates { hasFreeRewardBeenClaimed = i % 2 == 0, hasPremiumRewardBeenClaimed = i % 3 == 0 };
        return r;
    }

    static Dictionary<int, object> Full(int products, int powerUps, int days)
    {
        var d = new Dictionary<int, object>();
        d[10000] = 12;
        d[10001] = 4321;
        d[10002] = "PlayerDefault";
        d[2] = false;
        d[100] = PowerUps(powerUps);
        d[101] = 87.25f;
        d[200] = Store(products);
        d[201] = ClassUnlocks(2);
        d[301] = DailyLogin(days);
        return d;
    }

    static Dictionary<int, object> Nulls()
    {
        var d = new Dictionary<int, object>();
        d[100] = new PowerUpPersistence();
        var s = new StorePersistence();
        s.activeProducts = new string[3];
        d[200] = s;
        var c = new ProductClassUnlockPersistence();
        c.productClassUnlockedProductCountList = new List<ProductClassUnlockedProductCount>();
        d[201] = c;
        var r = new DailyLoginRewardPersistence();
        r.dailyRewardClaimStatesArray = new DailyLoginRewardClaimStates[] { null, new DailyLoginRewardClaimStates() };
        d[301] = r;
        d[1] = null;
        d[10002] = "";
        return d;
    }

    // Equal texts that are separate objects: the reference writes each of them.
    static Dictionary<int, object> UnsharedTexts()
    {
        var d = new Dictionary<int, object>();
        d[10002] = new string("Rider".ToCharArray());
        var s = Store(0);
        s.unlockedProducts.Add(new string("Rider".ToCharArray()));
        s.unlockedProducts.Add(new string("Rider".ToCharArray()));
        s.activeProducts = new string[] { new string("Rider".ToCharArray()) };
        d[200] = s;
        var u = new DailyLoginRewardPersistence();
        u.lastLoginDate = new DateTime(636000000000000000L, DateTimeKind.Utc);
        u.dailyRewardClaimStatesArray = new DailyLoginRewardClaimStates[0];
        d[301] = u;
        return d;
    }

    // A store whose lists were shrunk and whose records are shared under two ids.
    static Dictionary<int, object> Edited()
    {
        var d = new Dictionary<int, object>();
        var s = Store(6);
        s.unlockedProducts.RemoveAt(1);
        s.unlockedProducts.Remove("Skin_4");
        s.unclamedProducts.Clear();
        d[200] = s;
        d[10000] = 2;
        d[10000] = 3;
        d.Remove(10000);
        d[10001] = 9;
        return d;
    }

    // A player's store after some play: skins unlocked by several routes, one of each class
    // equipped, video progress on a legendary rider, and the unlock counts that price the next.
    static Dictionary<int, object> Skins()
    {
        var d = new Dictionary<int, object>();
        d[10001] = 730;
        var s = new StorePersistence();
        s.unlockedProducts = new List<string> { "Default_Rider", "Default_Stick", "Rider_Scout", "Stick_Birch", "Rider_Ember" };
        s.activeProducts = new string[] { "Rider_Scout", "Default_Stick" };
        s.unclamedProducts = new List<string>();
        s.currentPartialUnlockProduct = "Rider_Moss";
        s.rvStepUnlockProductLevels = new StorePersistence.ProductUnlockLevel[] {
            new StorePersistence.ProductUnlockLevel { id = "Rider_Phantom", level = 2 } };
        d[200] = s;
        var c = new ProductClassUnlockPersistence();
        c.productClassUnlockedProductCountList = new List<ProductClassUnlockedProductCount> {
            new ProductClassUnlockedProductCount { productClass = 0, unlockedProductCount = 2 },
            new ProductClassUnlockedProductCount { productClass = 1, unlockedProductCount = 1 } };
        d[201] = c;
        return d;
    }

    static readonly string[] Canonical = { "empty", "primitives", "manyids", "full", "nulls", "edited" };

    static Dictionary<int, object> Scenario(string name)
    {
        switch (name)
        {
            case "empty": return Empty();
            case "primitives": return Primitives();
            case "manyids": return ManyIds();
            case "full": return Full(8, 3, 7);
            case "nulls": return Nulls();
            case "edited": return Edited();
            case "unshared": return UnsharedTexts();
            case "realistic": return Full(50, 10, 30);
            case "skins": return Skins();
        }
        throw new ArgumentException("unknown scenario " + name);
    }

    // ---- canonical text, the same as the C++ tests print ----

    static string Quote(string s)
    {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (byte c in Encoding.UTF8.GetBytes(s))
        {
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) b.AppendFormat("\\x{0:x2}", c);
            else b.Append((char)c);
        }
        return b.Append('"').ToString();
    }

    static object Private(object o, params string[] names)
    {
        foreach (var n in names)
        {
            var f = o.GetType().GetField(n, BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Instance);
            if (f != null) return f.GetValue(o);
        }
        throw new MissingFieldException(o.GetType().Name + "." + names[0]);
    }

    static string ListHead<T>(List<T> l)
    {
        if (l == null) return "null";
        var items = (T[])Private(l, "_items");
        return "list size=" + l.Count + " capacity=" + items.Length + " version=" + Private(l, "_version");
    }

    static string Date(DateTime d)
    {
        ulong raw = (ulong)Private(d, "_dateData", "dateData");
        return "date ticks=" + (long)(raw & 0x3FFFFFFFFFFFFFFFUL) + " kind=" + (raw >> 62);
    }

    static string Float(float f)
    {
        return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }

    static void Text(StringBuilder o, Dictionary<int, object> d)
    {
        int hashSize = 0;
        var buckets = (int[])Private(d, "_buckets", "buckets");
        if (buckets != null) hashSize = buckets.Length;
        o.Append("store version=").Append(Private(d, "_version", "version")).Append(" hashSize=").Append(hashSize).Append('\n');
        foreach (var kv in d)
        {
            o.Append("entry ").Append(kv.Key).Append(' ');
            object v = kv.Value;
            if (v == null) o.Append("null\n");
            else if (v is int) o.Append("int ").Append((int)v).Append('\n');
            else if (v is bool) o.Append("bool ").Append((bool)v ? "true" : "false").Append('\n');
            else if (v is float) o.Append("float ").Append(Float((float)v)).Append('\n');
            else if (v is string) o.Append("string ").Append(Quote((string)v)).Append('\n');
            else if (v is PowerUpPersistence)
            {
                var p = (PowerUpPersistence)v;
                o.Append("PowerUpPersistence\n");
                var a = p.powerUpPersistenceDataArray;
                o.Append("  powerUpPersistenceDataArray ").Append(a == null ? "null" : "array " + a.Length).Append('\n');
                if (a != null)
                    foreach (var e in a)
                        o.Append("    ").Append(e == null ? "null" : "guid " + Quote(e.guid) + " level " + e.level).Append('\n');
            }
            else if (v is StorePersistence)
            {
                var s = (StorePersistence)v;
                o.Append("StorePersistence\n");
                o.Append("  unlockedProducts ").Append(ListHead(s.unlockedProducts)).Append('\n');
                if (s.unlockedProducts != null) foreach (var t in s.unlockedProducts) o.Append("    ").Append(Quote(t)).Append('\n');
                o.Append("  activeProducts ").Append(s.activeProducts == null ? "null" : "array " + s.activeProducts.Length).Append('\n');
                if (s.activeProducts != null) foreach (var t in s.activeProducts) o.Append("    ").Append(Quote(t)).Append('\n');
                o.Append("  unclamedProducts ").Append(ListHead(s.unclamedProducts)).Append('\n');
                if (s.unclamedProducts != null) foreach (var t in s.unclamedProducts) o.Append("    ").Append(Quote(t)).Append('\n');
                o.Append("  currentPartialUnlockProduct ").Append(Quote(s.currentPartialUnlockProduct)).Append('\n');
                var r = s.rvStepUnlockProductLevels;
                o.Append("  rvStepUnlockProductLevels ").Append(r == null ? "null" : "array " + r.Length).Append('\n');
                if (r != null) foreach (var e in r) o.Append("    id ").Append(Quote(e.id)).Append(" level ").Append(e.level).Append('\n');
            }
            else if (v is ProductClassUnlockPersistence)
            {
                var c = (ProductClassUnlockPersistence)v;
                o.Append("ProductClassUnlockPersistence\n");
                var l = c.productClassUnlockedProductCountList;
                o.Append("  productClassUnlockedProductCountList ").Append(ListHead(l)).Append('\n');
                if (l != null)
                    foreach (var e in l)
                        o.Append("    ").Append(e == null ? "null" : "productClass " + e.productClass + " unlockedProductCount " + e.unlockedProductCount).Append('\n');
            }
            else if (v is DailyLoginRewardPersistence)
            {
                var r = (DailyLoginRewardPersistence)v;
                o.Append("DailyLoginRewardPersistence\n");
                o.Append("  lastLoginDate ").Append(Date(r.lastLoginDate)).Append('\n');
                o.Append("  totalUniqueLoginDays ").Append(r.totalUniqueLoginDays).Append('\n');
                var a = r.dailyRewardClaimStatesArray;
                o.Append("  dailyRewardClaimStatesArray ").Append(a == null ? "null" : "array " + a.Length).Append('\n');
                if (a != null)
                    foreach (var e in a)
                        o.Append("    ").Append(e == null ? "null" : "free " + (e.hasFreeRewardBeenClaimed ? "true" : "false") + " premium " + (e.hasPremiumRewardBeenClaimed ? "true" : "false")).Append('\n');
            }
            else throw new InvalidDataException("unexpected value type " + v.GetType());
        }
    }

    static byte[] Save(Dictionary<int, object> d)
    {
        var m = new MemoryStream();
        new BinaryFormatter().Serialize(m, d);
        return m.ToArray();
    }

    static Dictionary<int, object> Load(byte[] bytes)
    {
        var root = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        var d = root as Dictionary<int, object>;
        if (d == null) throw new InvalidDataException("root is " + root.GetType());
        return d;
    }

    // Per-operation times, the best of five rounds (the machine may be busy with other work).
    static void Bench(int iterations)
    {
        var d = Scenario("realistic");
        byte[] bytes = Save(d);
        for (int i = 0; i < iterations / 10 + 1; i++) Load(Save(d));
        double save = double.MaxValue, load = double.MaxValue;
        int perRound = iterations / 5 + 1;
        for (int round = 0; round < 5; round++)
        {
            var w = Stopwatch.StartNew();
            for (int i = 0; i < perRound; i++) Save(d);
            save = Math.Min(save, w.Elapsed.TotalMilliseconds * 1e6 / perRound);
            w.Restart();
            for (int i = 0; i < perRound; i++) Load(bytes);
            load = Math.Min(load, w.Elapsed.TotalMilliseconds * 1e6 / perRound);
        }
        Console.WriteLine("bytes " + bytes.Length);
        Console.WriteLine("save_ns " + save.ToString("F0"));
        Console.WriteLine("load_ns " + load.ToString("F0"));
    }

    public static int Main(string[] args)
    {
        try
        {
            switch (args.Length > 0 ? args[0] : "")
            {
                case "write":
                    foreach (var n in new[] { "empty", "primitives", "manyids", "full", "nulls", "edited", "unshared", "realistic", "skins" })
                        File.WriteAllBytes(Path.Combine(args[1], n + ".dat"), Save(Scenario(n)));
                    File.WriteAllText(Path.Combine(args[1], "canonical.txt"), string.Join("\n", Canonical) + "\n");
                    return 0;
                case "dump":
                {
                    var o = new StringBuilder();
                    Text(o, Load(File.ReadAllBytes(args[1])));
                    Console.Out.Write(o.ToString());
                    return 0;
                }
                case "rewrite":
                    File.WriteAllBytes(args[2], Save(Load(File.ReadAllBytes(args[1]))));
                    return 0;
                case "extend":
                {
                    // A later run of the game: the store read back, a few values changed and added.
                    var d = Load(File.ReadAllBytes(args[1]));
                    d[10000] = 77;
                    for (int i = 0; i < 12; i++) d[5000 + i] = i;
                    File.WriteAllBytes(args[2], Save(d));
                    return 0;
                }
                case "bench":
                    Bench(int.Parse(args[1]));
                    return 0;
            }
            Console.Error.WriteLine("usage: PersistenceInterop write DIR | dump FILE | rewrite IN OUT | extend IN OUT | bench N");
            return 64;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 2;
        }
    }
}
