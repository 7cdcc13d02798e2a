#pragma once

namespace art {

// Seconds of one breath.
inline constexpr double kMarkerPeriod = 1.6;

// The gentle breathing of markers: a scale between 0.9 and 1.1 over a 1.6 s period.
float MarkerPulse(double seconds);
// A matching opacity between 0.75 and 1, brightest when the marker is largest.
float MarkerAlpha(double seconds);

}  // namespace art
