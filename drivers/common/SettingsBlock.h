#pragma once
// HpglDriverSettings: a DEVMODEW, the copy of it as the paper was last
// applied, then the driver's private part, little-endian, lengths in tenths
// of a millimetre. The bytes are the stored format (plotter configurations,
// "ALLSETTING"), so every field is read and written at its offset.
#include "DriverTraits.h"

#include <win32/DevMode.h>

#include <string>
#include <vector>

namespace drivers {

namespace offsets {
inline constexpr int kDevmode = 0;
inline constexpr int kAppliedDevmode = 220;
inline constexpr int kDriverName = 440;  // 32 UTF-16 units
inline constexpr int kFormat = 504;      // 256, kept and never read
inline constexpr int kPaperId = 508;
inline constexpr int kPaperWidth = 512;
inline constexpr int kPaperLength = 516;
// penraster only
inline constexpr int kClipper = 692;
inline constexpr int kRenderMode = 696;  // one byte
inline constexpr int kHeaderMask = 700;
inline constexpr int kCompression = 720;
inline constexpr int kDataChoice = 724;
inline constexpr int kInkedArea = 732;
inline constexpr int kUpsideDown = 736;
inline constexpr int kOwnHeader = 740;
inline constexpr int kHeaderText = 744;  // 512 UTF-16 units
inline constexpr int kHeaderTextUnits = 512;
}  // namespace offsets

// 100 metres in tenths of a millimetre: no paper comes near it.
inline constexpr int32_t kLengthLimit = 1000000;

struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class SettingsBlock {
 public:
  // The driver's built-in defaults.
  explicit SettingsBlock(const DriverTraits& traits);

  const DriverTraits& traits() const { return *traits_; }
  BYTE* bytes() { return bytes_.data(); }
  const BYTE* bytes() const { return bytes_.data(); }
  int size() const { return static_cast<int>(bytes_.size()); }

  DEVMODEW devmode() const;
  void setDevmode(const DEVMODEW& devmode);
  DEVMODEW appliedDevmode() const;
  void setAppliedDevmode(const DEVMODEW& devmode);

  int32_t intAt(int offset) const;
  void setIntAt(int offset, int32_t value);
  BYTE byteAt(int offset) const { return bytes_[static_cast<size_t>(offset)]; }
  void setByteAt(int offset, BYTE value) { bytes_[static_cast<size_t>(offset)] = value; }
  std::wstring textAt(int offset, int units) const;
  // At most units - 1 units and a terminator; the rest of the field zeroed.
  void setTextAt(int offset, int units, const std::wstring& text);

  // Lengths as the page arithmetic takes them: within kLengthLimit either
  // way, so that a damaged stored block never overflows it.
  int paperWidth() const;
  int paperLength() const;
  Margins margins() const;
  void setMargins(const Margins& margins);
  int colour() const { return intAt(traits_->colourOffset); }
  void setColour(int value) { setIntAt(traits_->colourOffset, value); }
  int processingMode() const { return intAt(traits_->processingOffset); }
  void setProcessingMode(int value) { setIntAt(traits_->processingOffset, value); }
  int memorySize() const { return intAt(traits_->memoryOffset); }
  void setMemorySize(int value) { setIntAt(traits_->memoryOffset, value); }

  // dmPrintQuality, or the driver's default when it is not positive.
  int dpi() const;

 private:
  const DriverTraits* traits_;
  std::vector<BYTE> bytes_;
};

}  // namespace drivers
