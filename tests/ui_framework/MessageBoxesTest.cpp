/*
 * Checks two boxes that show text in a panel and close it after a time: a dialog driven by events
 * and a message set by a direct call. Dialogs arrive over the event bus or a channel object, and
 * both routes fill the same labels. In both fixtures a listener counts closes as they start, while
 * shown() turns false only when the panel is inactive, so a running close animation can be told
 * from a finished one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameworkSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "messaging/EventBus.h"
#include "ui/framework/BoxDialog.h"
#include "ui/framework/BoxMessage.h"

using namespace OrbitEngine::UI;
using Runner::Core::UI::BoxDialog;
using Runner::Core::UI::BoxMessage;

namespace {

// A dialog box: the box object holds the panel (shown by a 0.25 s animation), two labels and a
// close button inside the panel.
struct DialogTest : uiframework::FrameworkFixture {
  BoxDialog* box = nullptr;
  UIElement* panelUi = nullptr;
  engine::ui::Text* title = nullptr;
  engine::ui::Text* content = nullptr;
  engine::ui::Button* closeButton = nullptr;
  std::shared_ptr<DialogEventGameEvent> channel = std::make_shared<DialogEventGameEvent>();
  int closes = 0;

  DialogTest() {
    auto& root = object("BoxDialog");
    box = &root.addComponent<BoxDialog>();
    root.setActive(false);  // set up before it starts listening
    panelUi = &panel("Panel", &root);
    panelUi->tweenShow = scaleAsset(0.25f);
    auto& p = panelUi->gameObject();
    title = &object("Title", &p).addComponent<engine::ui::Text>();
    content = &object("Content", &p).addComponent<engine::ui::Text>();
    closeButton = &object("Close", &p).addComponent<engine::ui::Button>();
    box->container = panelUi->ref<UIElement>();
    box->titleLabel = title->ref<engine::ui::Text>();
    box->contentLabel = content->ref<engine::ui::Text>();
    box->btnClose = closeButton->ref<engine::ui::Button>();
    box->dialogEvents.push_back(channel);
    panelUi->onStartCloseEvent.AddListener([this] { ++closes; });
    root.setActive(true);
  }
  bool shown() const { return panelUi->gameObject().activeSelf(); }
};

TEST_F(DialogTest, ShowsTheEventAndClosesByItsRules) {
  struct Case {
    const char* name;
    DialogEvent e;
    bool closeButton;
    bool closedAfterTime;
  };
  // The values are content, title, whether the close button shows, and the seconds until the box
  // closes itself. The button overrides the time: the second case stays up although it carries 1
  // s. A time of 0 means no timed close.
  const Case cases[] = {
      {"timed", {"Please try again!", "No Ads Available", false, 1.f}, false, true},
      {"with a close button", {"Sure?", "Quit", true, 1.f}, true, false},
      {"no button, no time: stays up", {"Coming soon!", "Coming soon!", false, 0.f}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closes = 0;
    EventBus::Trigger(c.e);
    EXPECT_TRUE(shown());
    EXPECT_EQ(title->text, c.e.title);
    EXPECT_EQ(content->text, c.e.content);
    EXPECT_EQ(closeButton->gameObject().activeSelf(), c.closeButton);
    // One frame short of the second no close has begun. The 0.5 s after that covers the missing
    // frame and the 0.25 s closing animation.
    seconds(1.f - uiframework::kDt);
    EXPECT_EQ(closes, 0);
    seconds(0.5f);
    EXPECT_EQ(closes, c.closedAfterTime ? 1 : 0);
    EXPECT_EQ(shown(), !c.closedAfterTime);
    // The timed box is closed by now and must stay so; the other two are closed here, ready for
    // the next case.
    box->OnBack();
    seconds(0.5f);
    EXPECT_FALSE(shown());
  }
}

TEST_F(DialogTest, ATapOutsideIsIgnoredWhileTheCloseButtonShows) {
  EventBus::Trigger(DialogEvent{"Sure?", "Quit", true, 0.f});
  box->onBackEvenryWhere();
  seconds(0.5f);
  EXPECT_TRUE(shown());
  // The new dialog takes over the box that is still up and hides the button, so the same tap now
  // closes it.
  EventBus::Trigger(DialogEvent{"Coming soon!", "Coming soon!", false, 0.f});
  box->onBackEvenryWhere();
  seconds(0.5f);
  EXPECT_FALSE(shown());
}

TEST_F(DialogTest, DialogsRaisedOnTheDialogChannelReachTheBox) {
  channel->Raise(DialogEvent{"Please try again!", "No Ads Available", false, 1.f});
  EXPECT_TRUE(shown());
  EXPECT_EQ(title->text, "No Ads Available");
  seconds(1.5f);
  EXPECT_FALSE(shown());
  // A disabled box hears neither.
  box->setEnabled(false);
  channel->Raise(DialogEvent{"a", "b", false, 0.f});
  EventBus::Trigger(DialogEvent{"c", "d", false, 0.f});
  EXPECT_FALSE(shown());
  // Disabling the box takes it off the channel and the bus alike.
  EXPECT_EQ(channel->ListenerCount(), 0u);
  EXPECT_EQ(EventBus::ListenerCount<DialogEvent>(), 0u);
}

TEST_F(DialogTest, TheTimedCloseWaitsInGameTime) {
  engine.time().setTimeScale(0.5f);
  EventBus::Trigger(DialogEvent{"x", "y", false, 1.f});
  // At half speed 1.5 s of frames are 0.75 s of game time; the wait of 1 s ends after 2 s of
  // frames.
  seconds(1.5f);
  EXPECT_EQ(closes, 0);
  seconds(0.5f + uiframework::kDt);
  EXPECT_EQ(closes, 1);
}

TEST_F(DialogTest, BackCancelsThePendingCloseSoTheNextDialogStaysUp) {
  EventBus::Trigger(DialogEvent{"first", "", false, 1.f});
  seconds(0.25f);
  panelUi->RegisterOnBack = true;
  panelUi->OnBack();  // closed through the panel itself, as a back press does
  seconds(0.25f);
  EventBus::Trigger(DialogEvent{"second", "", false, 0.f});
  // The first dialog's timer would have ended 0.5 s into this run and closed the second dialog.
  seconds(1.f);
  EXPECT_TRUE(shown());
  EXPECT_EQ(content->text, "second");
  EXPECT_EQ(closes, 1);
}

TEST_F(DialogTest, TheTimedCloseStopsWithItsObject) {
  EventBus::Trigger(DialogEvent{"x", "y", false, 1.f});
  seconds(0.5f);
  box->gameObject().setActive(false);
  seconds(1.f);
  EXPECT_EQ(closes, 0);
  box->gameObject().setActive(true);
  seconds(1.f);
  EXPECT_EQ(closes, 0);  // that sequence is gone for good
  engine.destroy(box->gameObject());
  // The frame lets the destruction take effect before the bus is tried again.
  frames(1);
  EventBus::Trigger(DialogEvent{"x", "y", false, 1.f});  // nobody listens any more
  EXPECT_EQ(EventBus::ListenerCount<DialogEvent>(), 0u);
}

struct MessageTest : uiframework::FrameworkFixture {
  BoxMessage* box = nullptr;
  UIElement* panelUi = nullptr;
  engine::ui::Text* text = nullptr;
  int closes = 0;
  MessageTest() {
    auto& root = object("BoxMessage");
    box = &root.addComponent<BoxMessage>();
    panelUi = &panel("Panel", &root);
    panelUi->gameObject().setActive(true);  // as left in the editor
    text = &object("Text", &panelUi->gameObject()).addComponent<engine::ui::Text>();
    box->panel = panelUi->ref<UIElement>();
    box->messageText = text->ref<engine::ui::Text>();
    panelUi->onStartCloseEvent.AddListener([this] { ++closes; });
    frames(1);  // start: the panel is closed at once
  }
  bool shown() const { return panelUi->gameObject().activeSelf(); }
};

TEST_F(MessageTest, StartsClosedAndShowsAMessageForHalfASecond) {
  EXPECT_FALSE(shown());
  // The close at the start hides the panel without raising the event that is counted here.
  EXPECT_EQ(closes, 0);
  box->SetMessage("Not enough gold");
  EXPECT_TRUE(shown());
  EXPECT_EQ(text->text, "Not enough gold");
  seconds(0.5f - uiframework::kDt);
  EXPECT_TRUE(shown());
  frames(1);
  EXPECT_FALSE(shown());
}

TEST_F(MessageTest, ASecondMessageIsClosedByTheFirstOnesTimer) {
  panelUi->tweenShow =
      scaleAsset(0.5f);  // a close that takes time, so the second timer finds it closing
  box->SetMessage("one");
  // 0.3 s rounds to 19 frames and 0.2 s to 13, so the first timer ends at frame 32. The second
  // ends at 19 + 32 = 51, the last frame of the final wait, while the close begun at frame 32 is
  // still running.
  seconds(0.3f);
  box->SetMessage("two");
  EXPECT_EQ(text->text, "two");
  seconds(0.2f);
  EXPECT_EQ(closes, 1);  // 0.5 s after the first message
  seconds(0.3f);
  EXPECT_EQ(closes, 2);  // its own timer closes the closing panel again
}

TEST_F(MessageTest, ATimedCloseStopsWithItsObject) {
  box->SetMessage("bye");
  // The message's 0.5 s timer would end within the second that follows; with the object inactive
  // it never closes the panel.
  box->gameObject().setActive(false);
  seconds(1.f);
  EXPECT_EQ(closes, 0);
}

}  // namespace
