/*
 * Checks that what is saved under a key comes back with the same kind and content, and that wrong
 * kinds, damaged rows and failed writes end in a default or a false result. The Value variant
 * drives the helpers: its index picks the save call, the load call and the name in kKindNames.
 * Most loads answer a missing value with the caller's default, so load() asks twice with different
 * defaults to notice one. Tests put a SaveStore over a SaveDatabase in a scratch folder, and start
 * a LogCapture after the setup whose messages should not count.
 */
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine_storage/StorageTestSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <variant>

namespace {

using engine::SaveDatabase;
using engine::SaveStore;
using nlohmann::json;
using storage_test::contains;
using storage_test::LogCapture;
using storage_test::ScratchDir;

using Value = std::variant<bool, int, float, std::string, json>;
// Same order as the alternatives of Value, because Value::index() is used to look names up here. A
// new kind needs an entry in both, plus a branch in save() and load().
const char* const kKindNames[] = {"bool", "int", "float", "text", "record"};

// Picks the call by the exact type held in the variant. `if constexpr` drops the other branches
// for each type, so a bool is not quietly saved as an int.
bool save(SaveStore& store, const std::string& key, const Value& value) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) return store.saveBool(key, v);
        if constexpr (std::is_same_v<T, int>) return store.saveInt(key, v);
        if constexpr (std::is_same_v<T, float>) return store.saveFloat(key, v);
        if constexpr (std::is_same_v<T, std::string>) return store.saveText(key, v);
        if constexpr (std::is_same_v<T, json>) return store.saveRecord(key, v);
      },
      value);
}

// Loads `key` as kind number `kind` (index into Value); none when the store answered with the
// default.
std::optional<Value> load(const SaveStore& store, const std::string& key, std::size_t kind) {
  switch (kind) {
    case 0: {
      // Ask twice with opposite defaults: a stored value answers the same both times.
      const bool a = store.loadBool(key, false), b = store.loadBool(key, true);
      return a == b ? std::optional<Value>(a) : std::nullopt;
    }
    case 1: {
      // A missing key answers 0 and then 1, which differ, so the result is none. A stored 42
      // answers 42 both times.
      const int a = store.loadInt(key, 0), b = store.loadInt(key, 1);
      return a == b ? std::optional<Value>(a) : std::nullopt;
    }
    case 2: {
      const float a = store.loadFloat(key, 0.0f), b = store.loadFloat(key, 1.0f);
      // NaN does not equal itself, so a stored NaN would look like a default without this line.
      // Neither default is NaN, so two NaN answers must come from the row.
      if (std::isnan(a) && std::isnan(b)) return Value(a);
      return a == b ? std::optional<Value>(a) : std::nullopt;
    }
    case 3: {
      const auto a = store.loadText(key, "<a>"), b = store.loadText(key, "<b>");
      return a == b ? std::optional<Value>(a) : std::nullopt;
    }
    default: {
      // Records need no second question: loadRecord() takes no default and returns an empty
      // optional itself.
      auto record = store.loadRecord(key);
      return record ? std::optional<Value>(*record) : std::nullopt;
    }
  }
}

struct Case {
  std::string key;
  Value value;
};

// Samples of all five kinds, chosen at the edges: both ends of int, a float below the normal
// range, infinity and NaN, empty values and a JSON null, which is a stored record and not a
// missing one. The text with a NUL is given its length of 3, or the string would end after "a".
std::vector<Case> everyKind() {
  const json inventory = {{"slots",
                           {{{"itemID", "dollar"}, {"quantity", 100}},
                            {{"itemID", "key"}, {"quantity", 3}},
                            {{"itemID", "hero_ninja"}, {"quantity", 1}}}}};
  return {
      {"Is Retrying", true},
      {"Is Key Collected", false},
      {"CurrentLevel", 42},
      {"int min", std::numeric_limits<int>::min()},
      {"int max", std::numeric_limits<int>::max()},
      {"CurrentProcessRewardInGame", 0.1f},
      {"float tiny", 1e-38f},
      {"float max", std::numeric_limits<float>::max()},
      {"float -inf", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"ChoosedHero", std::string("hero_ninja")},
      {"empty text", std::string()},
      {"utf8 text", std::string("h\xc3\xa9ros \xe2\x9c\x93")},
      {"text with nul", std::string("a\0b", 3)},
      {"Inventory", inventory},
      {"ListMaiWheelRewardClaimed", json::array({1, 4, 2})},
      {"empty list", json::array()},
      {"ListCountWatchADSShop", json::array({{{"itemID", "hat_cap"}, {"countWatchADS", 2}}})},
      {"LastRewardClaimedTime", json{{"time", "2026-12-23T04:15:00"}}},
      {"null record", json(nullptr)},
  };
}

