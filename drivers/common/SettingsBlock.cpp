/*
 * Keeps a driver's settings as one flat byte vector and converts single fields to and from it at
 * fixed offsets. The constructor zeroes the block and writes the defaults through the ordinary
 * setters. Offsets that differ between drivers come from the traits, which are held by pointer and
 * so must outlive the block. Offsets are not checked against the block's size. Lengths are stored
 * as given and limited only when read.
 */
#include "SettingsBlock.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>

namespace drivers {

SettingsBlock::SettingsBlock(const DriverTraits& traits) : traits_(&traits), bytes_(traits.blockBytes, 0) {
  DEVMODEW devmode{};
  devmode.dmSpecVersion = 1;
  devmode.dmDriverVersion = traits.driverVersion;
  devmode.dmSize = kDevmodePublicSize;
  // Everything after the public DEVMODE counts as its driver extra, the applied copy and the
  // private fields included.
  devmode.dmDriverExtra = static_cast<WORD>(traits.blockBytes - kDevmodePublicSize);
  devmode.dmFields = 0x123;
  devmode.dmOrientation = DMORIENT_PORTRAIT;
  devmode.dmPaperSize = 9;
  devmode.dmPaperLength = 2970;
  devmode.dmPaperWidth = 2100;
  devmode.dmScale = 100;
  devmode.dmPrintQuality = static_cast<int16_t>(traits.defaultDpi);
  devmode.dmYResolution = static_cast<int16_t>(traits.defaultDpi);
  devmode.dmColor = 2;
  devmode.dmDuplex = 1;
  devmode.dmTTOption = 1;
  // Only the current DEVMODE is filled; the applied copy stays all zero until setAppliedDevmode.
  setDevmode(devmode);
  setTextAt(offsets::kDriverName, 32, traits.blockName);
  setIntAt(offsets::kFormat, 256);
  setIntAt(offsets::kPaperId, 9);
  setIntAt(offsets::kPaperWidth, 2100);
  setIntAt(offsets::kPaperLength, 2970);
  setMargins(Margins{50, 170, 50, 170});
  setMemorySize(524288);
  setColour(1);
  // These offsets belong to penraster's block alone, so they are written only for raster traits.
  if (traits.raster) {
    setIntAt(offsets::kClipper, 7);
    setIntAt(offsets::kCompression, 3);
    setIntAt(offsets::kDataChoice, 3);
    setIntAt(offsets::kUpsideDown, 1);
  }
}

// Returns a copy: a changed field reaches the block only through setDevmode.
DEVMODEW SettingsBlock::devmode() const {
  DEVMODEW devmode;
  std::memcpy(&devmode, bytes_.data() + offsets::kDevmode, sizeof devmode);
  return devmode;
}

void SettingsBlock::setDevmode(const DEVMODEW& devmode) {
  std::memcpy(bytes_.data() + offsets::kDevmode, &devmode, sizeof devmode);
}

DEVMODEW SettingsBlock::appliedDevmode() const {
  DEVMODEW devmode;
  std::memcpy(&devmode, bytes_.data() + offsets::kAppliedDevmode, sizeof devmode);
  return devmode;
}

void SettingsBlock::setAppliedDevmode(const DEVMODEW& devmode) {
  std::memcpy(bytes_.data() + offsets::kAppliedDevmode, &devmode, sizeof devmode);
}

int32_t SettingsBlock::intAt(int offset) const {
  const BYTE* at = bytes_.data() + offset;
  // Built byte by byte, so the stored order holds on any host: 34 08 00 00 (hex) reads as 0x834,
  // which is 2100.
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

void SettingsBlock::setIntAt(int offset, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[static_cast<size_t>(offset + i)] = static_cast<BYTE>(bits >> (8 * i));
}

std::wstring SettingsBlock::textAt(int offset, int units) const {
  std::u16string text;
  // Stops at the first zero unit, or after units when the field has no terminator.
  for (int i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(bytes_[static_cast<size_t>(offset + 2 * i)] |
                                                bytes_[static_cast<size_t>(offset + 2 * i + 1)] << 8);
    if (!unit) break;
    text += unit;
  }
  return zarnFromUtf16(text);
}

void SettingsBlock::setTextAt(int offset, int units, const std::wstring& text) {
  std::u16string encoded = zarnToUtf16(text);
  if (encoded.size() > static_cast<size_t>(units - 1)) encoded.resize(static_cast<size_t>(units - 1));
  // A cut at units - 1 can split a surrogate pair; the high half left at the end is dropped.
  if (!encoded.empty() && encoded.back() >= 0xD800 && encoded.back() < 0xDC00) encoded.pop_back();
  // Clears the whole field first, which supplies the terminator and removes the tail of a longer
  // old text.
  std::memset(bytes_.data() + offset, 0, static_cast<size_t>(units) * 2);
  for (size_t i = 0; i < encoded.size(); ++i) {
    bytes_[offset + 2 * i] = static_cast<BYTE>(encoded[i] & 0xFF);
    bytes_[offset + 2 * i + 1] = static_cast<BYTE>(encoded[i] >> 8);
  }
}

namespace {

// A stored 5000000 comes back as 1000000, and -5000000 as -1000000.
int32_t withinLimit(int32_t length) { return std::clamp(length, -kLengthLimit, kLengthLimit); }

}  // namespace

int SettingsBlock::paperWidth() const { return withinLimit(intAt(offsets::kPaperWidth)); }

int SettingsBlock::paperLength() const { return withinLimit(intAt(offsets::kPaperLength)); }

Margins SettingsBlock::margins() const {
  const int at = traits_->marginsOffset;
  return Margins{withinLimit(intAt(at)), withinLimit(intAt(at + 4)), withinLimit(intAt(at + 8)),
                 withinLimit(intAt(at + 12))};
}

void SettingsBlock::setMargins(const Margins& margins) {
  const int at = traits_->marginsOffset;
  setIntAt(at, margins.left);
  setIntAt(at + 4, margins.top);
  setIntAt(at + 8, margins.right);
  setIntAt(at + 12, margins.bottom);
}

int SettingsBlock::dpi() const {
  const int quality = devmode().dmPrintQuality;
  // Negative qualities are the DMRES codes, such as -4 for high, and not a resolution, so they
  // give the default as zero does.
  return quality > 0 ? quality : traits_->defaultDpi;
}

}  // namespace drivers
