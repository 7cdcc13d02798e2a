/*
 * Turns a time into a scale and an opacity from one shared sine, so both peak together, first at
 * 0.4 s.
 */
#include "art/marker_pulse.h"

#include <cmath>

namespace art {

namespace {
constexpr double kTwoPi = 6.283185307179586;
double Wave(double seconds) {
    return std::sin(seconds / kMarkerPeriod * kTwoPi);
}
}  // namespace

float MarkerPulse(double seconds) {
    return static_cast<float>(1.0 + 0.1 * Wave(seconds));
}

float MarkerAlpha(double seconds) {
    return static_cast<float>(0.875 + 0.125 * Wave(seconds));
}

}  // namespace art