// Stricter than ==: the kinds must match, and 0.0 and -0.0 count as different. It is looser in one
// point, as two NaNs count as the same.
bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return (std::isnan(*f) && std::isnan(g)) || (*f == g && std::signbit(*f) == std::signbit(g));
  }
  return a == b;
}

TEST(SaveStore, EveryKindRoundTripsAcrossAReopen) {
  ScratchDir dir;
  const auto cases = everyKind();
  {
    // This store lives in its own scope, so the values below are read through a second database
    // opened on the file.
    SaveStore store(SaveDatabase::open(dir.file()));
    ASSERT_TRUE(store.isPersistent());
    for (const auto& c : cases) ASSERT_TRUE(save(store, c.key, c.value)) << c.key;
  }
  LogCapture log;
  auto database = SaveDatabase::open(dir.file());
  EXPECT_EQ(database->journalMode(), "wal");
  SaveStore store(database);
  for (const auto& c : cases) {
    // The sample's own index says which kind to ask for.
    const auto loaded = load(store, c.key, c.value.index());
    ASSERT_TRUE(loaded) << c.key;
    EXPECT_TRUE(sameValue(*loaded, c.value)) << c.key;
    EXPECT_TRUE(store.hasKey(c.key)) << c.key;
  }
  EXPECT_TRUE(log.warnings().empty());
  EXPECT_TRUE(log.errors().empty());
}

// Missing is the normal state of a new game, so it must not warn, unlike a row that exists but
// cannot be read.
TEST(SaveStore, MissingKeysYieldTheDefaultQuietly) {
  ScratchDir dir;
  SaveStore store(SaveDatabase::open(dir.file()));
  LogCapture log;
  EXPECT_TRUE(store.loadBool("reachedBossAreaForTheFirstTime", true));
  EXPECT_EQ(store.loadInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store.loadFloat("CurrentProcessRewardInGame", 0.25f), 0.25f);
  EXPECT_EQ(store.loadText("ChoosedHat", "hat_default"), "hat_default");
  EXPECT_FALSE(store.loadRecord("Inventory").has_value());
  EXPECT_FALSE(store.hasKey("Inventory"));
  EXPECT_TRUE(log.warnings().empty());
}

