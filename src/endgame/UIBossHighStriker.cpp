/*
 * Runs the power meter from the moving needle to the hero's jump. OnSelectPowerUp shows the panel
 * and restarts the needle; a tap turns the needle's time into a zone, a ratio and a multiplier,
 * which goes to the striker held by EndgameHandler. The zone's blink tween sets how long
 * AfterBlink waits before it hides the panel and starts the jump. running_ gates the tap: only
 * OnSelectPowerUp sets it, and a tap or OnStartFlag clears it.
 */
#include "endgame/UIBossHighStriker.h"

#include "audio/SoundManager.h"
#include "core/Utilities.h"
#include "endgame/BossHighStriker.h"
#include "endgame/EndgameHandler.h"
#include "endgame/HighStrikerMath.h"
#include "endgame/HudPiece.h"
#include "engine/ui/Button.h"
#include "flow/GameMaster.h"
#include "flow/HudManager.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerAttackDisplayer.h"
#include "player/PlayerController.h"
#include "player/PlayerVFX.h"

namespace {
SoundManager* sound() { return SoundManager::instance(); }
PlayerController* hero() { return PlayerController::Instance(); }
PlayerAttackDisplayer* attackDisplay() {
  auto* pc = hero();
  return pc ? pc->playerAttackDisplayer.get() : nullptr;
}
// Rewinds first, so a tween that has already run plays from its beginning again.
void restart(engine::tween::TweenPlayer* p) {
  if (!p) return;
  p->setNormalizedTime(0.f);
  p->playForward();
}
}  // namespace

void UIBossHighStriker::reflect(engine::FieldIO& io) {
  engine::field(io, "panelPowerUp", panelPowerUp);
  engine::field(io, "tweenGetPowerUp", tweenGetPowerUp);
  engine::field(io, "tweenPowerUp", tweenPowerUp);
  engine::field(io, "thresholdPowerUp", thresholdPowerUp);
  engine::field(io, "ratioPowerUp", ratioPowerUp);
  engine::field(io, "tweenBlinkUI", tweenBlinkUI);
  engine::field(io, "listText", listText);
  engine::field(io, "from", from);
  engine::field(io, "to", to);
  engine::field(io, "step", step);
}

void UIBossHighStriker::awake() {
  if (auto* hud = Runner::Core::UI::HudManager::Instance())
    OfferToHud(hud->UIBossHighStriker, *this);
}

void UIBossHighStriker::start() {
  if (auto* p = panelPowerUp.get()) {
    // tapBound_ keeps a repeated start from adding a second listener to the same button.
    if (auto* button = p->getComponent<engine::ui::Button>(); button && !tapBound_) {
      // The listener holds a Ref instead of this, so a tap that comes after the component is gone
      // finds null and does nothing.
      auto self = ref<UIBossHighStriker>();
      button->onDown.addListener([self](const engine::ui::PointerEventData&) {
        if (auto* m = self.get()) m->OnEnterPowerUp();
      });
      tapBound_ = true;
    }
    p->setActive(false);
  }
  // With from 1 and step 1 the labels read x1, x2, x3; an empty entry is skipped but still uses up
  // its number.
  for (size_t k = 0; k < listText.size(); ++k)
    if (auto* t = listText[k].get())
      t->setText("x" + high_striker::DefaultNumber(from + step * float(k)));
}

void UIBossHighStriker::OnSelectPowerUp() {
  if (auto* needle = tweenGetPowerUp.get()) {
    // OnStartFlag disables this tween, so it has to be enabled again before the restart.
    needle->setEnabled(true);
    restart(needle);
  }
  if (auto* p = panelPowerUp.get()) p->setActive(true);
  if (auto* label = attackDisplay()) label->ToggleDisplaying(true);
  if (auto* pc = hero())
    if (auto* vfx = pc->playerVFX.get()) vfx->TonggleDamChan(true);
  if (auto* s = sound()) s->PlayEffectFlagUIAccelerator();
  running_ = true;
}

void UIBossHighStriker::OnEnterPowerUp() {
  // The needle stops at the first tap; later taps change nothing.
  if (!running_) return;
  running_ = false;
  if (auto* s = sound()) s->PlayEffectFlagUIAcceleratorConfirm();
  auto* needle = tweenGetPowerUp.get();
  // Read before the needle is stopped further down, so the zone comes from the position at the
  // tap.
  const float t = needle ? needle->normalizedTime() : 0.f;
  const int zone = high_striker::MeterZone(thresholdPowerUp, t);
  // Stays 0 when the needle is beyond every zone or the zone has no ratio, which makes the
  // multiplier 1.0. Attack 40 with ratio 0.5 gives 40 x 0.5 / 50 = 0.4, so 1.4.
  float p = 0.f;
  if (zone >= 0) {
    p = size_t(zone) < ratioPowerUp.size() ? ratioPowerUp[size_t(zone)] : 0.f;
    blink(zone);
  }
  if (needle) needle->stop();
  auto* pc = hero();
  lastMultiplier_ = high_striker::Multiplier(pc ? float(pc->Attack()) : 0.f, p);
  auto* d = EndgameHandler::Instance();
  if (auto* striker = d ? d->highStriker.get() : nullptr) {
    striker->SettingUp(lastMultiplier_);
    striker->FlagMover(1.3f);
  }
}

void UIBossHighStriker::blink(int zone) {
  if (size_t(zone) >= tweenBlinkUI.size()) return;  // a zone without a blink leaves the panel on
  auto* tween = tweenBlinkUI[size_t(zone)].get();
  restart(tween);
  const float w = tween ? tween->duration : 0.f;
  if (w <= 0.f) {
    if (auto* p = panelPowerUp.get()) p->setActive(false);
    jumpOntoTheStriker();
  }
  // The count down to 0 takes the same w seconds that AfterBlink waits, so both end together.
  if (auto* label = attackDisplay()) label->UpdatePlayerPowerOverTime(0, w);
  startCoroutine(AfterBlink(w));
}

engine::Coroutine UIBossHighStriker::AfterBlink(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (auto* label = attackDisplay()) label->ToggleDisplaying(false);
  if (auto* p = panelPowerUp.get()) p->setActive(false);
  jumpOntoTheStriker();
  if (auto* s = sound()) s->PlayEffectFlagJumpToButton();
  // Puts every blink tween back to its state at time 0, not just the one that ran.
  for (auto& b : tweenBlinkUI)
    if (auto* tween = b.get()) {
      tween->stop();
      tween->sample(0.f);
    }
}

void UIBossHighStriker::jumpOntoTheStriker() {
  auto* pc = hero();
  if (auto* a = pc ? pc->PlayerAnimator() : nullptr)
    a->PlayAnimation(Utilities::PLAYER_JUMP_HIGH_STRIKER, 0.f);
}

void UIBossHighStriker::OnStartFlag() {
  // From here on a tap is ignored until OnSelectPowerUp runs again.
  running_ = false;
  if (auto* needle = tweenGetPowerUp.get()) needle->setEnabled(false);
  if (auto* p = panelPowerUp.get()) p->setActive(false);
  if (auto* panel = tweenPowerUp.get()) panel->setEnabled(false);
}

void UIBossHighStriker::OnFinishFlagWaving() { startCoroutine(FinishLater()); }

engine::Coroutine UIBossHighStriker::FinishLater() {
  co_await engine::WaitForSeconds{0.75f};
  if (auto* s = sound()) s->PlayEffectUIVictory();
  if (auto* gm = GameMaster::Instance()) gm->OnEndGameWinningCallBack(to);
}
