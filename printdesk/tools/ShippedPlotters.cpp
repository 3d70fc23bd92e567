// Writes the plotter configurations shipped with the product, through
// printcore's own PC3File so that their bytes follow the format: one
// raster PNG device and the two pen plotters, all plotting to a file.
//   zarn_shipped_plotters FOLDER
#include <printcore/devices/PC3File.h>

#include <win32/DevMode.h>

#include <cstdio>
#include <string>

namespace {

struct ShippedPlotter {
  const wchar_t* file;
  const wchar_t* driver;
  const wchar_t* description;
  const wchar_t* extension;
  int paperId;  // 0: the driver's own default paper
  int width;    // tenths of a millimetre
  int height;
};

const ShippedPlotter kPlotters[] = {
    {L"PNG.pc3", L"Zarn Raster PNG.1.0", L"PNG pictures of a plot", L"png", 0, 0, 0},
    {L"HPGL.pc3", L"HPGL 1.0", L"HP-GL pen plotter", L"plt", 9, 2100, 2970},
    {L"HPGL2.pc3", L"HPGL-2 1.0", L"HP-GL/2 plotter with raster", L"plt", 9, 2100, 2970},
};

// The public part of a DEVMODE naming the driver and, when given, its paper.
DEVMODEW* devmodeFor(const ShippedPlotter& plotter) {
  DEVMODEW* devmode = PC3File::allocDevmode(kDevmodePublicSize);
  if (!devmode) return nullptr;
  const std::wstring driver = plotter.driver;
  for (size_t i = 0; i < driver.size() && i < 31; ++i) devmode->dmDeviceName[i] = static_cast<char16_t>(driver[i]);
  devmode->dmSpecVersion = 0x0401;
  devmode->dmFields = DM_ORIENTATION;
  devmode->dmOrientation = 1;
  if (plotter.paperId) {
    devmode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    devmode->dmPaperSize = static_cast<int16_t>(plotter.paperId);
    devmode->dmPaperWidth = static_cast<int16_t>(plotter.width);
    devmode->dmPaperLength = static_cast<int16_t>(plotter.height);
  }
  return devmode;
}

bool writePlotter(const std::wstring& folder, const ShippedPlotter& plotter) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(plotter.driver);
  config.set_driverstring(plotter.driver);
  config.set_plot_name(plotter.driver);
  config.set_description(plotter.description);
  config.set_port(L"FILE:");
  config.setDefaultExtName(plotter.extension);
  config.set_rasterandrenderdpi(6);
  config.set_oledpi(6);
  config.set_globaldpi(50);
  DEVMODEW* devmode = devmodeFor(plotter);
  if (!devmode) return false;
  // The DEVMODE goes in as the marked driver data text the format keeps.
  std::wstring text = L"ZARN HDI PC3";
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  const auto* bytes = reinterpret_cast<const unsigned char*>(devmode);
  for (size_t i = 0; i < kDevmodePublicSize; ++i) {
    text += kDigits[bytes[i] & 0xF];
    text += kDigits[bytes[i] >> 4];
  }
  PC3File::freeDevmode(devmode);
  config.set_driverdata(CString(text.c_str()));
  if (plotter.paperId) config.set_paper_size(plotter.paperId, plotter.width, plotter.height);
  return config.exportPC3(CString((folder + L"\\" + plotter.file).c_str()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarn_shipped_plotters FOLDER\n");
    return 2;
  }
  std::string native = argv[1];
  std::wstring folder(native.begin(), native.end());
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  for (const ShippedPlotter& plotter : kPlotters) {
    if (!writePlotter(folder, plotter)) {
      std::fprintf(stderr, "zarn_shipped_plotters: cannot write %ls\n", plotter.file);
      return 1;
    }
  }
  return 0;
}
