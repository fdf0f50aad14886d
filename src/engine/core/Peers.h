#pragma once
// Finding the engine's and the scenes' per-type state from game code (docs/architecture.md,
// "Where state lives").
//
//   Scene-local singleton (one per scene, the most recently created wins):
//     void awake() override { engine::setSceneInstance(*this); }
//     static GameMaster* Instance() { return engine::findSceneInstance<GameMaster>(); }
//
//   Peer found by interface in its scene (registered while enabled):
//     void onEnable() override { engine::joinPeers<IGameMasterPlayer>(*this); }
//     void onDisable() override { engine::leavePeers<IGameMasterPlayer>(*this); }
//     engine::PeerRef<IGameMasterPlayer> p = engine::findPeer<IGameMasterPlayer>(*this);
//
//   Per-engine state: engine::Engine::get().service<T>() (see Engine.h).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScenePeers.h"

namespace engine {

// The engine a component belongs to: its scene's, else (off-scene) the current one.
inline Engine* engineOf(const Component& c) {
  Scene* s = c.gameObject().scene();
  return s && s->engine() ? s->engine() : Engine::current();
}

// Makes c the scene-local instance of T in its scene.
template <class T>
void setSceneInstance(T& c) {
  if (Scene* s = c.gameObject().scene()) s->peers().template setInstance<T>(c);
}

// The scene-local instance of T in the engine's loaded scenes (the most recently created one
// when several scenes hold one), or none.
template <class T>
T* findSceneInstance(Engine& e) {
  SceneManager& scenes = e.scenes();
  T* best = scenes.persistentScene().peers().template instance<T>();
  for (std::size_t i = 0, n = scenes.sceneCount(); i < n; ++i)
    if (T* t = scenes.sceneAt(i).peers().template instance<T>();
        t && (!best || t->instanceId() > best->instanceId()))
      best = t;
  return best;
}
template <class T>
T* findSceneInstance() {
  Engine* e = Engine::current();
  return e ? findSceneInstance<T>(*e) : nullptr;
}

// Registers c under the interface I in its scene; call from onEnable.
template <class I, class C>
void joinPeers(C& c) {
  if (Scene* s = c.gameObject().scene()) s->peers().template add<I>(c);
}
// Takes c's registration under I away; call from onDisable.
template <class I, class C>
void leavePeers(C& c) {
  if (Scene* s = c.gameObject().scene()) s->peers().template remove<I>(c);
}
// The peer under I in asker's scene.
template <class I>
PeerRef<I> findPeer(const Component& asker) {
  Scene* s = asker.gameObject().scene();
  return s ? s->peers().template find<I>() : PeerRef<I>();
}

}  // namespace engine
