#pragma once
// How the drawing writes lengths and angles: the unit modes of LUNITS and
// AUNITS, their precision and the settings that shape the text (DIMZIN,
// UNITMODE). docs/number-texts.md describes every form.

namespace zarn::host {

enum class LinearUnit { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
enum class AngleUnit { kDegrees = 0, kDegreesMinutesSeconds = 1, kGrads = 2, kRadians = 3, kSurveyor = 4 };

constexpr bool isLinearUnit(int unit) { return unit >= 1 && unit <= 5; }
constexpr bool isAngleUnit(int unit) { return unit >= 0 && unit <= 4; }

// DIMZIN: bits 0 and 1 choose which zero feet and inches are shown, bit 2
// drops the zero before the point, bit 3 the zeros at the end.
namespace dimzin {
constexpr int kFeetInchMask = 3;
constexpr int kSuppressZeroFeetAndInches = 0;
constexpr int kIncludeZeroFeetAndInches = 1;
constexpr int kIncludeZeroFeetOnly = 2;
constexpr int kIncludeZeroInchesOnly = 3;
constexpr int kSuppressLeadingZeros = 4;
constexpr int kSuppressTrailingZeros = 8;
}  // namespace dimzin

struct NumberStyle {
    int precision = 4;
    int dimzin = 0;
    bool compact = false;   // UNITMODE 1: feet, inches and bearings without blanks
};

struct LinearStyle : NumberStyle {
    LinearUnit unit = LinearUnit::kDecimal;
};

struct AngleStyle : NumberStyle {
    AngleUnit unit = AngleUnit::kDegrees;
};

// The precisions each mode takes: decimals up to 15; the denominator of a
// fraction up to 2^8; the steps of degrees, minutes and seconds 0 to 8.
bool isValidPrecision(LinearUnit unit, int precision);
bool isValidPrecision(AngleUnit unit, int precision);

}  // namespace zarn::host
