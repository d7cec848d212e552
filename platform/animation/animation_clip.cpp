/*
 * Samples a curve's keys at a given time, either blended or stepped. Both ways find their place by
 * binary search, which needs the keys in time order.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace lumivar {

namespace {

// The first key after `time`.
std::vector<CurveKey>::const_iterator KeyAfter(const std::vector<CurveKey>& keys, float time) {
    // Keys at exactly `time` are passed over, so of two keys sharing a time the later one counts
    // as reached.
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const CurveKey& key) { return t < key.time; });
}

}  // namespace

float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const auto after = KeyAfter(keys, time);
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const CurveKey& a = *(after - 1);
    const CurveKey& b = *after;
    const float span = b.time - a.time;  // > 0: a.time <= time < b.time
    // With keys (1 s, 10) and (3 s, 20), time 1.5 gives 10 + 10 * (0.5 / 2) = 12.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

float ClipCurve::EvaluateStep(float time) const {
    if (keys.empty()) return 0.0f;
    const auto after = KeyAfter(keys, time);
    return after == keys.begin() ? keys.front().value : (after - 1)->value;
}

}  // namespace lumivar
