/*
 * Presents ad cards through CardAdPresenter inside a running engine and compares what the card
 * shows with the callbacks that come back. The creatives come from the mounted content, so the
 * tests read titles and count-downs from the request instead of fixing them. Time passes only when
 * a test calls run.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game_types/GameTypes.h"
#include "services/ads/AdCard.h"

using namespace Runner::Services;

namespace {

struct CardWorld {
  engine::Engine engine;
  std::shared_ptr<CardAdPresenter> presenter;
  CardWorld() {
    // The mount is handed the type registry, so the game types go in first.
    registerGameTypes(engine.types());
    engine.assets().mount(GAME_CONTENT_DIR, engine.types());
    presenter = std::make_shared<CardAdPresenter>(engine);
  }
  void run(float seconds) {
    // Rounds up to whole slices: run(0.1f) makes two steps, and run(0.12f) would make three.
    for (float t = 0; t < seconds; t += 0.05f) engine.step(0.05f);
  }
  AdShowRequest request(AdFormat f) {
    // The first creative in catalogue order that serves the format is taken; with none, a default
    // request comes back.
    auto catalogue = engine.assets().get<HouseAdCatalogue>("House Ads");
    for (const auto& c : catalogue->creatives)
      if (c.serves(f)) return {f, "unit", c};
    return {};
  }
};

}  // namespace

TEST(AdCardTest, ARewardedCardPaysOnlyAfterItsCountDownAndThenMayBeClosed) {
  CardWorld w;
  std::vector<std::string> calls;
  AdShowCallbacks cb;
  cb.displayed = [&] { calls.push_back("displayed"); };
  cb.clicked = [&] { calls.push_back("clicked"); };
  cb.rewardEarned = [&] { calls.push_back("reward"); };
  cb.closed = [&] { calls.push_back("closed"); };
  cb.failed = [&](const std::string&) { calls.push_back("failed"); };
  const auto req = w.request(AdFormat::Rewarded);
  ASSERT_FALSE(req.creative.title.empty());
  // The count-down must outlast the one-second run below, or the early Close would meet a card
  // that may already be closed.
  ASSERT_GT(req.creative.countdownSeconds, 1.f);
  w.presenter->present(req, cb);
  ASSERT_TRUE(w.presenter->busy());
  auto* card = w.presenter->card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed"}));
  EXPECT_EQ(card->titleLabel->text, req.creative.title);
  EXPECT_TRUE(card->gameObject().activeInHierarchy());
  EXPECT_FALSE(card->closeButton->gameObject().activeSelf());

  w.run(1.0f);
  EXPECT_NE(card->countdownLabel->text.find("Reward in"), std::string::npos);
  card->Click();
  card->Close();  // no close button yet: nothing happens
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "clicked"}));

  // A full count-down on top of the second already run passes the end, whatever length the content
  // gives it.
  w.run(req.creative.countdownSeconds);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "clicked", "reward"}));
  EXPECT_TRUE(card->closeButton->gameObject().activeSelf());
  EXPECT_TRUE(card->closeButton->press());
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "clicked", "reward", "closed"}));
  w.run(0.1f);
  EXPECT_FALSE(w.presenter->busy());
}

TEST(AdCardTest, AnInterstitialCardClosesWithoutAReward) {
  CardWorld w;
  int rewards = 0, closed = 0;
  AdShowCallbacks cb;
  cb.rewardEarned = [&] { ++rewards; };
  cb.closed = [&] { ++closed; };
  const auto req = w.request(AdFormat::Interstitial);
  w.presenter->present(req, cb);
  auto* card = w.presenter->card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->kindLabel->text, "AD");
  // The extra 0.2 s keeps rounding in the summed steps from leaving the count-down just short of
  // its end.
  w.run(req.creative.countdownSeconds + 0.2f);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(card->closable());
  card->Close();
  EXPECT_EQ(closed, 1);
}

TEST(AdCardTest, TheBannerStripShowsTheCreative) {
  CardWorld w;
  int clicks = 0;
  const auto req = w.request(AdFormat::Banner);
  w.presenter->showBanner(req.creative, glm::vec4(1.f), [&] { ++clicks; });
  EXPECT_TRUE(w.presenter->bannerShown());
  auto banners = w.engine.findObjectsOfType<AdBanner>();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->titleLabel->text, req.creative.title);
  EXPECT_TRUE(banners[0]->button->press());
  EXPECT_EQ(clicks, 1);
  w.presenter->hideBanner();
  EXPECT_FALSE(w.presenter->bannerShown());
}
