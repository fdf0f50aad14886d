/*
 * Checks what a store vote leads to: the store page directly, or the in-app review flow, depending
 * on isVoteAppInApp. The recording system actions show which URL was opened, and
 * PanelReviewService shows whether a panel came up. The last test drives the review service alone,
 * first requesting a flow and then launching it with the info received.
 */
#include "services/review/ReviewService.h"
#include "services/zum/StoreReview.h"
#include "services_zum/ZumWorld.h"

using namespace zumtest;

TEST(StoreReviewTest, FiveStarsOpenTheStorePageWhenInAppReviewIsOff) {
  ZumWorld w;
  w.start();
  w.firebase->isVoteAppInApp = false;
  StoreReview::VoteStore(*w.zum);
  ASSERT_EQ(w.system->openedUrls.size(), 1u);
  EXPECT_EQ(w.system->openedUrls[0], w.settings->store.pageUrl);
  EXPECT_FALSE(w.settings->store.pageUrl.empty());
}

TEST(StoreReviewTest, FiveStarsRequestAndLaunchTheReviewFlowWhenInAppReviewIsOn) {
  ZumWorld w;
  auto review =
      std::make_shared<PanelReviewService>(w.engine, w.system, w.settings->store.pageUrl, true);
  // Installed under the interface type, before start().
  installService<ReviewService>(w.engine, review);
  w.start();
  w.firebase->isVoteAppInApp = true;
  StoreReview::VoteStore(*w.zum);
  w.run(0.1f);
  ASSERT_EQ(review->shownCount(), 1);
  ASSERT_NE(review->panel(), nullptr);
  EXPECT_TRUE(w.system->openedUrls.empty());
  review->panel()->rateButton->press();  // the player rates on the store
  // Launching the flow opened no URL; only the button press does.
  ASSERT_EQ(w.system->openedUrls.size(), 1u);
  EXPECT_EQ(w.system->openedUrls[0], w.settings->store.pageUrl);

  // A second vote in the same run completes without a panel.
  StoreReview::VoteStore(*w.zum);
  w.run(0.1f);
  EXPECT_EQ(review->shownCount(), 1);
}

TEST(StoreReviewTest, LaunchingWithAStaleRequestIsRefused) {
  ZumWorld w;
  PanelReviewService review(w.engine, w.system, "https://store.example/game", false);
  std::optional<ReviewRequest> request;
  review.requestReviewFlow([&](const ReviewRequest& r) { request = r; });
  // The request is answered through its callback, so a step is needed before the info can be read.
  w.step();
  ASSERT_TRUE(request && request->info);
  std::optional<ReviewErrorCode> first, second;
  review.launchReviewFlow(*request->info, [&](ReviewErrorCode c) { first = c; });
  // The same info is used twice: the first launch spends it, so this one gets InvalidRequest.
  review.launchReviewFlow(*request->info, [&](ReviewErrorCode c) { second = c; });
  w.step();
  EXPECT_EQ(first, ReviewErrorCode::NoError);
  EXPECT_EQ(second, ReviewErrorCode::InvalidRequest);
}
