/*
 * Exercises loading of JSON scenes, templates and assets into a live engine, and the error texts
 * that bad content gives. The fixture registers the component and asset types first, because the
 * text names them; load() then prepares a scene text, registers it and loads it, while errorOf()
 * builds the text into a scratch scene and hands back the error message. The types declared here
 * describe their fields through reflect(), which links the JSON keys to the members. The tests
 * then read those members back, or compare the start of the message with the file, object path and
 * field path it should name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
enum class Mood { CALM, ANGRY };
}
template <>
struct engine::EnumNames<Mood> {
  // The order must match the enumerators, since a name's index is its value: "ANGRY" at index 1
  // reads as Mood::ANGRY. The array length also sets the accepted number range, so two names allow
  // 0 to 1.
  static constexpr std::string_view names[] = {"CALM", "ANGRY"};
};

namespace {
struct Counter : Asset {
  int value = 0;
  // Left out of reflect(), so content cannot set it; it turns true through onAfterDeserialize(),
  // which shows that the hook ran.
  bool afterRead = false;
  void reflect(FieldIO& io) override { field(io, "value", value); }
  void onAfterDeserialize() override { afterRead = true; }
};

// A plain struct with no engine base. Its own reflect() is enough to nest it in Mover, and its
// fields extend the path in errors, as in "Mover.stats.steps[1]".
struct Stats {
  int power = 1;
  std::vector<float> steps;
  void reflect(FieldIO& io) {
    field(io, "power", power);
    field(io, "steps", steps);
  }
};

struct Mover : Component {
  float speed = 1.f;
  Mood mood = Mood::CALM;
  glm::vec3 offset{0.f};
  Stats stats;
  Ref<GameObject> target;
  Ref<Mover> buddy;
  std::shared_ptr<Counter> counter;
  std::shared_ptr<Template> spawn;
  // Holds -1 until awake() runs, then 0 or 1 for whether target was already set. The three values
  // tell "not called" apart from "called too early".
  int awakeSawTarget = -1;
  void reflect(FieldIO& io) override {
    field(io, "speed", speed);
    field(io, "mood", mood);
    field(io, "offset", offset);
    field(io, "stats", stats);
    field(io, "target", target);
    field(io, "buddy", buddy);
    field(io, "counter", counter);
    field(io, "spawn", spawn);
  }
  // Samples the reference at awake time, since a check made after loading could not tell when the
  // reference was filled in.
  void awake() override { awakeSawTarget = target ? 1 : 0; }
};

struct ContentTest : ::testing::Test {
  Engine engine;
  // Registration has to come before any text is prepared or built, because "type" strings are
  // looked up among the registered names. The asset "Score" is made in code, so scenes can refer
  // to it with no asset file on disk.
  ContentTest() {
    engine.types().component<Mover>("Mover");
    engine.types().asset<Counter>("Counter");
    engine.assets().make<Counter>("Score")->value = 7;
  }
  // Goes the full way through the scene manager, so the objects land in the active scene and
  // findObject() sees them. The lambda captures the shared pointer by value, which keeps the
  // prepared scene alive for as long as the registration does.
  Scene* load(const std::string& text) {
    auto p = JsonSceneSource::prepareText("test.json", text);
    engine.scenes().registerScene("T", [p](Scene& s) { p->build(s); });
    return engine.scenes().loadScene("T");
  }
  // Both steps sit inside the try because bad JSON and bad references may surface at different
  // stages. The scratch scene stands apart from the scene manager. An empty result means the text
  // built; an exception of another type escapes and fails the test.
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
};
}  // namespace

// Hero comes before Track in the text yet refers to Track/End, so references can be resolved only
// once the whole tree exists. The same path fills both a GameObject and a Mover reference: the
// field's type decides what is taken from the object.
TEST_F(ContentTest, SceneWithReferencesIsWiredBeforeCreation) {
  load(R"({"objects": [
    {"name": "Hero", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player", "layer": "Ground",
     "components": [{"type": "Mover", "speed": 2.5, "mood": "ANGRY", "offset": [0, 1, 0],
                     "stats": {"power": 4, "steps": [0.5, 1]},
                     "target": {"object": "Track/End"}, "buddy": {"object": "Track/End"},
                     "counter": {"asset": "Score"}}]},
    {"name": "Track", "children": [{"name": "End", "components": [{"type": "Mover"}]}]}
  ]})");
  auto* hero = engine.findObject("Hero");
  ASSERT_NE(hero, nullptr);
  auto* m = hero->getComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->mood, Mood::ANGRY);
  EXPECT_EQ(m->stats.power, 4);
  EXPECT_EQ(m->stats.steps.size(), 2u);
  EXPECT_EQ(m->target.get(), engine.findObject("End"));
  EXPECT_EQ(m->buddy.get(), engine.findObject("End")->getComponent<Mover>());
  EXPECT_EQ(m->counter->value, 7);
  // A value of 1 proves the reference was wired before awake() ran, not merely by the time loading
  // ended.
  EXPECT_EQ(m->awakeSawTarget, 1);
  EXPECT_EQ(hero->tag(), "Player");
  // The text gives the layer by name; "Ground" comes out as number 8.
  EXPECT_EQ(hero->layer(), 8);
  // Compared with a tolerance because the angle is the result of floating-point rotation math.
  EXPECT_NEAR(hero->transform().eulerAngles().y, 90.f, 1e-3f);
}

// Each case pairs a faulty text with the start of its message. The object is named by its path
// from the root, such as "Hero/Arm", and the field by component type and then member, with an
// index for list items.
TEST_F(ContentTest, ErrorsNameTheFileTheObjectAndTheField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // In the first case the parser stops at the brace after the trailing comma, the 32nd character
  // of the text. No finished object exists at that point, so the message gives the position
  // "objects[0]" where the later cases give a name.
  const Case cases[] = {
      {R"({"objects": [ {"name": "Hero", } ]})",
       "level.json: object \"objects[0]\": bad JSON at line 1, column 32:"},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Flyer"}]}]})",
       "level.json: object \"Hero\", field \"components[0]\": unknown component type \"Flyer\""},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "target": {"object": "Nope"}}]}]})",
       "level.json: object \"Hero\", field \"Mover.target\": missing reference: no object at "
       "\"Nope\""},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "counter": {"asset": "Nope"}}]}]})",
       "level.json: object \"Hero\", field \"Mover.counter\": missing reference: no asset named "
       "\"Nope\""},
      {R"({"objects": [{"name": "Hero", "children": [{"name": "Arm", "components": [{"type": "Mover", "speed": "fast"}]}]}]})",
       "level.json: object \"Hero/Arm\", field \"Mover.speed\": wrong field type: expected a "
       "number, got text"},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "stats": {"steps": [1, "x"]}}]}]})",
       "level.json: object \"Hero\", field \"Mover.stats.steps[1]\": wrong field type: expected a "
       "number, got text"},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "sped": 3}]}]})",
       "level.json: object \"Hero\", field \"Mover.sped\": unknown field"},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "mood": "SAD"}]}]})",
       "level.json: object \"Hero\", field \"Mover.mood\": unknown value \"SAD\" (one of: CALM, "
       "ANGRY)"},
      {R"({"objects": [{"name": "Hero", "template": "Ghost"}]})",
       "level.json: object \"Hero\", field \"template\": missing reference: no template named "
       "\"Ghost\""},
      {R"({"things": []})", "level.json: field \"objects\": a scene file holds"},
  };
  for (const auto& c : cases) {
    const std::string err = errorOf(c.text);
    // rfind with position 0 can match only at the start, so a result of 0 means "starts with". The
    // tail of a message may change without breaking the test.
    EXPECT_EQ(err.rfind(c.expected, 0), 0u)
        << "got: " << err << "\nexpected to start with: " << c.expected;
  }
}

// "Sparkle" is resolved relative to the template's root, and each copy must end up pointing at its
// own child rather than at one shared object.
TEST_F(ContentTest, TemplatesCopyWithReferencesInsideTheCopy) {
  engine.assets().addTemplate(parseTemplate("Coin", "coin.json", R"({"object":
    {"name": "Coin", "components": [{"type": "Mover", "speed": 3, "target": {"object": "Sparkle"}}],
     "children": [{"name": "Sparkle"}]}})"));
  auto tpl = engine.assets().findTemplate("Coin");
  ASSERT_TRUE(tpl);
  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. The position given here replaces the
  // root's own, which is why x reads 1 below.
  auto& a = instantiate(*tpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
  auto& b = instantiate(*tpl);
  auto* ma = a.getComponent<Mover>();
  auto* mb = b.getComponent<Mover>();
  EXPECT_EQ(ma->target.get(), &a.transform().child(0).gameObject());
  EXPECT_EQ(mb->target.get(), &b.transform().child(0).gameObject());
  EXPECT_FLOAT_EQ(a.transform().position().x, 1.f);

  // A live copy keeps inner references inside the copy and outer ones pointing out.
  auto& outside = engine.scenes().activeScene()->createObject("Outside");
  // Gives the live object one reference that leaves its tree, beside target, which stays inside
  // it. Copying has to treat the two differently.
  ma->buddy = outside.addComponent<Mover>().ref<Mover>();
  ma->speed = 9;
  // This overload copies a live object, so the speed of 9 set at run time carries over instead of
  // the template's 3.
  auto& c = instantiate(a);
  auto* mc = c.getComponent<Mover>();
  EXPECT_FLOAT_EQ(mc->speed, 9.f);
  EXPECT_EQ(mc->target.get(), &c.transform().child(0).gameObject());
  EXPECT_EQ(mc->buddy.get(), outside.getComponent<Mover>());
}

TEST_F(ContentTest, SceneInstanceOfATemplateMayOverrideFields) {
  engine.assets().addTemplate(parseTemplate(
      "Coin", "coin.json",
      R"({"object": {"name": "Coin", "components": [{"type": "Mover", "speed": 3}]}})"));
  // The raw string needs the J delimiter because the name "Coin (2)" contains a closing
  // parenthesis followed by a quote, which would end a plain raw string early.
  load(R"J({"objects": [{"template": "Coin", "name": "Coin (2)", "position": [0, 0, 5],
                        "components": [{"type": "Mover", "speed": 8}]}]})J");
  auto* coin = engine.findObject("Coin (2)");
  ASSERT_NE(coin, nullptr);
  // A count of 1 shows that the scene's Mover entry was merged into the template's Mover; a second
  // component would leave two, one with speed 3 and one with speed 8.
  EXPECT_EQ(coin->getComponents<Mover>().size(), 1u);
  EXPECT_FLOAT_EQ(coin->getComponent<Mover>()->speed, 8.f);
  EXPECT_FLOAT_EQ(coin->transform().position().z, 5.f);
}

// A level moves parts of the shared level template: objects inside the copy, by path, with
// their fields and components; references into the copy still point at the moved objects.
TEST_F(ContentTest, TemplateInstanceOverridesObjectsInsideItsCopy) {
  engine.assets().addTemplate(parseTemplate("Frame", "frame.json", R"({"object": {"name": "Frame",
    "components": [{"type": "Mover", "target": {"object": "End/Boss"}}],
    "children": [{"name": "End", "children": [{"name": "Boss", "position": [0, 0, 100],
                  "components": [{"type": "Mover", "speed": 2}]}]}]}})"));
  load(R"({"objects": [{"template": "Frame", "name": "Level", "overrides": [
           {"path": "End/Boss", "position": [0, 0, 160], "components": [{"type": "Mover", "speed": 5}]}]}]})");
  auto* level = engine.findObject("Level");
  ASSERT_NE(level, nullptr);
  // The path starts below the instance's root, so neither "Level" nor the template's own name
  // "Frame" is part of it.
  auto* bossAt = level->transform().find("End/Boss");
  ASSERT_NE(bossAt, nullptr);
  auto* boss = &bossAt->gameObject();
  EXPECT_FLOAT_EQ(boss->transform().position().z, 160.f);
  EXPECT_FLOAT_EQ(boss->getComponent<Mover>()->speed, 5.f);
  EXPECT_EQ(boss->getComponents<Mover>().size(), 1u);
  // The template's reference to End/Boss must lead to the very object that was moved to z 160,
  // which shows that overriding edits the copied object in place.
  EXPECT_EQ(level->getComponent<Mover>()->target.get(), boss);

  struct Case {
    const char* overrides;
    const char* expected;
  };
  // Faults in the override entry itself are reported against Level with the index "overrides[0]".
  // Once the path has led to an object, a bad field inside it is reported against that object,
  // "Level/End/Boss".
  const Case cases[] = {
      {R"([{"path": "End/Nope", "position": [0, 0, 1]}])",
       "level.json: object \"Level\", field \"overrides[0].path\": missing reference: no object "
       "at \"End/Nope\""},
      {R"([{"position": [0, 0, 1]}])",
       "level.json: object \"Level\", field \"overrides[0]\": an override needs a \"path\""},
      {R"([{"path": "End", "children": []}])",
       "level.json: object \"Level\", field \"overrides[0].children\": an override cannot"},
      {R"([{"path": "End/Boss", "components": [{"type": "Mover", "sped": 1}]}])",
       "level.json: object \"Level/End/Boss\", field \"Mover.sped\": unknown field"},
  };
  for (const auto& c : cases) {
    const std::string err = errorOf(
        std::string(R"({"objects": [{"template": "Frame", "name": "Level", "overrides": )") +
        c.overrides + "}]}");
    EXPECT_EQ(err.rfind(c.expected, 0), 0u)
        << "got: " << err << "\nexpected to start with: " << c.expected;
  }
}

// Mounting finds out which assets exist and of what type; their fields are read when an asset is
// first asked for. A wrong value therefore stays quiet at mount, while an unknown type is reported
// there.
TEST_F(ContentTest, AssetsAreReadWhenFirstAskedFor) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "content-test";
  std::filesystem::create_directories(dir / "assets");
  {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // mount() looks for it.
    std::ofstream(dir / "assets" / "a.json")
        << R"({"assets": [{"type": "Counter", "name": "Lives", "value": 3}]})";
    std::ofstream(dir / "assets" / "b.json")
        << R"({"assets": [{"type": "Counter", "name": "Broken", "value": "x"}]})";
    std::ofstream(dir / "assets" / "c.json") << R"({"assets": [{"type": "Nope", "name": "N"}]})";
  }
  AssetDatabase db;
  auto errors = db.mount(dir, engine.types());
  // One error and not two: "Nope" in c.json is refused now, while the text value of "Broken" in
  // b.json waits for the find() below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("unknown asset type \"Nope\""), std::string::npos);
  auto lives = db.get<Counter>("Lives");
  ASSERT_TRUE(lives);
  EXPECT_EQ(lives->value, 3);
  EXPECT_TRUE(lives->afterRead);
  // An asset that exists but cannot be read throws, whereas an unknown name gives null. Callers
  // can tell the two apart.
  EXPECT_THROW(db.find("Broken"), ContentError);
  EXPECT_EQ(db.find("Missing"), nullptr);
}

// The second object's reference fails when "Fine" has already been described, so a loader that
// built straight into the running scene would leave "Fine" behind or lose "Old Level".
TEST_F(ContentTest, AMalformedLevelLeavesTheLoadedSceneRunning) {
  load(R"({"objects": [{"name": "Old Level", "components": [{"type": "Mover"}]}]})");
  auto bad = JsonSceneSource::prepareText("bad.json", R"({"objects": [
    {"name": "Fine", "components": [{"type": "Mover"}]},
    {"name": "Broken", "components": [{"type": "Mover", "target": {"object": "Nowhere"}}]}]})");
  engine.scenes().registerScene("Bad", [bad](Scene& s) { bad->build(s); });
  // Hands out the same prepared scene on every call and answers to "Bad2" alone, so the failing
  // build is reached through a source, by both the direct and the async load.
  struct JsonSource : SceneSource {
    std::shared_ptr<PreparedScene> p;
    bool has(const std::string& n) const override { return n == "Bad2"; }
    std::shared_ptr<PreparedScene> prepare(const std::string&) override { return p; }
  };
  auto src = std::make_shared<JsonSource>();
  src->p = bad;
  engine.scenes().addSource(src);
  // A failed load gives null instead of letting ContentError out, and the running scene stays in
  // place.
  EXPECT_EQ(engine.scenes().loadScene("Bad2"), nullptr);
  EXPECT_NE(engine.findObject("Old Level"), nullptr);
  EXPECT_EQ(engine.findObject("Fine"), nullptr);
  auto op = engine.scenes().loadSceneAsync("Bad2");
  // Gives the async load several frames to reach its failure, which op then reports.
  for (int i = 0; i < 4; ++i) engine.step(0.02f);  // the half-built objects left nothing behind
  EXPECT_TRUE(op->failed());
  EXPECT_NE(engine.findObject("Old Level"), nullptr);
}

// Mood has two names, so 7 lies outside 0 to 1. Without the check, the number would become an enum
// value that no name covers.
TEST_F(ContentTest, EnumNumbersMustBeInRange) {
  EXPECT_NE(
      errorOf(R"({"objects": [{"name": "Hero", "components": [{"type": "Mover", "mood": 7}]}]})")
          .find("value 7 is out of range (0 to 1)"),
      std::string::npos);
  EXPECT_NE(errorOf(R"({"objects": [{"name": 5}]})").find("field \"name\": wrong field type"),
            std::string::npos);
}

// A reference in JSON names an object, but this field wants a Transform, so the loader must take
// that object's transform. Cam again comes before its target in the text.
TEST_F(ContentTest, TransformFieldsPointAtTheNamedObject) {
  struct Follower : Component {
    Ref<Transform> target;
    void reflect(FieldIO& io) override { field(io, "target", target); }
  };
  engine.types().component<Follower>("Follower");
  load(
      R"({"objects": [{"name": "Cam", "components": [{"type": "Follower", "target": {"object": "Hero/Head"}}]},
                       {"name": "Hero", "children": [{"name": "Head"}]}]})");
  auto* f = engine.findObject("Cam")->getComponent<Follower>();
  ASSERT_TRUE(f->target);
  EXPECT_EQ(&f->target->gameObject(), engine.findObject("Head"));
  // Only Cam is copied, and Hero/Head lies outside it, so the copy keeps pointing at the original
  // Head.
  auto& copy = instantiate(*engine.findObject("Cam"));
  EXPECT_EQ(&copy.getComponent<Follower>()->target->gameObject(), engine.findObject("Head"));
}
