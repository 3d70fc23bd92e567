#pragma once
// The host's colour space conversions: red, green and blue from 0 to 1;
// hue in degrees from 0 to below 360, saturation and lightness from 0 to 1.
// Values outside those ranges are clamped (a hue wraps round).

// A grey has hue 0 and saturation 0.
void kvdbConvertRgbToHsl(double red, double green, double blue, double& hue, double& saturation, double& lightness);
void kvdbConvertHslToRgb(double hue, double saturation, double lightness, double& red, double& green, double& blue);
