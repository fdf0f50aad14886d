#pragma once
#include <spdlog/spdlog.h>

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"
#include "ui/lists/BaseItem.h"
#include "ui/lists/ILayoutGroup.h"

namespace OrbitEngine::UI {

// A data-bound list: one pooled item view (TItem, a BaseItem<TData>) per record of the data
// source. Assigning the data source re-binds the views: a view keeps its record when the record
// (the same object) is still in the source, other records take idle views, and new views are
// made from itemTemplate under attachMent only when every view is in use. Views are never
// destroyed; left-over ones stay hidden. After binding, the layout groups on attachMent run.
template <class TItem, class TData>
class BaseBox : public engine::Component {
  static_assert(std::is_base_of_v<BaseItem<TData>, TItem>, "TItem must be a BaseItem<TData>");

 public:
  using Record = std::shared_ptr<TData>;

  engine::Ref<engine::GameObject> attachMent;
  std::shared_ptr<engine::Template> itemTemplate;
  std::shared_ptr<DataActionList<TData>> onDataAction = std::make_shared<DataActionList<TData>>();
  std::shared_ptr<ItemActionList<TData>> onItemClick = std::make_shared<ItemActionList<TData>>();
  std::vector<Record> _infos;
  std::vector<engine::Ref<TItem>> items;
  std::unordered_map<Record, engine::Ref<TItem>> Item;  // which view shows which record

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "attachMent", attachMent);
    engine::field(io, "itemTemplate", itemTemplate);
  }

  virtual void setDataItem(const Record& pData, TItem& pItem) { pItem.setData(pData); }
  virtual void showNewItem(TItem& pItem) {}
  virtual void setDataSource(std::vector<Record> infos) {
    _infos = std::move(infos);
    repaint();
  }
  virtual const std::vector<Record>& DataSource() const { return _infos; }
  virtual bool isItemEffect() const { return false; }
  virtual void resortItem() {
    auto* holder = attachMent.get();
    if (!holder) return;
    auto components = holder->components();  // a layout step may add or remove components
    for (auto& c : components) {
      if (c->isDestroyed()) continue;
      if (auto* group = dynamic_cast<ILayoutGroup*>(c.get())) group->Reposition();
    }
  }

  const std::vector<engine::Ref<TItem>>& Items() const { return items; }
  void Items(std::vector<engine::Ref<TItem>> pool) { items = std::move(pool); }

  // The pooled views whose scene object is switched on, in pool order.
  std::vector<TItem*> GetItemsActive() const {
    std::vector<TItem*> out;
    for (auto& r : items)
      if (auto* v = r.get(); v && v->gameObject().activeSelf()) out.push_back(v);
    return out;
  }

  void repaint() {
    Item.clear();
    // A view destroyed by someone else (its scene went away) is no longer part of the pool.
    std::erase_if(items, [](const engine::Ref<TItem>& r) { return !r; });
    for (auto& view : lockedPool()) {
      view->Dirty = !view->Using;
      view->Using = false;
      view->hide();
    }
    const std::vector<Record> snapshot = _infos;
    for (size_t i = snapshot.size(); i-- > 0;)
      if (snapshot[i])
        if (auto* view = obtainItemExistData(snapshot[i])) view->Using = true;
    for (size_t i = 0; i < snapshot.size(); ++i) {
      const Record& record = snapshot[i];
      std::shared_ptr<TItem> view = record ? lock(obtainItemExistData(record)) : nullptr;
      if (view) {
        Item[record] = view->template ref<TItem>();
        view->Index = int(i);
        setDataItem(record, *view);
        view->onDataAction = onDataAction;
        view->onItemAction = onItemClick;
      } else {
        view = lock(obtainItemNewData(record, int(i)));
        if (!view) continue;  // no view could be made; already logged
        if (record) Item[record] = view->template ref<TItem>();
      }
      view->show(!isItemEffect());
      view->Using = true;
    }
    if (attachMent) resortItem();
  }

  // The first pooled view showing this very record, taken into use; none when no view shows it.
  TItem* obtainItemExistData(const Record& pData) {
    for (auto& r : items) {
      auto* view = r.get();
      if (!view || view->Data() != pData) continue;
      view->Using = true;
      if (view->Dirty) showNewItem(*view);
      return view;
    }
    return nullptr;
  }

  // An idle pooled view bound to the record, or a new one when every view is in use.
  TItem* obtainItemNewData(const Record& pData, int index) {
    for (auto& r : items) {
      auto view = r.lock();
      if (!view || view->Using) continue;
      view->Index = index;
      view->Dirty = true;
      setDataItem(pData, *view);
      view->onDataAction = onDataAction;
      view->onItemAction = onItemClick;
      showNewItem(*view);
      return view.get();
    }
    auto view = lock(makeView());
    if (!view) return nullptr;
    view->Dirty = true;
    view->Index = index;
    setDataItem(pData, *view);
    showNewItem(*view);
    view->onDataAction = onDataAction;
    view->onItemAction = onItemClick;
    items.push_back(view->template ref<TItem>());
    return view.get();
  }

 private:
  static std::shared_ptr<TItem> lock(TItem* view) {
    return view ? std::static_pointer_cast<TItem>(view->shared_from_this()) : nullptr;
  }
  // The live pool, kept alive while views' hooks run.
  std::vector<std::shared_ptr<TItem>> lockedPool() const {
    std::vector<std::shared_ptr<TItem>> out;
    for (auto& r : items)
      if (auto v = r.lock()) out.push_back(std::move(v));
    return out;
  }
  TItem* makeView() {
    if (!itemTemplate) {
      spdlog::error("list box on \"{}\": no item template to make a row from", name());
      return nullptr;
    }
    auto* holder = attachMent.get();
    engine::GameObject& obj =
        engine::instantiate(*itemTemplate, holder ? &holder->transform() : nullptr);
    auto* view = obj.getComponent<TItem>();
    if (!view) {
      spdlog::error("list box on \"{}\": item template \"{}\" has no row view component", name(),
                    itemTemplate->name());
      engine::Engine::get().destroyImmediate(obj);
      return nullptr;
    }
    return view;
  }
};

}  // namespace OrbitEngine::UI