TEST(SaveStore, ASaveReplacesTheValueAndItsKindAndDeleteRemovesIt) {
  ScratchDir dir;
  SaveStore store(SaveDatabase::open(dir.file()));
  ASSERT_TRUE(store.saveRecord("Inventory", json{{"slots", json::array({1, 2, 3})}}));
  ASSERT_TRUE(store.saveRecord("Inventory", json{{"slots", json::array()}}));
  EXPECT_EQ(store.loadRecord("Inventory"), (json{{"slots", json::array()}}));
  ASSERT_TRUE(store.saveInt("k", 5));
  // The same key changes from int to text, so the save must replace the kind together with the
  // value.
  ASSERT_TRUE(store.saveText("k", "five"));
  EXPECT_EQ(store.loadText("k", ""), "five");
  // A default string_view has a null data pointer, which could easily be bound as NULL. The key is
  // empty as well, and that is a valid key.
  ASSERT_TRUE(store.saveText(std::string_view(), std::string_view()));  // empty, not NULL
  // The default differs from the stored text, so an empty answer can only come from the row.
  EXPECT_EQ(store.loadText("", "<default>"), "");

  EXPECT_TRUE(store.deleteKey("k"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(store.deleteKey("never saved"));
  EXPECT_FALSE(store.hasKey("k"));
  // A second database on the same file sees the delete, so it did not stay inside the first
  // connection.
  SaveStore reopened(SaveDatabase::open(dir.file()));
  EXPECT_FALSE(reopened.hasKey("k"));
  EXPECT_TRUE(reopened.hasKey("Inventory"));
}

TEST(SaveStore, ReadingAnotherKindGivesTheDefaultAndOneWarning) {
  ScratchDir dir;
  SaveStore store(SaveDatabase::open(dir.file()));
  // One sample per kind, in the order of Value, so the loop counters serve both as kind numbers
  // and as indexes into kKindNames.
  const std::vector<Value> samples{true, 7, 1.5f, std::string("7"), json{{"time", 7}}};
  for (std::size_t saved = 0; saved < samples.size(); ++saved) {
    const std::string key = std::string("k-") + kKindNames[saved];
    ASSERT_TRUE(save(store, key, samples[saved]));
    // Kept across all wrong reads of one key. For the saved bool, reading it as int warns first,
    // and reading it as float, text and record then stays silent.
    bool said = false;
    for (std::size_t read = 0; read < samples.size(); ++read) {
      if (read == saved) continue;
      // A new capture for each read, so the count below belongs to that read alone.
      LogCapture log;
      // bool/int/float/text ask twice to tell a stored value from the default
      EXPECT_FALSE(load(store, key, read)) << key << " read as " << kKindNames[read];
      const auto warnings = log.warnings();
      // Said once: the stored row went to the quarantine the first time.
      ASSERT_EQ(warnings.size(), said ? 0u : 1u) << key << " read as " << kKindNames[read];
      if (said) continue;
      said = true;
      EXPECT_TRUE(contains(warnings[0], "\"" + key + "\"")) << warnings[0];
      // The first warning names both kinds, the stored one and the one asked for: " bool " and "
      // as int" in the first round.
      EXPECT_TRUE(contains(warnings[0], std::string(" ") + kKindNames[saved] + " ")) << warnings[0];
      EXPECT_TRUE(contains(warnings[0], std::string(" as ") + kKindNames[read])) << warnings[0];
      EXPECT_TRUE(contains(warnings[0], "quarantine")) << warnings[0];
    }
    // the stored value is untouched by the failed reads
    EXPECT_TRUE(sameValue(*load(store, key, saved), samples[saved]));
  }
}

TEST(SaveStore, MalformedStoredRowsGiveTheDefaultAndOneWarning) {
  ScratchDir dir;
  auto database = SaveDatabase::open(dir.file());
  SaveStore store(database);
  // Rows as a damaged or edited file could hold them, written behind the store's back.
  database->connection().execute(
      "INSERT INTO save_values(key, kind, value) VALUES"
      "('bad json', 'record', '{\"slots\": [1, 2'),"
      "('int as text', 'int', 'twelve'),"
      "('int too big', 'int', 1099511627776),"
      "('bool of 5', 'bool', 5),"
      "('float too big', 'float', 1e300),"
      "('text as number', 'text', 12),"
      "('odd kind', 'bignum', 12)");
  struct Probe {
    std::string key;
    std::function<bool()> answeredDefault;
  };
  // Each default differs from what a careless conversion would give. 1099511627776 is 2 to the
  // power of 40 and does not fit a 32-bit int, 1e300 is far beyond the largest float, and a bool
  // of 5 would turn into true, so its default is false.
  const std::vector<Probe> probes{
      {"bad json", [&] { return !store.loadRecord("bad json"); }},
      {"int as text", [&] { return store.loadInt("int as text", -3) == -3; }},
      {"int too big", [&] { return store.loadInt("int too big", -3) == -3; }},
      {"bool of 5", [&] { return store.loadBool("bool of 5", false) == false; }},
      {"float too big", [&] { return store.loadFloat("float too big", 2.0f) == 2.0f; }},
      {"text as number", [&] { return store.loadText("text as number", "d") == "d"; }},
      {"odd kind", [&] { return store.loadInt("odd kind", -3) == -3; }},
  };
  for (const auto& probe : probes) {
    LogCapture log;
    EXPECT_TRUE(probe.answeredDefault()) << probe.key;
    const auto warnings = log.warnings();
    // One warning per damaged row, even though loadBool(), loadInt() and the others all return a
    // plain default to the caller.
    ASSERT_EQ(warnings.size(), 1u) << probe.key;
    EXPECT_TRUE(contains(warnings[0], "\"" + probe.key + "\"")) << warnings[0];
  }
}

TEST(SaveStore, KeysAndTextsAreStoredAsPlainData) {
  ScratchDir dir;
  // Keys with quotes, SQL text, parameter and wildcard characters, nothing at all, a NUL or
  // non-ASCII letters. They come back whole only if none of it is read as SQL.
  const std::vector<std::string> keys{
      "it's",
      "\"quoted\"",
      "a;b",
      "'); DROP TABLE save_values; --",
      "\"; DELETE FROM save_values WHERE 1=1; --",
      "x' OR '1'='1",
      "?1",
      "%_*",
      "",
      std::string("nul\0inside", 10),
      "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
  };
  {
    SaveStore store(SaveDatabase::open(dir.file()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Every key gets its own number, so two keys that fell together would show as a wrong value.
      ASSERT_TRUE(store.saveInt(keys[i], static_cast<int>(i) + 100));
      // The suffix makes a second row, whose value is the awkward text itself; that covers values
      // as well as keys.
      ASSERT_TRUE(store.saveText(keys[i] + "#text", keys[i]));
    }
  }
  auto database = SaveDatabase::open(dir.file());
  SaveStore store(database);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.loadInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(store.loadText(keys[i] + "#text", "<none>"), keys[i]) << i;
  }
  // 11 keys with two rows each make 22. Fewer would mean that keys had merged or rows had been
  // deleted.
  EXPECT_EQ(database->connection().queryInt("SELECT count(*) FROM save_values"),
            static_cast<long long>(2 * keys.size()));
  EXPECT_FALSE(store.hasKey("nul"));  // the key is the whole text, not up to its first NUL
}

TEST(SaveStore, AFailedSaveReturnsFalseAndLogsInsteadOfThrowing) {
  ScratchDir dir;
  // A busy timeout of zero makes SQLite report a locked database at once instead of waiting for
  // the other connection.
  auto database =
      SaveDatabase::open(dir.file(), {.now = {}, .busyTimeout = std::chrono::milliseconds(0)});
  SaveStore store(database);
  ASSERT_TRUE(store.saveInt("CountSpin", 1));

  // Another process holding the write lock makes the save fail at once (no wait allowed here).
  engine::sqlite::Connection other(dir.file().string(), SQLITE_OPEN_READWRITE);
  // BEGIN IMMEDIATE takes the write lock right away, without needing a write first.
  other.execute("BEGIN IMMEDIATE");
  LogCapture log;
  EXPECT_FALSE(store.saveInt("CountSpin", 2));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(contains(log.errors()[0], "\"CountSpin\""));
  other.execute("ROLLBACK");

  // The refused save left the old value in place, and once the lock is released the same store can
  // save again without being reopened.
  EXPECT_EQ(store.loadInt("CountSpin", 0), 1);
  EXPECT_TRUE(store.saveInt("CountSpin", 3));
  EXPECT_EQ(store.loadInt("CountSpin", 0), 3);
}

TEST(SaveStore, ARecordThatCannotBeWrittenAsJsonKeepsTheOldValue) {
  ScratchDir dir;
  SaveStore store(SaveDatabase::open(dir.file()));
  ASSERT_TRUE(store.saveRecord("Inventory", json{{"slots", json::array()}}));
  LogCapture log;
  // The bytes ff fe are not valid UTF-8. A json value can hold them, but nlohmann's dump() throws
  // on them by default; the store must turn that into a false result and one logged error.
  EXPECT_FALSE(store.saveRecord("Inventory", json{{"itemID", std::string("\xff\xfe")}}));
  EXPECT_EQ(log.errors().size(), 1u);
  // The earlier record is still there, so a save that fails must not clear the row first.
  EXPECT_EQ(store.loadRecord("Inventory"), (json{{"slots", json::array()}}));
}

}  // namespace
