#include "endgame/EmpoweringPanelsGroups.h"

#include <algorithm>

#include "endgame/EmpoweringPanel.h"
#include "endgame/LevelInstance.h"

EmpoweringPanelsGroups* EmpoweringPanelsGroups::Instance() {
  return LevelInstance<EmpoweringPanelsGroups>();
}

void EmpoweringPanelsGroups::reflect(engine::FieldIO& io) {
  engine::field(io, "panelPacksList", panelPacksList);
}

void EmpoweringPanelsGroups::awake() { RegisterLevelInstance(*this); }

void EmpoweringPanelsGroups::OnEmpowering(EmpoweringPanel& panel) {
  processingPanel = panel.ref<EmpoweringPanel>();
  processingGroup = -1;
  for (size_t g = 0; g < panelPacksList.size(); ++g) {
    const auto& pack = panelPacksList[g].panelPack;
    if (std::none_of(pack.begin(), pack.end(), [&](const auto& p) { return p.get() == &panel; }))
      continue;
    processingGroup = int(g);
    for (const auto& p : pack)
      if (auto* other = p.get(); other && other != &panel) other->OnOtherPanelTouchingPlayer();
    return;
  }
}
