#include "ui/boxes/BoxRate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "services/zum/StoreReview.h"
#include "services/zum/ZUMManager.h"

namespace Runner::Core::UI {

void BoxRate::reflect(engine::FieldIO& io) {
  engine::field(io, "listStar", listStar);
  engine::field(io, "bg", bg);
  engine::field(io, "btnConfirm", btnConfirm);
  engine::field(io, "btnClose", btnClose);
  engine::field(io, "starNumber", starNumber);
}

// The panel starts closed; the home screen's button opens it.
void BoxRate::start() { Close(); }

void BoxRate::onEnable() { wire(true); }
void BoxRate::onDisable() { wire(false); }

void BoxRate::wire(bool on) {
  auto hook = [&](engine::ui::Button* b, int& id, auto fn) {
    if (!b) return;
    if (id) b->onClick.removeListener(id);
    id = on ? b->onClick.addListener(fn) : 0;
  };
  hook(btnConfirm.get(), confirmHook_, [this] { ConfirmVote(); });
  hook(btnClose.get(), closeHook_, [this] { Close(); });
  // Each star's own button chooses it.
  starHooks_.resize(listStar.size(), 0);
  for (size_t i = 0; i < listStar.size(); ++i) {
    auto* star = listStar[i].get();
    auto* b = star ? star->getComponent<engine::ui::Button>() : nullptr;
    const int index = int(i);
    hook(b, starHooks_[i], [this, index] { ChooseStar(index); });
  }
}

void BoxRate::Show() {
  if (auto* p = bg.get()) p->show();
}

void BoxRate::Close() {
  if (auto* p = bg.get()) p->close();
}

void BoxRate::ChooseStar(int pStarNumber) {
  starNumber = pStarNumber;
  for (size_t i = 0; i < listStar.size(); ++i) {
    auto* star = listStar[i].get();
    if (!star || star->transform().childCount() == 0) continue;
    star->transform().child(0).gameObject().setActive(pStarNumber >= int(i));
  }
}

void BoxRate::ConfirmVote() {
  if (starNumber == 4) VoteStore();
  Close();
  if (auto* zum = ZUMManager::Instance())
    zum->LogEvent("Voting_stars", {"starNumber", std::to_string(starNumber)});
}

// The review sequence outlives the panel, which closes (and goes inactive) at once: it runs on
// the persistent services manager when there is one.
void BoxRate::VoteStore() {
  if (auto* zum = ZUMManager::Instance()) {
    StoreReview::VoteStore(*zum);
    return;
  }
  StoreReview::VoteStore(*this);
}

}  // namespace Runner::Core::UI
