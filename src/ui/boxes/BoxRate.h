#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/boxes/IMenuBox.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The rating box: one to five stars; five lead to the in-app review flow (or to the store page
// when the remote flag for it is off); every confirmed vote is logged ("Voting_stars"). Each
// star is an object whose child 0 is its filled look and whose button chooses it.
class BoxRate : public engine::Component, public IMenuBox {
 public:
  std::vector<engine::Ref<engine::GameObject>> listStar;
  engine::Ref<OrbitEngine::UI::UIElement> bg;
  engine::Ref<engine::ui::Button> btnConfirm, btnClose;
  int starNumber = 0;  // 0 for one star .. 4 for five

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void show() override { Show(); }
  void Show();
  void Close();
  void ChooseStar(int pStarNumber);
  void ConfirmVote();
  // The in-app review flow (or the store page, when the remote flag is off).
  void VoteStore();

 private:
  void wire(bool on);
  std::vector<int> starHooks_;
  int confirmHook_ = 0, closeHook_ = 0;
};

}  // namespace Runner::Core::UI
