/*
 * Loads settings objects from JSON asset files and checks how their described fields are filled,
 * shared, released and refused. A type lists its fields in a static Describe template and is
 * registered under a full name, which lets JSON or the type registry create it by that name. Each
 * test writes its files through the fixture, loads them by a path without the extension and
 * compares either the object or the exact error text. Error messages are part of the contract
 * here: they name the file and, where one is at fault, the field.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/TypeRegistry.h"
#include "fakes/EngineFixture.h"

namespace fieldtest {

enum class Mode { Slow = 0, Fast = 1 };
// The unnamed argument only selects the overload for Mode. The array is static because the
// returned span doesn't own its elements.
inline std::span<const engine::EnumName<Mode>> EnumNames(Mode) {
  static const engine::EnumName<Mode> names[] = {{Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}};
  return names;
}

struct Band {
  float min = 0;
  float max = 1;
  template <class F>
  static void Describe(F& f) {
    f.Field("min", &Band::min);
    f.Field("max", &Band::max);
  }
};

struct BaseSettings : engine::Reflected {
  int count = 3;
  template <class F>
  static void Describe(F& f) {
    f.Field("count", &BaseSettings::count);
  }
};

// The initial values are the defaults that a file may leave out, and several tests compare against
// them, so changing one here changes what those tests expect.
struct Settings : BaseSettings {
  std::string title = "x";
  Mode mode = Mode::Slow;
  glm::vec3 offset{0, 1, 0};
  std::vector<Band> bands;
  std::optional<int> limit;
  int slots = 4;
  float rate = 1;
  template <class F>
  static void Describe(F& f) {
    // Base fields are not picked up by inheritance alone: without this call, "count" would not be
    // listed for Settings.
    BaseSettings::Describe(f);
    // The limits also appear in the expected error text: 65 and -1 are both refused with "(0 to
    // 64)".
    f.Field("slots", &Settings::slots).Range(0, 64);
    f.Field("rate", &Settings::rate).Range(0.0f, 10.0f);
    f.Field("title", &Settings::title);
    f.Field("mode", &Settings::mode);
    f.Field("offset", &Settings::offset);
    f.Field("bands", &Settings::bands);
    f.Field("limit", &Settings::limit);
    // Describe is a member, so it may name the private field; the flag marks it as not public, yet
    // both JSON and TryReadField still reach it.
    f.Field("secret", &Settings::secret, engine::NonPublic);
  }
  bool Secret() const { return secret; }

 private:
  bool secret = false;
};
ENGINE_REGISTER_TYPE(Settings, "tests.fieldtest.Settings");

// A registered sibling of Settings, used where a known type is still the wrong one. It takes its
// Describe from BaseSettings.
struct Other : BaseSettings {};
ENGINE_REGISTER_TYPE(Other, "tests.fieldtest.Other");

// Settings that name other settings by path.
struct Holder : engine::Reflected {
  // Written in JSON as a path string; loading the holder also loads the named settings into
  // inner.asset.
  engine::AssetRef<Settings> inner;
  template <class F>
  static void Describe(F& f) {
    f.Field("inner", &Holder::inner);
  }
};
ENGINE_REGISTER_TYPE(Holder, "tests.fieldtest.Holder");

class FieldsTest : public testing_support::EngineFixture {};

TEST_F(FieldsTest, SetsOnlyTheListedFieldsAndKeepsDefaults) {
  // The file leaves out offset, limit and the band's min, so those must keep their initial values:
  // the one band becomes min 0, max 5.
  WriteAsset("settings/S.json", R"({"title": "hi", "mode": "Fast", "bands": [{"max": 5}], "secret": true, "count": 7})");
  auto s = engine::Assets::LoadSettings<Settings>("settings/S");
  EXPECT_EQ(s->title, "hi");
  EXPECT_EQ(s->mode, Mode::Fast);
  EXPECT_EQ(s->count, 7) << "base fields come through";
  ASSERT_EQ(s->bands.size(), 1u);
  EXPECT_EQ(s->bands[0].min, 0.0f);
  EXPECT_EQ(s->bands[0].max, 5.0f);
  EXPECT_EQ(s->offset, glm::vec3(0, 1, 0));
  EXPECT_FALSE(s->limit.has_value());
  EXPECT_TRUE(s->Secret());
  EXPECT_EQ(engine::Assets::LoadSettings<Settings>("settings/S"), s) << "shared per path";
}

TEST_F(FieldsTest, ReleasingUnusedAssetsDropsWhatNothingHoldsAndKeepsTheRestShared) {
  WriteAsset("settings/S.json", "{}");
  WriteAsset("settings/Kept.json", "{}");
  WriteAsset("settings/Holder.json", R"({"inner": "settings/S"})");
  const auto kept = engine::Assets::LoadSettings<Settings>("settings/Kept");
  // Only a weak pointer is kept. The shared pointer returned by the load dies at the end of this
  // statement, leaving the asset cache as the owner.
  const std::weak_ptr<Holder> holder = engine::Assets::LoadSettings<Holder>("settings/Holder");
  const std::weak_ptr<Settings> inner = holder.lock()->inner.asset;
  ASSERT_FALSE(inner.expired());
  // The inner settings are held by the holder as well as by the cache, so they become unused only
  // once the holder has gone. One call has to release both.
  engine::Assets::ReleaseUnused();
  EXPECT_TRUE(holder.expired());
  EXPECT_TRUE(inner.expired()) << "its one holder was released";
  EXPECT_EQ(engine::Assets::LoadSettings<Settings>("settings/Kept"), kept) << "still held, so still shared";
}

TEST_F(FieldsTest, ReadsPublicAndNonPublicFieldsByName) {
  Settings s;
  // Starts as true, the opposite of the field's value, so a read that reported success without
  // writing would be caught.
  bool secret = true;
  EXPECT_TRUE(engine::TryReadField(s, "secret", secret));
  EXPECT_FALSE(secret);
  int wrongType = 0;
  EXPECT_FALSE(engine::TryReadField(s, "title", wrongType));
  EXPECT_FALSE(engine::TryReadField(s, "nothing", wrongType));
  std::string title;
  // The static type is now the root base, which knows no title; the field must be found through
  // the object's runtime type.
  const engine::Reflected& asBase = s;
  EXPECT_TRUE(engine::TryReadFieldOf(asBase, "title", title));
  EXPECT_EQ(title, "x");
}

// One broken settings file and the text that must follow its path in the error. A null json means
// that no file is written at all.
struct ErrorCase {
  const char* name;
  const char* json;
  const char* message;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};
class SettingsErrors : public FieldsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SettingsErrors, NameTheFileAndTheField) {
  if (GetParam().json != nullptr) WriteAsset("settings/Bad.json", GetParam().json);
  try {
    engine::Assets::LoadSettings<Settings>("settings/Bad");
    // Reached only if the load returned normally, which would mean the bad content was accepted.
    FAIL();
  } catch (const engine::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("assets/settings/Bad.json") + GetParam().message);
  }
}

// Numbers are checked against the C++ type as well as the declared range: 3000000000 is above the
// int maximum of 2147483647, and 1e300 is far beyond a float. Nested paths use zero-based indexes,
// so the bad second band is reported as bands[1].max.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsErrors,
    ::testing::Values(ErrorCase{"Unknown", R"({"titel": "x"})", ": field 'titel': unknown field"},
                      ErrorCase{"WrongType", R"({"count": "3"})", ": field 'count': expected an integer, got a string"},
                      ErrorCase{"Nested", R"({"bands": [{}, {"max": true}]})",
                                ": field 'bands[1].max': expected a number, got a boolean"},
                      ErrorCase{"BadEnum", R"({"mode": "Medium"})", ": field 'mode': unknown value \"Medium\""},
                      ErrorCase{"Vector", R"({"offset": [1, 2]})", ": field 'offset': expected an array of 3 numbers"},
                      ErrorCase{"Overflow", R"({"count": 3000000000})", ": field 'count': integer out of range"},
                      ErrorCase{"CountAboveItsRange", R"({"slots": 65})", ": field 'slots': 65 is out of range (0 to 64)"},
                      ErrorCase{"CountBelowItsRange", R"({"slots": -1})", ": field 'slots': -1 is out of range (0 to 64)"},
                      ErrorCase{"NumberAboveItsRange", R"({"rate": 10.5})",
                                ": field 'rate': 10.5 is out of range (0.0 to 10.0)"},
                      ErrorCase{"NumberBeyondAFloat", R"({"rate": 1e300})", ": field 'rate': number out of range"},
                      ErrorCase{"NestedTooDeep", R"({"bands": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
                                ": arrays and objects nested 34 deep, more than the 32 a content file may use"},
                      ErrorCase{"Missing", nullptr, ": file not found"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(FieldsTest, ContentThatIsNotARegularFileOrHasAHugeNameFailsShortly) {
  std::filesystem::create_directories(root_ / "settings");
  // Opening a FIFO for reading normally waits for a writer, and none exists here, so the loader
  // must find out the file's kind without such a wait.
  ASSERT_EQ(::mkfifo((root_ / "settings/Fifo.json").c_str(), 0600), 0);
  try {
    engine::Assets::LoadSettings<Settings>("settings/Fifo");  // would block on the FIFO
    FAIL();
  } catch (const engine::LoadError& e) {
    EXPECT_EQ(std::string(e.what()), "assets/settings/Fifo.json: cannot read it: it is a FIFO, not a regular file");
  }
  // The unknown field name is 1,048,576 characters long. The error must still identify it by its
  // beginning but stay below 300 characters.
  WriteAsset("settings/Huge.json", "{\"" + std::string(1 << 20, 'f') + "\": 1}");
  try {
    engine::Assets::LoadSettings<Settings>("settings/Huge");
    FAIL();
  } catch (const engine::LoadError& e) {
    EXPECT_LT(std::string(e.what()).size(), 300u);
    // Calling rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(e.what()).rfind("assets/settings/Huge.json: field 'fff", 0), 0u) << e.what();
  }
}

TEST_F(FieldsTest, PolymorphicSettingsNameARegisteredSubtypeOnly) {
  WriteAsset("settings/Poly.json", R"({"$type": "tests.fieldtest.Settings", "title": "p"})");
  WriteAsset("settings/Wrong.json", R"({"$type": "tests.fieldtest.Other"})");
  WriteAsset("settings/Evil.json", R"({"$type": "std::filesystem::remove_all"})");
  // The caller asks for the base, and $type picks the derived class, whose own title field is then
  // filled.
  auto base = engine::Assets::LoadSettings<BaseSettings>("settings/Poly");
  ASSERT_NE(dynamic_cast<Settings*>(base.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Settings*>(base.get())->title, "p");
  // Other is registered but doesn't derive from the requested Settings, while the name in
  // Evil.json isn't registered at all. Both must end as a LoadError.
  EXPECT_THROW(engine::Assets::LoadSettings<Settings>("settings/Wrong"), engine::LoadError);
  EXPECT_THROW(engine::Assets::LoadSettings<BaseSettings>("settings/Evil"), engine::LoadError);
}

TEST_F(FieldsTest, AssetPathsCannotLeaveTheAssetsFolder) {
  // Covers a climb out at the start and in the middle of a path, an absolute path, a backslash and
  // a control character.
  for (const char* bad : {"../secret", "/etc/passwd", "scenes/../../x", "a\\b", "scenes/\nx"}) {
    EXPECT_THROW(engine::Assets::Resolve(bad), engine::LoadError) << bad;
  }
  // Characters such as = and & are allowed in asset names. No such file was written, so resolving
  // a path doesn't require the file to exist.
  EXPECT_NO_THROW(engine::Assets::Resolve("scenes/Level_12_var_levelType=new&skin=gold"));
}

TEST(TypeRegistry, CreatesByFullNameAndRefusesUnknownOrWrongTypes) {
  auto made = engine::TypeRegistry::CreateAs<BaseSettings>("tests.fieldtest.Settings");
  EXPECT_NE(dynamic_cast<Settings*>(made.get()), nullptr);
  EXPECT_THROW(engine::TypeRegistry::Create("vantry.Game.Levels.Missing"), engine::TypeError);
  EXPECT_THROW(engine::TypeRegistry::CreateAs<Settings>("tests.fieldtest.Other"), engine::TypeError);
  // The throw itself is proved above; this second attempt is only there to read the message.
  try {
    engine::TypeRegistry::Create("vantry.Game.Levels.Missing");
  } catch (const engine::TypeError& e) {
    EXPECT_STREQ(e.what(), "unknown type 'vantry.Game.Levels.Missing'");
  }
}

}  // namespace fieldtest
