// Every named ease pinned against values computed independently of this code.
//
// The table below is the output of this Python script (python3), which implements Robert
// Penner's (t, b, c, d) equations and the Flash family separately:
//
// # Reference values for the ease table, written from Robert Penner's (t, b, c, d) equations.
// import math
//
// def in_sine(t, b, c, d): return -c * math.cos(t / d * (math.pi / 2)) + c + b
// def out_sine(t, b, c, d): return c * math.sin(t / d * (math.pi / 2)) + b
// def in_out_sine(t, b, c, d): return -c / 2 * (math.cos(math.pi * t / d) - 1) + b
//
// def in_pow(n):
//     return lambda t, b, c, d: c * (t / d) ** n + b
// def out_pow(n):
//     def f(t, b, c, d):
//         t = t / d - 1
//         return c * (1 - (-t) ** n) + b if n % 2 == 0 else c * (t ** n + 1) + b
//     return f
// def in_out_pow(n):
//     def f(t, b, c, d):
//         t /= d / 2
//         if t < 1: return c / 2 * t ** n + b
//         t -= 2
//         return c / 2 * (2 - (-t) ** n) + b if n % 2 == 0 else c / 2 * (t ** n + 2) + b
//     return f
//
// def in_expo(t, b, c, d): return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b
// def out_expo(t, b, c, d): return b + c if t == d else c * (-2 ** (-10 * t / d) + 1) + b
// def in_out_expo(t, b, c, d):
//     if t == 0: return b
//     if t == d: return b + c
//     t /= d / 2
//     if t < 1: return c / 2 * 2 ** (10 * (t - 1)) + b
//     t -= 1
//     return c / 2 * (-2 ** (-10 * t) + 2) + b
//
// def in_circ(t, b, c, d):
//     t /= d
//     return -c * (math.sqrt(1 - t * t) - 1) + b
// def out_circ(t, b, c, d):
//     t = t / d - 1
//     return c * math.sqrt(1 - t * t) + b
// def in_out_circ(t, b, c, d):
//     t /= d / 2
//     if t < 1: return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
//     t -= 2
//     return c / 2 * (math.sqrt(1 - t * t) + 1) + b
//
// def elastic_a_s(c, p, a):
//     if a < abs(c): return c, p / 4
//     return a, p / (2 * math.pi) * math.asin(c / a)
// def in_elastic(t, b, c, d, a=1.0, p=0.0):
//     if t == 0: return b
//     t /= d
//     if t == 1: return b + c
//     if not p: p = d * 0.3
//     a, s = elastic_a_s(c, p, a)
//     t -= 1
//     return -(a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
// def out_elastic(t, b, c, d, a=1.0, p=0.0):
//     if t == 0: return b
//     t /= d
//     if t == 1: return b + c
//     if not p: p = d * 0.3
//     a, s = elastic_a_s(c, p, a)
//     return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) + c + b
// def in_out_elastic(t, b, c, d, a=1.0, p=0.0):
//     if t == 0: return b
//     t /= d / 2
//     if t == 2: return b + c
//     if not p: p = d * (0.3 * 1.5)
//     a, s = elastic_a_s(c, p, a)
//     if t < 1:
//         t -= 1
//         return -0.5 * (a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
//     t -= 1
//     return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) * 0.5 + c + b
//
// S = 1.70158
// def in_back(t, b, c, d, s=S):
//     t /= d
//     return c * t * t * ((s + 1) * t - s) + b
// def out_back(t, b, c, d, s=S):
//     t = t / d - 1
//     return c * (t * t * ((s + 1) * t + s) + 1) + b
// def in_out_back(t, b, c, d, s=S):
//     s *= 1.525
//     t /= d / 2
//     if t < 1: return c / 2 * (t * t * ((s + 1) * t - s)) + b
//     t -= 2
//     return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b
//
// def out_bounce(t, b, c, d):
//     t /= d
//     if t < 1 / 2.75: return c * (7.5625 * t * t) + b
//     if t < 2 / 2.75:
//         t -= 1.5 / 2.75
//         return c * (7.5625 * t * t + 0.75) + b
//     if t < 2.5 / 2.75:
//         t -= 2.25 / 2.75
//         return c * (7.5625 * t * t + 0.9375) + b
//     t -= 2.625 / 2.75
//     return c * (7.5625 * t * t + 0.984375) + b
// def in_bounce(t, b, c, d): return c - out_bounce(d - t, 0, c, d) + b
// def in_out_bounce(t, b, c, d):
//     if t < d / 2: return in_bounce(t * 2, 0, c, d) * 0.5 + b
//     return out_bounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b
//
// # Flash family (the game's own definition): n = max(1, round(overshoot)) flashes. Time is cut
// # into 2n - 1 equal legs that go 0 -> 1, 1 -> low1, low1 -> 1, ... and end on 1; the k-th dip
// # only falls to low_k = clamp(period, 0, 1) * k / n. Each leg is shaped linear / in-quad /
// # out-quad / in-out-quad for Flash / InFlash / OutFlash / InOutFlash.
// def flash(shape):
//     def f(t, b, c, d, overshoot=S, period=0.0):
//         n = max(1, int(math.floor(overshoot + 0.5)))
//         legs = 2 * n - 1
//         p = min(max(period, 0.0), 1.0)
//         x = t / d * legs
//         leg = min(int(math.floor(x)), legs - 1)
//         u = x - leg
//         if leg % 2 == 0:
//             lo = p * (leg // 2) / n
//             start, end = lo, 1.0
//         else:
//             start, end = 1.0, p * ((leg + 1) // 2) / n
//         return b + c * (start + (end - start) * shape(u))
//     return f
// lin = lambda u: u
// inq = lambda u: u * u
// outq = lambda u: u * (2 - u)
// inoutq = lambda u: 2 * u * u if u < 0.5 else 1 - 2 * (1 - u) ** 2
//
// EASES = [
//     ("Linear", lambda t, b, c, d: c * t / d + b),
//     ("InSine", in_sine), ("OutSine", out_sine), ("InOutSine", in_out_sine),
//     ("InQuad", in_pow(2)), ("OutQuad", out_pow(2)), ("InOutQuad", in_out_pow(2)),
//     ("InCubic", in_pow(3)), ("OutCubic", out_pow(3)), ("InOutCubic", in_out_pow(3)),
//     ("InQuart", in_pow(4)), ("OutQuart", out_pow(4)), ("InOutQuart", in_out_pow(4)),
//     ("InQuint", in_pow(5)), ("OutQuint", out_pow(5)), ("InOutQuint", in_out_pow(5)),
//     ("InExpo", in_expo), ("OutExpo", out_expo), ("InOutExpo", in_out_expo),
//     ("InCirc", in_circ), ("OutCirc", out_circ), ("InOutCirc", in_out_circ),
//     ("InElastic", in_elastic), ("OutElastic", out_elastic), ("InOutElastic", in_out_elastic),
//     ("InBack", in_back), ("OutBack", out_back), ("InOutBack", in_out_back),
//     ("InBounce", in_bounce), ("OutBounce", out_bounce), ("InOutBounce", in_out_bounce),
//     ("Flash", flash(lin)), ("InFlash", flash(inq)), ("OutFlash", flash(outq)), ("InOutFlash",
//     flash(inoutq)),
// ]
// for name, fn in EASES:
//     vals = ", ".join("%.7ff" % fn(t, 0.0, 1.0, 1.0) for t in (0, 0.25, 0.5, 0.75, 1))
//     print("    {Ease::%s, {%s}}," % (name, vals))
// # Flash with explicit parameters: 3 flashes, dips decaying with period 0.5.
// for name, fn in EASES[-4:]:
//     vals = ", ".join("%.7ff" % fn(t, 0.0, 1.0, 1.0, 3.0, 0.5) for t in (0, 0.1, 0.3, 0.5, 0.7,
//     0.9, 1)) print("    {Ease::%s, {%s}}," % (name, vals))

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

