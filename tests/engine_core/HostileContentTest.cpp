// Content written to break the loader: numbers no float holds, trees too deep, templates
// that multiply, asset chains, huge sibling lists. Each gets a clear error or plain work.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// The fields cover a float, an int, a 64-bit integer and a vector, since each converts JSON
// numbers with its own limits.
struct Gauge : Component {
  float speed = 1.f;
  int count = 0;
  int64_t big = 0;
  glm::vec3 offset{0.f};
  void reflect(FieldIO& io) override {
    field(io, "speed", speed);
    field(io, "count", count);
    field(io, "big", big);
    field(io, "offset", offset);
  }
};

// Refers to another asset of its own type, so reading one Link leads to reading the next. The
// chain test relies on this.
struct Link : Asset {
  std::shared_ptr<Link> next;
  void reflect(FieldIO& io) override { field(io, "next", next); }
};

struct Counted : Component {
  // Has to be set right after the component is added, because onDestroy() counts through it
  // without a check.
  int* destroyed = nullptr;
  void onDestroy() override { ++*destroyed; }
};

struct HostileContent : ::testing::Test {
  Engine engine;
  // The process id keeps test processes running at the same time from writing into each other's
  // folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hostile-content-" + std::to_string(::getpid()));
  HostileContent() {
    engine.types().component<Gauge>("Gauge");
    engine.types().asset<Link>("Link");
  }
  ~HostileContent() override {
    // With an error code, remove_all does not throw, which matters in a destructor. Tests that
    // write no files have no folder to remove, and that is fine too.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Creates the parent folders first, since an ofstream does not. The temporary stream closes at
  // the end of its statement, so the text is complete for whoever reads it next.
  void write(const std::string& relative, const std::string& text) {
    const auto path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The error a scene text gives when it is built, or "" when it builds.
  std::string errorOf(const std::string& text) {
    try {
      auto p = JsonSceneSource::prepareText("level.json", text);
      Scene s("scratch", 99);
      p->build(s);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  // Takes the object's JSON directly, without an outer "object" key. The made-up file path is what
  // error messages will name.
  void addTemplate(const std::string& name, const std::string& objectJson) {
    engine.assets().addTemplate(parseTemplate(name, "templates/" + name + ".json", objectJson));
  }
};

// The fields follow a comma in the text, so they must not be empty, or the JSON would be
// malformed.
std::string gaugeScene(const std::string& fields) {
  return R"({"objects": [{"name": "Hero", "components": [{"type": "Gauge", )" + fields + "}]}]}";
}

// Wraps the leaf in the given number of parents. Each one adds two levels of JSON nesting, an
// object and an array, but just one level to the object tree.
std::string childrenChain(int levels, const std::string& leaf = R"({"name": "leaf"})") {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  s += leaf;
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// 1e999 is too large even for a double, so the text itself fails to parse and the object is named
// by position. 1e300 fits a double but not a float, so it is caught when the field is read, by
// which time the object has a name. 18446744073709551615 is the largest unsigned 64-bit value, too
// big for both integer fields.
TEST_F(HostileContent, NumbersOutOfRangeNameTheFileObjectAndField) {
  const struct {
    std::string fields;
    std::string expected;
  } cases[] = {
      {R"("speed": 1e999)", "level.json: object \"objects[0].components[0]\", field \"speed\""},
      {R"("speed": -1e999)", "level.json: object \"objects[0].components[0]\", field \"speed\""},
      {R"("speed": 1e300)",
       "level.json: object \"Hero\", field \"Gauge.speed\": number out of range"},
      {R"("offset": [0, -1e300, 0])",
       "level.json: object \"Hero\", field \"Gauge.offset\": number out of range"},
      {R"("count": 18446744073709551615)",
       "level.json: object \"Hero\", field \"Gauge.count\": number out of range"},
      {R"("big": 18446744073709551615)",
       "level.json: object \"Hero\", field \"Gauge.big\": number out of range"},
  };
  for (const auto& c : cases) {
    const std::string error = errorOf(gaugeScene(c.fields));
    EXPECT_TRUE(has(error, c.expected)) << c.fields << "\ngot: " << error;
  }
  // Values just inside the limits must still pass: 3.4e38 is slightly below the largest float, and
  // -2147483648 is the smallest 32-bit int.
  EXPECT_EQ(errorOf(gaugeScene(R"("speed": 3.4e38, "count": -2147483648, "big": -1)")), "");
}

TEST_F(HostileContent, AnAssetFileWithAHugeNumberIsReportedAndTheOthersStayUsable) {
  write("assets/bad.json", R"({"assets": [{"type": "Link", "name": "bad", "x": 1e999}]})");
  write("assets/good.json", R"({"assets": [{"type": "Link", "name": "good"}]})");
  const auto errors = engine.assets().mount(folder, engine.types());
  // A number that cannot be parsed spoils the whole file, so it is reported at mount, unlike a
  // value of the wrong type, which waits until the asset is read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(has(errors[0], (folder / "assets/bad.json").string() + ": object \"assets[0]\", "
                                                                     "field \"x\": bad JSON"))
      << errors[0];
  EXPECT_NE(engine.assets().get<Link>("good"), nullptr);
}

// JSON nesting and object depth are limited separately. A chain of 100 uses 2 levels for the
// scene, 200 for the parents and 1 for the leaf, 203 in all and under 256, and its 101 objects are
// under 128.
TEST_F(HostileContent, TreesDeeperThanTheLimitAreRefusedAtReadTime) {
  // 100,000 levels in one file: the reader stops it long before anything recurses.
  EXPECT_TRUE(has(errorOf(R"({"objects": [)" + childrenChain(100000) + "]}"),
                  "nest deeper than 256 levels"));
  // Within one file the tree may go as deep as its text allows ...
  EXPECT_EQ(errorOf(R"({"objects": [)" + childrenChain(100) + "]}"), "");
  // ... but templates inside templates add up, and the tree they make has a limit too.
  addTemplate("Deep", childrenChain(100));
  // The outer leaf is itself the root of the template copy, so 60 parents plus the template's 101
  // objects make 161 levels, over the limit of 128. Each text alone is shallow enough, so the
  // depth has to be counted across templates while building.
  const std::string error = errorOf(
      R"({"objects": [)" + childrenChain(60, R"({"name": "leaf", "template": "Deep"})") + "]}");
  EXPECT_TRUE(has(error, "objects nest deeper than 128 levels")) << error;
  EXPECT_TRUE(has(error, "templates/Deep.json")) << error;
}

TEST_F(HostileContent, TemplatesThatMultiplyStopAtTheBudgetWithAClearError) {
  // Sixteen templates each holding four copies of the next: 4^16 objects, and no cycle.
  for (int i = 0; i < 16; ++i) {
    const std::string next = "Fan" + std::to_string(i + 1);
    std::string children;
    for (int k = 0; k < 4; ++k)
      children += std::string(k ? ", " : "") + R"({"name": "c", "template": ")" + next + "\"}";
    // Fan0 is added before Fan1 exists, which works because template names inside a template are
    // looked up when it is built, not when it is parsed.
    addTemplate(
        "Fan" + std::to_string(i),
        i == 15 ? R"({"name": "end"})" : R"({"name": "f", "children": [)" + children + "]}");
  }
  const std::string error = errorOf(R"({"objects": [{"name": "Root", "template": "Fan0"}]})");
  EXPECT_TRUE(has(error, "more than 100000 objects in one scene or copy")) << error;
  EXPECT_EQ(engine.liveComponentCount(), 0u);

  // The same budget guards copies made while playing.
  auto fan = engine.assets().findTemplate("Fan0");
  // Here the error reaches the caller as an exception, since instantiate() has no scene load
  // around it to turn it into a null result.
  EXPECT_THROW(instantiate(*fan), ContentError);
  // A fan-out within the budget builds.
  EXPECT_EQ(errorOf(R"({"objects": [{"name": "Root", "template": "Fan10"}]})"), "");
}

TEST_F(HostileContent, AChainOfAssetsReferringToEachOtherEndsInAnError) {
  std::string assets;
  for (int i = 0; i < 10000; ++i)
    assets += std::string(i ? "," : "") + R"({"type": "Link", "name": "a)" + std::to_string(i) +
              R"(", "next": {"asset": "a)" + std::to_string(i + 1) + "\"}}";
  assets += R"(, {"type": "Link", "name": "a10000"})";
  write("assets/chain.json", R"({"assets": [)" + assets + "]}");
  // Mounting succeeds because the links are not followed yet; the depth matters once a read goes
  // from one asset to the next.
  ASSERT_TRUE(engine.assets().mount(folder, engine.types()).empty());
  try {
    engine.assets().find("a0");
    // Reached only if find() returned normally, so the test fails instead of passing without a
    // check.
    ADD_FAILURE() << "a chain of 10,000 assets was read";
  } catch (const ContentError& e) {
    EXPECT_TRUE(has(e.what(), "refer to assets more than 64 deep")) << e.what();
  }
  // Short chains and cycles read as before.
  EXPECT_NE(engine.assets().get<Link>("a9950"), nullptr);
  // From a9950 to a10000 there are 50 links, under the limit of 64. These reads also show that the
  // failed read of a0 left the database usable.
  EXPECT_EQ(engine.assets().get<Link>("a9950")->next->next->name(), "a9952");
}

TEST_F(HostileContent, AHundredThousandSiblingsAreDestroyedOnceEach) {
  int destroyed = 0;
  auto* scene = engine.scenes().activeScene();
  Scene& s = scene ? *scene : engine.scenes().persistentScene();
  GameObject& parent = s.createObject("Parent");
  constexpr int kSiblings = 100000;
  for (int i = 0; i < kSiblings; ++i) {
    GameObject& child = s.createObject("child", &parent.transform());
    child.addComponent<Counted>().destroyed = &destroyed;
    // Adds 100 grandchildren that carry no counter, so the siblings are not all bare leaves and
    // the expected count stays at 100,000.
    if (i % 1000 == 0) s.createObject("grandchild", &child.transform());
  }
  // Taken before the parent is destroyed, to check that a reference held elsewhere turns empty
  // along with its object.
  Ref<GameObject> someChild = parent.transform().child(500).gameObject().ref();
  // Acts at once instead of at the end of a frame, so the count can be checked without a step.
  engine.destroyImmediate(parent);
  EXPECT_EQ(destroyed, kSiblings);
  EXPECT_FALSE(someChild);
  EXPECT_TRUE(s.roots().empty());
  EXPECT_EQ(engine.liveComponentCount(), 0u);
}

TEST_F(HostileContent, UnloadingASceneOfAHundredThousandRootsDestroysEachOnce) {
  // Local to the test while the engine belongs to the fixture and lives longer, so the counted
  // objects must be gone before the test returns.
  int destroyed = 0;
  engine.scenes().registerScene("Wide", [&destroyed](Scene& s) {
    for (int i = 0; i < 100000; ++i)
      s.createObject("root").addComponent<Counted>().destroyed = &destroyed;
  });
  ASSERT_NE(engine.scenes().loadScene("Wide"), nullptr);
  engine.scenes().registerScene("Empty", [](Scene&) {});
  // Loading another scene is what unloads "Wide", and its roots must be destroyed by the time the
  // call returns.
  ASSERT_NE(engine.scenes().loadScene("Empty"), nullptr);
  EXPECT_EQ(destroyed, 100000);
  EXPECT_EQ(engine.liveComponentCount(), 0u);
}

TEST_F(HostileContent, ASceneIsAskedForByNameNeverByPath) {
  write("scenes/Home.json", R"({"objects": [{"name": "Managers"}]})");
  // A real file sits where "../assets/config" would lead from the scenes folder, so joining the
  // name to the folder would find it. The null result therefore comes from refusing the name, not
  // from a file that is absent.
  write("assets/config.json", R"({"objects": [{"name": "Not a scene"}]})");
  engine.scenes().addSource(std::make_shared<JsonSceneSource>(folder / "scenes"));
  EXPECT_NE(engine.scenes().loadScene("Home"), nullptr);
  for (const char* name : {"../assets/config", "..", "/etc/passwd", "a\\b", ".hidden", ""})
    EXPECT_EQ(engine.scenes().loadScene(name), nullptr) << name;
  EXPECT_EQ(engine.findObject("Not a scene"), nullptr);
  // Spaces are allowed in a scene name, while a line break or a length of 129 characters is
  // refused.
  EXPECT_TRUE(isSceneName("Level 12"));
  EXPECT_FALSE(isSceneName(std::string("Level\n12")));
  EXPECT_FALSE(isSceneName(std::string(129, 'a')));
}
