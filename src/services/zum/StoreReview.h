#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// The store side of a five-star vote: the in-app review flow when the remote flag
// "vote_app_in_app" is on, else the game's store page. Menus call these; the vote itself is
// logged by the menu ("Voting_stars" through ZUMManager.LogEvent).
struct StoreReview {
  // Runs the review sequence on `owner` or opens the store page.
  static void VoteStore(engine::Component& owner);
  // Requests a review flow, then launches it; failures are logged ("RequestReviewAndroid1:",
  // "RequestReviewAndroid2:" with the error code) and nothing else happens.
  static engine::Coroutine RequestReview();
  // The store page of the settings, through the platform's open-address call.
  static bool OpenStorePage();
};