struct EaseRow {
  Ease ease;
  std::array<float, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

const std::vector<EaseRow> kDefaultTable = {
    {Ease::Linear, {0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {Ease::InSine, {0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {Ease::OutSine, {0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {Ease::InOutSine, {0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {Ease::InQuad, {0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {Ease::OutQuad, {0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {Ease::InOutQuad, {0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {Ease::InCubic, {0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {Ease::OutCubic, {0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {Ease::InOutCubic, {0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {Ease::InQuart, {0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {Ease::OutQuart, {0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {Ease::InOutQuart, {0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {Ease::InQuint, {0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {Ease::OutQuint, {0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {Ease::InOutQuint, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InExpo, {0.0000000f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {Ease::OutExpo, {0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f}},
    {Ease::InOutExpo, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InCirc, {0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {Ease::OutCirc, {0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {Ease::InOutCirc, {0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {Ease::InElastic, {0.0000000f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {Ease::OutElastic, {0.0000000f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {Ease::InOutElastic, {0.0000000f, 0.0119694f, 0.5000000f, 0.9880306f, 1.0000000f}},
    {Ease::InBack, {0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {Ease::OutBack, {0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {Ease::InOutBack, {0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {Ease::InBounce, {0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {Ease::OutBounce, {0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {Ease::InOutBounce, {0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
    {Ease::Flash, {0.0000000f, 0.7500000f, 0.5000000f, 0.2500000f, 1.0000000f}},
    {Ease::InFlash, {0.0000000f, 0.5625000f, 0.7500000f, 0.0625000f, 1.0000000f}},
    {Ease::OutFlash, {0.0000000f, 0.9375000f, 0.2500000f, 0.4375000f, 1.0000000f}},
    {Ease::InOutFlash, {0.0000000f, 0.8750000f, 0.5000000f, 0.1250000f, 1.0000000f}},
};

struct FlashRow {
  Ease ease;
  std::array<float, 7> values;  // at t = 0, 0.1, 0.3, 0.5, 0.7, 0.9, 1 with 3 flashes, period 0.5
};

const std::vector<FlashRow> kFlashTable = {
    {Ease::Flash,
     {0.0000000f, 0.5000000f, 0.5833333f, 0.5833333f, 0.6666667f, 0.6666667f, 1.0000000f}},
    {Ease::InFlash,
     {0.0000000f, 0.2500000f, 0.7916667f, 0.3750000f, 0.8333333f, 0.5000000f, 1.0000000f}},
    {Ease::OutFlash,
     {0.0000000f, 0.7500000f, 0.3750000f, 0.7916667f, 0.5000000f, 0.8333333f, 1.0000000f}},
    {Ease::InOutFlash,
     {0.0000000f, 0.5000000f, 0.5833333f, 0.5833333f, 0.6666667f, 0.6666667f, 1.0000000f}},
};

TEST(EaseTest, EveryEaseMatchesTheReferenceTable) {
  ASSERT_EQ(kDefaultTable.size(), static_cast<std::size_t>(kEaseCount));
  const std::array<float, 5> ts = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseRow& row : kDefaultTable) {
    for (std::size_t i = 0; i < ts.size(); ++i) {
      EXPECT_NEAR(evaluate(row.ease, ts[i]), row.values[i], 2e-5f)
          << easeName(row.ease) << " at t = " << ts[i];
    }
  }
}

TEST(EaseTest, FlashCountAndPeriodShapeTheFlashes) {
  const std::array<float, 7> ts = {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
  const EaseParams params{3.0f, 3.0f, 0.5f};
  for (const FlashRow& row : kFlashTable) {
    for (std::size_t i = 0; i < ts.size(); ++i) {
      EXPECT_NEAR(evaluate(row.ease, ts[i], params), row.values[i], 2e-5f)
          << easeName(row.ease) << " at t = " << ts[i];
    }
  }
}

TEST(EaseTest, OvershootAndAmplitudeChangeBackAndElastic) {
  // Penner's InBack at t = 0.5 is t^2 ((s + 1) t - s) = 0.25 (0.5 - 0.5 s).
  EXPECT_NEAR(evaluate(Ease::InBack, 0.5f, {3.0f, 1.0f, 0.0f}), 0.25f * (0.5f - 1.5f), 1e-6f);
  EXPECT_NEAR(evaluate(Ease::InBack, 0.5f, {0.0f, 1.0f, 0.0f}), 0.125f,
              1e-6f);  // no overshoot: cubic
  // A larger amplitude swings further past the end.
  EXPECT_GT(evaluate(Ease::OutElastic, 0.1f, {1.0f, 2.0f, 0.0f}), evaluate(Ease::OutElastic, 0.1f));
}

TEST(EaseTest, InputIsClampedToTheUnitRange) {
  for (Ease ease : allEases()) {
    EXPECT_NEAR(evaluate(ease, -0.5f), 0.0f, 1e-6f) << easeName(ease);
    EXPECT_NEAR(evaluate(ease, 1.5f), 1.0f, 1e-6f) << easeName(ease);
  }
}

TEST(EaseTest, NamesRoundTripAndAreUnique) {
  std::set<std::string> seen;
  for (Ease ease : allEases()) {
    const std::string name(easeName(ease));
    EXPECT_TRUE(seen.insert(name).second) << name;
    ASSERT_TRUE(easeFromName(name).has_value()) << name;
    EXPECT_EQ(*easeFromName(name), ease);
  }
  EXPECT_EQ(parseEase("OutQuad"), Ease::OutQuad);
  EXPECT_EQ(parseEase("InOutFlash"), Ease::InOutFlash);
}

TEST(EaseTest, UnknownNameIsAClearError) {
  EXPECT_FALSE(easeFromName("outquad").has_value());
  EXPECT_FALSE(easeFromName("").has_value());
  try {
    parseEase("OutQaud");
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"OutQaud\""), std::string::npos) << message;
    EXPECT_NE(message.find("OutQuad"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace engine::tween
