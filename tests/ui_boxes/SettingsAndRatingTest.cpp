/*
 * Presses the buttons of the settings box and the rating box in a simulated world and checks the
 * flags, looks, logged events and follow-up actions that result, then checks a small colour
 * picker. Each fixture builds its box by hand and wires it while its objects are inactive, so the
 * components find their references set when they wake. A test then shows the box, steps once and
 * presses buttons. Helpers that read logged events first let the world run on briefly, and their
 * counts cover the whole test so far.
 */
#include "audio/SoundManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio_scene/AudioSystem.h"
#include "services/review/ReviewService.h"
#include "ui/boxes/BoxRate.h"
#include "ui/boxes/BoxSettings.h"
#include "ui/boxes/GraphicColorPicker.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core::UI;

namespace {

// The settings box over a sound manager with every switch on.
struct SettingsFixture : ::testing::Test, BoxesWorld {
  SoundManager* sound = nullptr;
  BoxSettings* box = nullptr;
  engine::ui::Button *music = nullptr, *effects = nullptr, *vibration = nullptr;
  engine::GameObject *musicOn = nullptr, *musicOff = nullptr, *effectOn = nullptr,
                     *effectOff = nullptr, *vibrationOn = nullptr, *vibrationOff = nullptr;

  // The audio system gets its backend before the sound manager wakes, and the silent one needs no
  // sound device. Music and effects are put on explicitly, while vibration keeps the manager's own
  // starting value. The panel stays inactive to the end of the constructor, so a test can still
  // change a flag before show() and see the box pick it up.
  SettingsFixture() {
    engine::AudioSystem::of(w.engine).install(
        w.engine, std::make_unique<engine::audio::SilentAudioBackend>());
    auto& s = object("Sound Manager");
    s.setActive(false);
    sound = &s.addComponent<SoundManager>();
    s.setActive(true);
    sound->SetStatusMusicOn();
    sound->SetStatusEffectOn();
    auto& panel = object("Settings");
    panel.setActive(false);
    // Takes the two pointers by reference, so one call fills both fixture members and returns the
    // button that owns the two looks.
    auto toggle = [&](const char* name, engine::GameObject*& on, engine::GameObject*& off) {
      auto& b = button(name, panel);
      on = &object("On", &b.gameObject());
      off = &object("Off", &b.gameObject());
      return &b;
    };
    music = toggle("Music", musicOn, musicOff);
    effects = toggle("Effects", effectOn, effectOff);
    vibration = toggle("Vibration", vibrationOn, vibrationOff);
    box = &panel.addComponent<BoxSettings>();
    box->BtnMusicOn = musicOn->ref();
    box->BtnMusicOff = musicOff->ref();
    box->BtnEffectOn = effectOn->ref();
    box->BtnEffectOff = effectOff->ref();
    box->BtnVibrationOn = vibrationOn->ref();
    box->BtnVibrationOff = vibrationOff->ref();
    box->btnMusic = music->ref<engine::ui::Button>();
    box->btnEffect = effects->ref<engine::ui::Button>();
    box->btnVibration = vibration->ref<engine::ui::Button>();
    box->container =
        panel.addComponent<OrbitEngine::UI::UIElement>().ref<OrbitEngine::UI::UIElement>();
  }
  // Counts exact name matches among the events recorded since the test began, so a later call
  // includes what an earlier one counted. The short run comes first so that events just raised are
  // among those read.
  int logged(const std::string& name) {
    run(0.1);
    int n = 0;
    for (auto& e : w.eventNames()) n += e == name;
    return n;
  }
};

TEST_F(SettingsFixture, EachSwitchFlipsItsFlagAndItsLook) {
  // Effects go off before the box is shown while music stays on, so the first look is checked in
  // both states.
  sound->SetStatusEffectOff();
  box->show();
  step();
  EXPECT_TRUE(musicOn->activeSelf());
  EXPECT_FALSE(musicOff->activeSelf());
  EXPECT_FALSE(effectOn->activeSelf());  // the look follows the flag at start
  EXPECT_TRUE(effectOff->activeSelf());
  struct Case {
    engine::ui::Button* button;
    // The flags are read through functions because each case needs the live value both before and
    // after the press.
    std::function<int()> flag;
    engine::GameObject *on, *off;
  } cases[] = {{music, [&] { return sound->statusMusic; }, musicOn, musicOff},
               {effects, [&] { return sound->statusEffect; }, effectOn, effectOff},
               {vibration, [&] { return sound->vibration; }, vibrationOn, vibrationOff}};
  for (auto& c : cases) {
    // The check is against the earlier value, not a fixed one, because the switches start
    // differently: effects begin off and go on, music begins on and goes off. Exactly one of the
    // two looks must be active after the press, matching the new flag.
    const int before = c.flag();
    c.button->press();
    EXPECT_NE(c.flag() != 0, before != 0) << c.button->name();
    EXPECT_EQ(c.on->activeSelf(), c.flag() != 0) << c.button->name();
    EXPECT_EQ(c.off->activeSelf(), c.flag() == 0) << c.button->name();
  }
}

TEST_F(SettingsFixture, MusicTwiceIsWhereItStartedAndLogsTwice) {
  box->show();
  step();
  const int before = sound->statusMusic;
  music->press();
  music->press();
  EXPECT_EQ(sound->statusMusic, before);
  EXPECT_TRUE(musicOn->activeSelf());
  // Two presses give two events even though the flag ends where it began, so it is the press that
  // is logged and not a net change.
  EXPECT_EQ(logged("ChangeStatusMusicSound"), 2);
  vibration->press();
  EXPECT_EQ(logged("ChangeStatusMusicSound"), 2);  // vibration logs nothing
}

// The rating box: five stars, a confirm and a close button.
struct RatingFixture : ::testing::Test, BoxesWorld {
  BoxRate* box = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<engine::ui::Button*> stars;
  engine::ui::Button* confirm = nullptr;
  std::shared_ptr<Runner::Services::PanelReviewService> review;

