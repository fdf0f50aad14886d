#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Event.h"

namespace OrbitEngine::UI {

template <class T>
class BaseItem;

// Box-wide event lists handed to every item view: slot i of the data list is invoked with the
// view's record, slot i of the item list with the view itself.
template <class T>
using DataActionList = std::vector<engine::ui::Event<const std::shared_ptr<T>&>>;
template <class T>
using ItemActionList = std::vector<engine::ui::Event<BaseItem<T>&>>;

// One row of a list box: a view bound to one record of type T (held by reference, so the box
// can match views to records by identity). Views override setData to fill their labels and
// icons, and as a rule call this one to keep the record.
template <class T>
class BaseItem : public engine::Component {
 public:
  std::shared_ptr<T> _data;
  // Replaced by the owning box's lists on every bind.
  std::shared_ptr<DataActionList<T>> onDataAction;
  std::shared_ptr<ItemActionList<T>> onItemAction;
  bool Using = false;  // bound in the current pass
  bool Dirty = false;  // newly taken into use
  int Index = 0;       // position of its record in the data source

  const std::shared_ptr<T>& Data() const { return _data; }
  void Data(std::shared_ptr<T> value) { setData(std::move(value)); }

  virtual void setData(std::shared_ptr<T> data) { _data = std::move(data); }

  // Invokes slot `index` of the data actions with the record, then slot `index` of the item
  // actions with this view; a list too short for the slot invokes nothing. For buttons on a row.
  void executeIndex(int index) {
    if (index < 0) return;
    auto keep = shared_from_this();  // a listener may destroy the row
    auto data = onDataAction;
    auto item = onItemAction;
    const auto record = _data;
    if (data && size_t(index) < data->size()) (*data)[size_t(index)].invoke(record);
    if (item && size_t(index) < item->size()) (*item)[size_t(index)].invoke(*this);
  }
  virtual void executeFirst() { executeIndex(0); }
  void executeSecond() { executeIndex(1); }

  // Shows the row (the flag is there for boxes that animate their rows in).
  virtual void show(bool imediately) { gameObject().setActive(true); }
  virtual void hide() { gameObject().setActive(false); }
};

}  // namespace OrbitEngine::UI
