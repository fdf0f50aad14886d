#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

class EmpoweringPanel;

// Gates that exclude each other: the hero may take only one of a pack.
struct EmpoweringPanelGroup {
  std::vector<engine::Ref<EmpoweringPanel>> panelPack;
  void reflect(engine::FieldIO& io) { engine::field(io, "panelPack", panelPack); }
};

// The level's gate groups (optional, one per scene; the most recently created wins). Without it
// every gate stands alone.
class EmpoweringPanelsGroups : public engine::Component {
 public:
  static EmpoweringPanelsGroups* Instance();

  std::vector<EmpoweringPanelGroup> panelPacksList;

  void reflect(engine::FieldIO& io) override;
  void awake() override;

  // A gate was taken: the other gates of the first pack holding it switch their triggers off.
  void OnEmpowering(EmpoweringPanel& panel);

  // The last pack (index in panelPacksList, -1 for none) and gate handled.
  int ProcessingGroup() const { return processingGroup; }
  EmpoweringPanel* ProcessingPanel() const { return processingPanel.get(); }

 private:
  int processingGroup = -1;
  engine::Ref<EmpoweringPanel> processingPanel;
};
