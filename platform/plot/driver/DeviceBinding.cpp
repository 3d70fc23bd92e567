#include "DeviceBinding.h"

#include <win32/DevMode.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace zplot {
namespace {

std::mutex& bindingLock() {
  static std::mutex lock;
  return lock;
}

std::map<HANDLE, std::shared_ptr<const DeviceBinding>>& bindings() {
  static std::map<HANDLE, std::shared_ptr<const DeviceBinding>> table;
  return table;
}

constexpr int kDefaultDotsPerInch = 300;
// Pixel papers' unit in the paper records.
constexpr int32_t kPaperUnitPixels = 2;

// A size rounded and kept within int: a damaged paper file's sizes at a
// high resolution would not fit.
int roundedWithinInt(double size) {
  return static_cast<int>(std::clamp(std::floor(size + 0.5), 0.0, static_cast<double>(INT_MAX)));
}

// A length of the paper record in dots: pixels as they are, tenths of a
// millimetre at the resolution.
int dotsOf(int32_t length, int32_t unit, int dotsPerInch) {
  if (unit == kPaperUnitPixels) return std::max(0, length);
  return roundedWithinInt(length * static_cast<double>(dotsPerInch) / 254.0);
}

}  // namespace

HANDLE registerBinding(std::shared_ptr<const DeviceBinding> binding) {
  static uintptr_t next = 0x5A000000;
  std::lock_guard<std::mutex> guard(bindingLock());
  const HANDLE handle = reinterpret_cast<HANDLE>(++next);
  bindings()[handle] = std::move(binding);
  return handle;
}

void forgetBinding(HANDLE handle) {
  std::lock_guard<std::mutex> guard(bindingLock());
  bindings().erase(handle);
}

std::shared_ptr<const DeviceBinding> findBinding(HANDLE handle) {
  std::lock_guard<std::mutex> guard(bindingLock());
  const auto found = bindings().find(handle);
  return found == bindings().end() ? nullptr : found->second;
}

DevicePage pageOf(const HdiDriver& driver, const DEVMODEW& devmode) {
  const int dpi = devmode.dmPrintQuality > 0 ? devmode.dmPrintQuality : kDefaultDotsPerInch;
  // Width, height and the margins left, top, right, bottom, in dots; the
  // width and height also in tenths of a millimetre when the paper has them.
  int sheet[6] = {};
  int tenths[2] = {};
  auto take = [&sheet, &tenths, dpi](const DriverPaper& paper, bool size) {
    const int32_t lengths[6] = {paper.width, paper.height, paper.left, paper.top, paper.right, paper.bottom};
    for (int i = size ? 0 : 2; i < 6; ++i) sheet[i] = dotsOf(lengths[i], paper.unit, dpi);
    if (size && paper.unit != kPaperUnitPixels) {
      tenths[0] = std::max(0, paper.width);
      tenths[1] = std::max(0, paper.height);
    }
  };
  std::optional<DriverPaper> listed;
  if (devmode.dmPaperSize != 0) listed = driver.paperOfId(devmode.dmPaperSize);
  if (listed) {
    take(*listed, true);
  } else {
    // A size of the DEVMODE's own, in tenths of a millimetre; a user size
    // (paper 0) has the margins of the driver's temporary paper.
    if (devmode.dmPaperSize == 0)
      if (const std::optional<DriverPaper> temporary = driver.tempPaper()) take(*temporary, false);
    if ((devmode.dmFields & DM_PAPERWIDTH) && devmode.dmPaperWidth > 0) {
      sheet[0] = dotsOf(devmode.dmPaperWidth, 1, dpi);
      tenths[0] = devmode.dmPaperWidth;
    }
    if ((devmode.dmFields & DM_PAPERLENGTH) && devmode.dmPaperLength > 0) {
      sheet[1] = dotsOf(devmode.dmPaperLength, 1, dpi);
      tenths[1] = devmode.dmPaperLength;
    }
  }
  if ((devmode.dmFields & DM_ORIENTATION) && devmode.dmOrientation == DMORIENT_LANDSCAPE) {
    // A quarter turn: the left margin comes from the bottom.
    const int left = sheet[2], top = sheet[3], right = sheet[4], bottom = sheet[5];
    std::swap(sheet[0], sheet[1]);
    std::swap(tenths[0], tenths[1]);
    sheet[2] = bottom;
    sheet[3] = left;
    sheet[4] = top;
    sheet[5] = right;
  }
  DevicePage page;
  page.dotsPerInchX = page.dotsPerInchY = dpi;
  page.physicalWidth = sheet[0];
  page.physicalHeight = sheet[1];
  // Only a whole size in tenths: half of one known stays with its dots.
  if (tenths[0] > 0 && tenths[1] > 0) {
    page.paperWidthTenths = tenths[0];
    page.paperHeightTenths = tenths[1];
  }
  page.offsetX = std::min(sheet[2], page.physicalWidth);
  page.offsetY = std::min(sheet[3], page.physicalHeight);
  page.printableWidth = std::max(0, page.physicalWidth - page.offsetX - sheet[4]);
  page.printableHeight = std::max(0, page.physicalHeight - page.offsetY - sheet[5]);
  page.printableWidthMm = roundedWithinInt(page.printableWidth * 25.4 / dpi);
  page.printableHeightMm = roundedWithinInt(page.printableHeight * 25.4 / dpi);
  return page;
}

}  // namespace zplot
