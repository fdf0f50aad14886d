/*
 * Pure arithmetic that turns the needle's time into a zone, attack and ratio into a multiplier,
 * and numbers into label text.
 */
#include "endgame/HighStrikerMath.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>

namespace high_striker {

int MeterZone(const std::vector<float>& thresholds, float t) {
  for (size_t i = 0; i < thresholds.size(); ++i)
    if (t <= thresholds[i]) return int(i);
  return -1;
}

float Multiplier(float heroAttack, float powerRatio) {
  // Attack 35 with ratio 1 gives 0.7, so the result is 1.7; the cap of 9 holds it at 10.
  const double raw = std::min(double(heroAttack) * double(powerRatio) / 50.0, 9.0);
  // Ties go to the even tenth, as the default rounding mode does.
  const double tenths = std::nearbyint(raw * 10.0);
  return float(1.0 + tenths / 10.0);
}

// 1.7f times 10 lies slightly above 17, which a bare ceil would turn into 18.
int IndexMul(float ratio) { return int(std::ceil(double(ratio) * 10.0 - 1e-3)); }

std::string CellLabel(int cell) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "x%.1f", 1.0 + 0.1 * cell);
  return buf;
}

std::string DefaultNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return buf;
}

}  // namespace high_striker
