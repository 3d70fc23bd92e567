#pragma once
// What the tests of the file drivers' outputs share: a port writer that
// keeps what it is given, a small raster image of the caller's pixels,
// pen records, and a fixture that binds a device to a driver as the plot
// code does.
#include <plot/RasterImage.h>
#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>

#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>

#include <testing/DevNames.h>
#include <testing/KeepPlots.h>
#include <testing/TestSupport.h>

#include "DriverLibraryFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace output_test_support {

using driver_library_fixture::DriverLibraryFixture;
using driver_library_fixture::Held;

// A port writer that keeps what it is given and can refuse to open.
class KeptWriter : public IPortWriter {
 public:
  bool open(const wchar_t* name, const wchar_t* docName) override {
    ++opens;
    destination = name ? name : L"";
    jobName = docName ? docName : L"";
    return !refuseOpen;
  }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    ++closes;
    return true;
  }
  void setProgress(IPortJobProgress*) override {}

  bool refuseOpen = false;
  int opens = 0;
  int closes = 0;
  std::wstring destination;
  std::wstring jobName;  // the document's name as the job shows it
  std::string bytes;
};

// An image of the caller's pixels (24 bits a pixel, or 1 bit with a
// palette; rows padded to four bytes), first row in memory the origin's.
class PixelImage : public HT_RasterImage {
 public:
  PixelImage(long width, long height, std::vector<BYTE> bits, std::vector<RGBQUAD> palette = {})
      : m_width(width), m_height(height), m_bits(std::move(bits)), m_palette(std::move(palette)) {}
  long addRef() override { return ++m_references; }
  long release() override {
    const long left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  bool isTransparent() override { return false; }
  long width() const override { return m_width; }
  long height() const override { return m_height; }
  int bitsPerPixel() const override { return m_palette.empty() ? 24 : 1; }
  int paletteCount() const override { return static_cast<int>(m_palette.size()); }
  int32_t colorFormat() const override { return 0; }
  RGBQUAD paletteEntry(int index) const override {
    return index >= 0 && index < paletteCount() ? m_palette[static_cast<size_t>(index)] : RGBQUAD{};
  }
  int64_t imageSize() const override { return static_cast<int64_t>(m_bits.size()); }
  bool isPagedOut() const override { return false; }
  void copyBits(void*, long, long) const override {}
  const BYTE* bits() override { return m_bits.data(); }
  void setPlacement(const HT_Point2d& origin, const HT_Point2d& u, const HT_Point2d& v) override {
    m_origin = origin;
    m_u = u;
    m_v = v;
  }
  void getPlacement(HT_Point2d& origin, HT_Point2d& u, HT_Point2d& v) const override {
    origin = m_origin;
    u = m_u;
    v = m_v;
  }
  void setClipBoundary(const HT_Point2d*, int) override {}
  bool getClipBoundary(HT_Point2d*, int&) const override { return false; }
  void setDisplay(bool, double, double, double) override {}
  bool getDisplay(bool&, double&, double&, double&) const override { return false; }
  void reserved(void*) override {}
  HT_RasterImage* deviceAligned(double, double, double, DWORD, DWORD) override { return nullptr; }
  int bitmapInfo(BITMAPINFO*) override { return 0; }
  bool save(const wchar_t*, DWORD) override { return false; }
  HT_RasterImage* scaledCopy(int64_t, int64_t) override { return nullptr; }

 private:
  ~PixelImage() override = default;
  long m_references = 1;
  long m_width;
  long m_height;
  std::vector<BYTE> m_bits;
  std::vector<RGBQUAD> m_palette;
  HT_Point2d m_origin, m_u, m_v;
};

inline EXTLOGPEN penOf(DWORD style, DWORD width, COLORREF colour) {
  EXTLOGPEN pen{};
  pen.elpPenStyle = style;
  pen.elpWidth = width;
  pen.elpBrushStyle = BS_SOLID;
  pen.elpColor = colour;
  return pen;
}

// A pen record with dash lengths, in the storage the record's last field begins.
struct DashedPenRecord {
  EXTLOGPEN pen{};
  DWORD more[15] = {};
};

class OutputFixture : public DriverLibraryFixture {
 protected:
  void SetUp() override {
    loadLibrary();
    if (HasFatalFailure()) return;
    gdiBefore = zarnGdiObjectCount();
  }
  void TearDown() override {
    if (!library) return;
    EXPECT_EQ(liveObjects(), liveBefore) << "every driver object released";
    EXPECT_EQ(zarnGdiObjectCount(), gdiBefore) << "every GDI object deleted";
    unloadLibrary();
  }

  struct Binding {
    Held<ZarnPrintInfo_Interface> info;
    Held<ZarnDC_Interface> device;
  };
  // A device bound to the driver and enabled, its DEVMODE changed first;
  // `before` runs on the device before it takes its handle (a printer DC
  // handed over).
  Binding bind(const wchar_t* driverName, const std::function<void(DEVMODEW&)>& change = nullptr,
               const std::function<void(ZarnDC_Interface&)>& before = nullptr) {
    Binding binding{make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo), make<ZarnDC_Interface>(GUID_OF_ZarnDC)};
    HGLOBAL names = zarnTestDevNames(driverName, L"Files", L"FILE:");
    HGLOBAL settings = driverDevMode(driverName);
    EXPECT_NE(settings, nullptr) << "the library lists the driver";
    if (change && settings) {
      change(*static_cast<DEVMODEW*>(GlobalLock(settings)));
      GlobalUnlock(settings);
    }
    EXPECT_EQ(binding.info->BindDevice(names, settings), 1);
    GlobalFree(names);
    if (settings) GlobalFree(settings);
    if (before) before(*binding.device);
    EXPECT_EQ(binding.info->CreateDeviceHandle(), 1);
    EXPECT_EQ(binding.device->SetDeviceHandle(binding.info->GetDeviceHandle()), 1);
    binding.device->Enable(1);
    return binding;
  }

  static DOCINFOW docInfo(const wchar_t* name, const wchar_t* output = nullptr) {
    DOCINFOW info{};
    info.cbSize = 20;
    info.lpszDocName = name;
    info.lpszOutput = output;
    return info;
  }

  // The bytes as a file of the test's own, kept when asked.
  static std::string fileOf(const std::string& bytes, const std::string& name) {
    const std::string path = zarnTestTempDir() + "/" + name;
    EXPECT_TRUE(zarnWriteFile(path, bytes));
    zarnKeepPlot(path);
    return path;
  }

  int gdiBefore = 0;
};

}  // namespace output_test_support