  // The panel is made inactive on its own before the root wakes, so the box component runs while
  // its panel stays hidden until Show(). The last step lets the woken box start before a test
  // touches it.
  RatingFixture() {
    auto& root = object("Rating");
    root.setActive(false);  // its fields are set before it wakes, as content does
    panel = &object("Panel", &root);
    auto& bg = panel->addComponent<OrbitEngine::UI::UIElement>();
    panel->setActive(false);
    box = &root.addComponent<BoxRate>();
    box->bg = bg.ref<OrbitEngine::UI::UIElement>();
    // Order matters here: a star's place in the list is the number the box reports, so "Star 1" is
    // 0 and "Star 5" is 4. The filled look is read back as child 0 of the star.
    for (int i = 0; i < 5; ++i) {
      auto& b = button("Star " + std::to_string(i + 1), *panel);
      object("Filled", &b.gameObject());
      stars.push_back(&b);
      box->listStar.push_back(b.gameObject().ref());
    }
    confirm = &button("Confirm", *panel);
    box->btnConfirm = confirm->ref<engine::ui::Button>();
    root.setActive(true);
    step();
  }
  // Installs the service under its base type, which is how it is looked up, and keeps the concrete
  // pointer so that a test can read shownCount(). Call it before voting.
  void useReviewService() {
    review = std::make_shared<Runner::Services::PanelReviewService>(
        w.engine, w.system, w.settings->store.pageUrl, true);
    Runner::Services::installService<Runner::Services::ReviewService>(w.engine, review);
  }
  std::vector<nlohmann::json> votes() {
    run(0.1);
    std::vector<nlohmann::json> out;
    for (auto& e : w.events())
      if (e["name"] == "Voting_stars") out.push_back(e);
    return out;
  }
  // `star` counts from zero, so vote(3) gives four stars and vote(4) five. The run after the
  // confirm leaves time for the panel to close and the follow-up to happen.
  void vote(int star) {
    box->Show();
    step();
    stars[size_t(star)]->press();
    confirm->press();
    run(0.2);
  }
};

TEST_F(RatingFixture, StarsFillUpToTheChosenOne) {
  box->Show();
  step();
  for (int chosen = 0; chosen < 5; ++chosen) {
    stars[size_t(chosen)]->press();
    EXPECT_EQ(box->starNumber, chosen);
    // Choosing star 2, for example, must leave stars 0 to 2 filled and 3 and 4 empty.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(stars[size_t(i)]->transform().child(0).gameObject().activeSelf(), i <= chosen)
          << chosen << " " << i;
  }
}

TEST_F(RatingFixture, FourStarsCloseAndLogWithoutAReview) {
  useReviewService();
  vote(3);
  EXPECT_FALSE(panel->activeSelf());
  auto v = votes();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].dump().find("\"starNumber\"") != std::string::npos, true);
  // The search goes over the event's JSON text, so it does not depend on where the parameter is
  // nested. The number is logged as a quoted string and counts from zero, hence "3" for four
  // stars.
  EXPECT_NE(v[0].dump().find("\"3\""), std::string::npos) << v[0].dump();
  // The review service is installed, so a count of zero comes from the star number and not from a
  // missing service.
  EXPECT_EQ(review->shownCount(), 0);
  EXPECT_TRUE(w.system->openedUrls.empty());
}

TEST_F(RatingFixture, FiveStarsAskForTheReviewFlowOrOpenTheStorePage) {
  useReviewService();
  w.firebase->isVoteAppInApp = true;
  vote(4);
  EXPECT_EQ(review->shownCount(), 1);
  EXPECT_TRUE(w.system->openedUrls.empty());
  // The same five-star vote now takes the other branch. No address was opened by the first vote,
  // so a single opened page belongs to this one, and both votes are logged whichever branch they
  // took.
  w.firebase->isVoteAppInApp = false;
  vote(4);
  ASSERT_EQ(w.system->openedUrls.size(), 1u);
  EXPECT_EQ(w.system->openedUrls[0], w.settings->store.pageUrl);
  EXPECT_EQ(votes().size(), 2u);
}

TEST(GraphicColorPickerTest, PicksFromThePaletteAndIgnoresAnIndexPastIt) {
  BoxesWorld b;
  auto& g = b.object("Picker");
  auto& img = b.object("Image", &g).addComponent<engine::ui::Image>();
  auto& picker = g.addComponent<GraphicColorPicker>();
  picker.targetGraphic = {img.ref<engine::ui::Graphic>()};
  picker.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  picker.setColorIndex(1);
  EXPECT_EQ(img.colour, glm::vec4(0, 1, 0, 1));
  // Two colours make 0 and 1 the valid indexes. Index 2 is the first one past the end and must
  // leave the green from the call before in place.
  picker.setColorIndex(2);
  EXPECT_EQ(img.colour, glm::vec4(0, 1, 0, 1));
}

}  // namespace
