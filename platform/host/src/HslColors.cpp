/*
 * Converts colors between RGB channels from 0 to 1 and hue in degrees with saturation and
 * lightness from 0 to 1. Inputs are made finite and brought into range first; an HSL hue wraps
 * around the circle, so -90 is treated as 270.
 */
#include <host/HslColors.h>

#include <algorithm>
#include <cmath>

namespace {

double unitClamped(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

// One channel from the two HSL helper values and the hue turned by a third.
double hslChannel(double low, double high, double hueThirds) {
  // One wrap is enough, because the caller shifts a value between 0 and 6 by at most 2.
  if (hueThirds < 0.0) hueThirds += 6.0;
  if (hueThirds >= 6.0) hueThirds -= 6.0;
  if (hueThirds < 1.0) return low + (high - low) * hueThirds;
  if (hueThirds < 3.0) return high;
  if (hueThirds < 4.0) return low + (high - low) * (4.0 - hueThirds);
  return low;
}

}  // namespace

void kvdbConvertRgbToHsl(double red, double green, double blue, double& hue, double& saturation, double& lightness) {
  red = unitClamped(red);
  green = unitClamped(green);
  blue = unitClamped(blue);
  const double high = std::max({red, green, blue});
  const double low = std::min({red, green, blue});
  const double chroma = high - low;
  lightness = (high + low) / 2.0;
  if (chroma <= 0.0) {
    hue = 0.0;
    saturation = 0.0;
    return;
  }
  saturation = chroma / (1.0 - std::fabs(2.0 * lightness - 1.0));
  saturation = std::min(saturation, 1.0);
  double sixths;
  if (high == red)
    sixths = std::fmod((green - blue) / chroma + 6.0, 6.0);
  else if (high == green)
    sixths = (blue - red) / chroma + 2.0;
  else
    sixths = (red - green) / chroma + 4.0;
  // Orange (1, 0.5, 0) has chroma 1 and sixths 0.5, giving hue 30.
  hue = sixths * 60.0;
  if (hue >= 360.0) hue -= 360.0;
}

void kvdbConvertHslToRgb(double hue, double saturation, double lightness, double& red, double& green, double& blue) {
  saturation = unitClamped(saturation);
  lightness = unitClamped(lightness);
  hue = std::isfinite(hue) ? std::fmod(hue, 360.0) : 0.0;
  if (hue < 0.0) hue += 360.0;
  const double high = lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
  const double low = 2.0 * lightness - high;
  const double sixths = hue / 60.0;
  // Hue 30 at full saturation and half lightness gives high 1, low 0 and sixths 0.5: red sees 2.5
  // and is 1, green is 0.5, and blue wraps from -1.5 to 4.5 and is 0.
  red = unitClamped(hslChannel(low, high, sixths + 2.0));
  green = unitClamped(hslChannel(low, high, sixths));
  blue = unitClamped(hslChannel(low, high, sixths - 2.0));
}
