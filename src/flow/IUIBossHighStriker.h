#pragma once

// The high striker's power meter, held by the HUD and opened by the striker in the arena.
class IUIBossHighStriker {
 public:
  virtual ~IUIBossHighStriker() = default;
  virtual void OnSelectPowerUp() = 0;
};
