#pragma once
#include <string>
#include <vector>

// The high striker's arithmetic: from the meter's stop to the multiplier, the reached cell and
// the column's height.
namespace high_striker {

// The first meter zone (in order) whose threshold the needle's normalised time does not pass;
// -1 when the needle is beyond every zone.
int MeterZone(const std::vector<float>& thresholdPowerUp, float needleTime);

// 1 + min(attack x ratio / 50, 9) rounded to tenths (halves to even): 1.0 to 10.0.
float Multiplier(float heroAttack, float powerRatio);

// The cell count index of a multiplier: its tenths, rounded up (x1.7 -> 17). A multiplier is
// always whole tenths, so float noise below a thousandth of a tenth does not round it up.
int IndexMul(float ratio);

// The index of the reached cell (x1.0 is cell 0).
inline int ReachedCell(int indexMul) { return indexMul - 10; }
// Cells built for a reached cell: up to it and five more above it.
inline int CellCount(int indexMul) { return ReachedCell(indexMul) + 6; }

// The column's height scale for a reached cell.
inline float ColumnScaleY(int reachedCell, float sizeCell) {
  return float(reachedCell) * 0.1108f * sizeCell + 0.8f;
}

// A cell's label: "x" and its multiplier with one decimal (x1.0, x1.1 ...).
std::string CellLabel(int cell);

// A number as the meter's labels show it: up to seven significant digits, no trailing zeros.
std::string DefaultNumber(float v);

}  // namespace high_striker
