/*
 * Takes HouseAdNetwork through initialising, loading and showing ads, with creatives from a list
 * or from a local HTTP server. Net couples the network to a clock moved by hand; notifications
 * come out of update, and the subscriptions turn them into text lines that a test takes and
 * compares. Loads need an initialised SDK, and an ad must be loaded before it is shown. The server
 * tests wait on real I/O, so they step until a line arrives, within a limit of real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "services/ads/HouseAdNetwork.h"
#include "services_common/LocalServer.h"

using namespace Runner::Services;

namespace {

const char* kKey =
    "Qm7rTz2Kp_Wx9Lc4Hn8Vb3Ys6Dg1Fj5Ek0Ua-Ri7Oe2Pw9Iq4Mt8Nz3Xc6Bv1Al5Sd0Gh7Jk2Lf9Ze4Ty8Uu3R";

// Each unit has its own id, which lets a test pass a valid id to the wrong format. The 2 s latency
// is what the steps of 1.9, 0.2 and 2 s are measured against.
AdSettings units() {
  AdSettings s;
  s.rewardedUnit = "5e1f0c9a7b3d2e48";
  s.interstitialUnit = "a09c4e7f1d6b3852";
  s.interstitialUnit2 = "7c2b9e0d5a4f1368";
  s.bannerUnit = "e4a1d8b06f297c53";
  s.appOpenUnit = "3f8c6a1e0b7d5249";
  s.loadLatencySeconds = 2.0;
  return s;
}

// Only r serves rewarded ads, so a reward of 3 coins shows that the creative was chosen by format.
std::vector<HouseAdCreative> creatives() {
  HouseAdCreative a;
  a.id = "a";
  a.title = "A";
  a.formats = {"interstitial", "appOpen", "banner"};
  HouseAdCreative r;
  r.id = "r";
  r.title = "R";
  r.formats = {"rewarded"};
  r.rewardLabel = "coins";
  r.rewardAmount = 3;
  return {a, r};
}

// A network with every notification of every format recorded as "format type [code]".
struct Net {
  std::shared_ptr<HouseAdNetwork> net;
  std::vector<std::string> seen;
  // Grows together with seen, but take empties only seen. This list keeps the full history, so the
  // two do not share indexes.
  std::vector<AdEvent> events;
  // Declared after the two lists its callbacks write to, so the subscriptions are destroyed before
  // those lists are.
  std::vector<AdSubscription> subs;
  double now = 0.0;
  bool sdkReady = false;

  explicit Net(AdSettings s = units(), std::shared_ptr<AdPresenter> p = nullptr,
               engine::net::HttpStart http = {}) {
    HouseAdNetwork::Options o{s, creatives(), std::move(p), std::move(http), 7};
    net = std::make_shared<HouseAdNetwork>(std::move(o));
    for (AdFormat f :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen})
      subs.push_back(net->subscribe(f, [this](const AdEvent& e) {
        std::string line = std::string(toString(e.format)) + " " + toString(e.type);
        if (e.type == AdEventType::LoadFailed || e.type == AdEventType::DisplayFailed)
          line += std::string(" ") + toString(e.error.code);
        seen.push_back(line);
        events.push_back(e);
      }));
    subs.push_back(net->onSdkInitialized([this] { sdkReady = true; }));
  }
  // The key is set before initialising, and the step of zero length delivers the resulting
  // notification without moving the clock.
  void init(const std::string& key = kKey) {
    net->setSdkKey(key);
    net->initializeSdk();
    step(0);
  }
  // update takes the absolute time, so now is a running total. step(0) delivers what is pending
  // without bringing a load closer to its latency.
  void step(double dt) {
    now += dt;
    net->update(now);
  }
  // Hands over the lines since the last take, so that each check sees only what its own calls
  // caused.
  std::vector<std::string> take() {
    auto s = std::move(seen);
    seen.clear();
    return s;
  }
};
using Lines = std::vector<std::string>;

}  // namespace

TEST(HouseAdNetworkTest, LoadsTakeTheLatencyAndNotificationsComeFromTheStep) {
  Net n;
  n.net->LoadInterstitial("a09c4e7f1d6b3852");  // before initialisation
  n.step(0);
  EXPECT_EQ(n.take(), Lines{"interstitial load failed SDK_NOT_INITIALIZED"});
  n.init();
  EXPECT_TRUE(n.sdkReady);
  n.net->LoadInterstitial("a09c4e7f1d6b3852");
  n.net->LoadRewardedAd("5e1f0c9a7b3d2e48");
  n.net->LoadInterstitial("0000000000000000");
  n.net->LoadRewardedAd("a09c4e7f1d6b3852");  // an interstitial unit asked for as rewarded
  EXPECT_TRUE(n.take().empty());              // nothing from inside a call
  // At 1.9 s the two bad ids have already failed, since they do not wait for the latency, while
  // the two valid loads are still under way.
  n.step(1.9);
  EXPECT_EQ(n.take(), (Lines{"interstitial load failed INVALID_AD_UNIT_ID",
                             "rewarded load failed INVALID_AD_UNIT_ID"}));
  EXPECT_FALSE(n.net->IsInterstitialReady("a09c4e7f1d6b3852"));
  n.step(0.2);
  auto loaded = n.take();
  // Both loads fall due in the same step and the test demands no order between them, so the lines
  // are sorted before comparing.
  std::sort(loaded.begin(), loaded.end());
  EXPECT_EQ(loaded, (Lines{"interstitial loaded", "rewarded loaded"}));
  EXPECT_TRUE(n.net->IsInterstitialReady("a09c4e7f1d6b3852"));
  EXPECT_TRUE(n.net->IsRewardedAdReady("5e1f0c9a7b3d2e48"));
  // This unit was not loaded: being ready belongs to a unit, not to its whole format.
  EXPECT_FALSE(n.net->IsInterstitialReady("7c2b9e0d5a4f1368"));
}

// The malformed key is paired with a fill rate of 1.0, so its failure cannot come from fill. It is
// the load that reports the bad key.
TEST(HouseAdNetworkTest, FillRateAndKeyDecideWhetherALoadGetsAnAd) {
  const struct {
    const char* name;
    double fill;
    const char* key;
    const char* expected;
  } cases[] = {
      {"always", 1.0, kKey, "rewarded loaded"},
      {"never", 0.0, kKey, "rewarded load failed NO_FILL"},
      {"no key", 1.0, "", "rewarded load failed INVALID_SDK_KEY"},
      {"malformed key", 1.0, "not a key!", "rewarded load failed INVALID_SDK_KEY"},
  };
  for (const auto& c : cases) {
    auto s = units();
    s.fillRate = c.fill;
    Net n(s);
    n.init(c.key);
    n.net->LoadRewardedAd(s.rewardedUnit);
    n.step(2.0);
    EXPECT_EQ(n.take(), Lines{c.expected}) << c.name;
  }
  // About half of the loads fill at a rate of one half.
  auto s = units();
  s.fillRate = 0.5;
  // Without latency a load is settled by the very next step, which keeps the 400 rounds apart.
  s.loadLatencySeconds = 0;
  Net n(s);
  n.init();
  int filled = 0;
  for (int i = 0; i < 400; ++i) {
    n.net->LoadRewardedAd(s.rewardedUnit);
    n.step(0.1);
    for (auto& l : n.take()) filled += l == "rewarded loaded";
    // A filled ad is shown before the next round loads again. The two steps deliver what the show
    // reports, and take drops those lines so they are not mixed with the next load.
    if (n.net->IsRewardedAdReady(s.rewardedUnit)) {
      n.net->ShowRewardedAd(s.rewardedUnit);
      n.step(0);
      n.step(0);
      n.take();
    }
  }
  // 400 loads at one half give 200 on average with a standard deviation of 10, so the limits lie
  // five deviations away on either side.
  EXPECT_GT(filled, 150);
  EXPECT_LT(filled, 250);
}

TEST(HouseAdNetworkTest, AShownAdReportsDisplayRevenueRewardAndHideInOrder) {
  const struct {
    const char* name;
    bool complete;
    AdFormat format;
    Lines expected;
  } cases[] = {
      {"rewarded",
       true,
       AdFormat::Rewarded,
       {"rewarded displayed", "rewarded revenue paid", "rewarded reward received",
        "rewarded hidden"}},
      {"interstitial",
       true,
       AdFormat::Interstitial,
       {"interstitial displayed", "interstitial revenue paid", "interstitial hidden"}},
      {"failing run", false, AdFormat::Rewarded, {"rewarded display failed AD_DISPLAY_FAILED"}},
  };
  for (const auto& c : cases) {
    auto presenter = std::make_shared<HeadlessAdPresenter>(c.complete);
    Net n(units(), presenter);
    n.init();
    const std::string unit =
        c.format == AdFormat::Rewarded ? units().rewardedUnit : units().interstitialUnit;
    n.net->show(c.format, unit);  // not loaded yet
    n.step(0);
    EXPECT_EQ(n.take(), Lines{std::string(toString(c.format)) + " display failed AD_NOT_READY"});
    n.net->load(c.format, unit);
    // A step of exactly 2 s is enough: the load is due when the latency is reached, not only once
    // it is passed.
    n.step(2);
    n.take();
    n.net->show(c.format, unit);
    // One step of zero length brings the full sequence, from displayed to hidden.
    n.step(0);
    EXPECT_EQ(n.take(), c.expected) << c.name;
    // This holds for the failing run too: its ad is gone although it was not displayed, so a new
    // show needs a new load.
    EXPECT_FALSE(n.net->isReady(c.format, unit)) << c.name;  // a shown ad is used up
    if (c.format == AdFormat::Rewarded && c.complete) {
      // Counted from the end because events still holds the earlier not-ready and loaded entries.
      // With six entries the last is the hide, and index 4 is the reward.
      const auto& reward = n.events[n.events.size() - 2];
      EXPECT_EQ(reward.rewardLabel, "coins");
      EXPECT_EQ(reward.rewardAmount, 3);
    }
  }
}

TEST(HouseAdNetworkTest, TheBannerLoadsWhenCreatedAndStaysShown) {
  auto presenter = std::make_shared<HeadlessAdPresenter>(true);
  Net n(units(), presenter);
  n.init();
  // No separate load call follows; creating the banner starts the load, which takes the same 2 s
  // latency.
  n.net->createBanner(units().bannerUnit, BannerPosition::BottomCenter);
  n.step(2);
  EXPECT_EQ(n.take(), Lines{"banner loaded"});
  n.net->showBanner(units().bannerUnit);
  n.step(0);
  EXPECT_TRUE(presenter->bannerShown());
  // The banner reports its revenue but no displayed line, unlike the full-screen formats above.
  EXPECT_EQ(n.take(), Lines{"banner revenue paid"});
}

namespace {

// An ad server with a behaviour per format, keeping the keys and queries it was sent.
struct AdServer {
  LocalServer server;
  std::mutex mutex;
  std::vector<std::string> keys, queries;
  // Read on the server's side without the lock, so a test fills it before its first load.
  std::map<std::string, std::function<void(httplib::Response&)>> byFormat;
  AdServer() {
    server.server.Get("/ad", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock covers only the recording and ends before the format's answer runs, so a slow
        // answer does not hold it.
        std::lock_guard lock(mutex);
        keys.push_back(req.get_header_value("X-Sdk-Key"));
        queries.push_back(req.get_param_value("format") + "/" + req.get_param_value("unit"));
      }
      auto it = byFormat.find(req.get_param_value("format"));
      if (it != byFormat.end()) it->second(res);
    });
    server.start();
  }
};

// Counts the lines since the last take. Real time bounds the wait at 10 s while the network's
// clock moves 0.001 s a turn; when the limit passes it just returns, and the caller's comparison
// fails.
void stepUntil(Net& n, size_t lines) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (n.seen.size() < lines && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
    n.step(0.001);
  }
}

}  // namespace

TEST(HouseAdNetworkTest, AnAdServerFillsOrNotAndItsFaultsAreLoadFailures) {
  AdServer srv;
  srv.byFormat["rewarded"] = [](httplib::Response& res) {
    res.set_content(R"({"creative": {"id": "srv", "title": "FROM THE SERVER",
                       "countdownSeconds": 3, "rewardAmount": 2}})",
                    "application/json");
  };
  srv.byFormat["interstitial"] = [](httplib::Response& res) { res.status = 204; };
  srv.byFormat["appOpen"] = [](httplib::Response& res) { res.status = 500; };
  // A title that is a number makes the creative unreadable, which ends as SERVER_ERROR just like
  // the plain 500 above.
  srv.byFormat["banner"] = [](httplib::Response& res) {
    res.set_content(R"({"creative": {"title": 5}})", "application/json");
  };
  auto s = units();
  // The trailing slash must not spoil the path: the requests are still expected at /ad.
  s.serverUrl = srv.server.url("/");
  s.serverTimeoutSeconds = 2;
  auto presenter = std::make_shared<HeadlessAdPresenter>(true);
  Net n(s, presenter, engine::net::HttpClient::start);
  n.init();
  const struct {
    AdFormat format;
    std::string unit;
    const char* expected;
  } cases[] = {
      {AdFormat::Rewarded, s.rewardedUnit, "rewarded loaded"},
      {AdFormat::Interstitial, s.interstitialUnit, "interstitial load failed NO_FILL"},
      {AdFormat::AppOpen, s.appOpenUnit, "appOpen load failed SERVER_ERROR"},
      {AdFormat::Banner, s.bannerUnit, "banner load failed SERVER_ERROR"},
  };
  // One load at a time, each waiting for its answer, so the recorded queries keep the order of the
  // cases and the rewarded one is at index 0.
  for (const auto& c : cases) {
    n.net->load(c.format, c.unit);
    stepUntil(n, 1);
    EXPECT_EQ(n.take(), Lines{c.expected});
  }
  // The key goes in a header and nowhere else.
  std::lock_guard lock(srv.mutex);
  // Four loads make four requests, so neither the empty answer nor the faults were tried again.
  ASSERT_EQ(srv.keys.size(), 4u);
  for (auto& k : srv.keys) EXPECT_EQ(k, kKey);
  EXPECT_EQ(srv.queries[0], "rewarded/5e1f0c9a7b3d2e48");
  for (auto& q : srv.queries) EXPECT_EQ(q.find(kKey), std::string::npos);
}

TEST(HouseAdNetworkTest, ASlowOrAbsentAdServerTimesOut) {
  AdServer srv;
  srv.byFormat["rewarded"] = [](httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the server is slow
    res.set_content(R"({"creative": {}})", "application/json");
  };
  auto s = units();
  s.serverUrl = srv.server.url();
  // The answer takes five times this long, so the time-out comes first.
  s.serverTimeoutSeconds = 0.1;
  Net n(s, nullptr, engine::net::HttpClient::start);
  n.init();
  n.net->LoadRewardedAd(s.rewardedUnit);
  stepUntil(n, 1);
  EXPECT_EQ(n.take(), Lines{"rewarded load failed NETWORK_TIMEOUT"});

  // Nothing is expected to listen on port 1, so the connection fails at once and is told apart
  // from a time-out. Net took its settings by value, so this change does not reach the first
  // network.
  s.serverUrl = "http://127.0.0.1:1";
  Net gone(s, nullptr, engine::net::HttpClient::start);
  gone.init();
  gone.net->LoadRewardedAd(s.rewardedUnit);
  stepUntil(gone, 1);
  EXPECT_EQ(gone.take(), Lines{"rewarded load failed NETWORK_ERROR"});
}

TEST(HouseAdNetworkTest, ServerCreativesAreCheckedFieldByField) {
  std::string error;
  auto c = HouseAdNetwork::parseServerCreative(
      R"({"creative": {"title": "T", "colour": [0.1, 0.2, 0.3, 1], "rewardAmount": 5}})", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->title, "T");
  EXPECT_EQ(c->rewardAmount, 5);
  // Each entry pairs a body with a fragment of its message. 1e999 follows the JSON grammar but
  // overflows a double, so the parser refuses it, and the message names the path to the field.
  const struct {
    const char* body;
    const char* error;
  } bad[] = {
      {"[]", "expected {\"creative\": {...}}"},
      {R"({"creative": {"colour": [1, 2]}})", "field \"colour\": expected four numbers"},
      {R"({"creative": {"countdownSeconds": -1}})", "field \"countdownSeconds\""},
      {R"({"creative": {"rewardAmount": 1.5}})", "field \"rewardAmount\""},
      {"{", "ad server answer: bad JSON"},
      {R"({"creative": {"revenue": 1e999}})",
       "ad server answer: object \"creative\", field \"revenue\": bad JSON"},
  };
  for (const auto& b : bad) {
    // Cleared so that text left by the previous case cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(HouseAdNetwork::parseServerCreative(b.body, error)) << b.body;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}
