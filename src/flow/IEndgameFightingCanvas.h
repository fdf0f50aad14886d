#pragma once

// The endgame fight's HUD panel, held by the HUD and opened and closed by the state machine.
class IEndgameFightingCanvas {
 public:
  virtual ~IEndgameFightingCanvas() = default;
  virtual void Show(bool isTreasue) = 0;
  virtual void Close() = 0;
};
