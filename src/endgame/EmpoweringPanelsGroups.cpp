/*
 * Switches off the triggers of the gates that share a pack with the one just taken.
 */
#include "endgame/EmpoweringPanelsGroups.h"

#include <algorithm>

#include "core/Singletons.h"
#include "endgame/EmpoweringPanel.h"

EmpoweringPanelsGroups* EmpoweringPanelsGroups::Instance() {
  return Runner::Core::SceneLocalInstance<EmpoweringPanelsGroups>();
}

void EmpoweringPanelsGroups::reflect(engine::FieldIO& io) {
  engine::field(io, "panelPacksList", panelPacksList);
}

void EmpoweringPanelsGroups::awake() { Runner::Core::RegisterSceneLocal(*this); }

void EmpoweringPanelsGroups::OnEmpowering(EmpoweringPanel& panel) {
  processingPanel = panel.ref<EmpoweringPanel>();
  // Stays -1 when no pack holds the gate, which then affects no other.
  processingGroup = -1;
  for (size_t g = 0; g < panelPacksList.size(); ++g) {
    const auto& pack = panelPacksList[g].panelPack;
    if (std::none_of(pack.begin(), pack.end(), [&](const auto& p) { return p.get() == &panel; }))
      continue;
    processingGroup = int(g);
    for (const auto& p : pack)
      if (auto* other = p.get(); other && other != &panel) other->OnOtherPanelTouchingPlayer();
    // The search ends at the first match: with packs {A, B} and {B, C}, taking B switches off A
    // and leaves C on.
    return;
  }
}
