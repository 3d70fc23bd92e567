// Writes the plotter configurations shipped with the product, through
// printcore's own PC3File so that their bytes follow the format: the PDF
// device, the DWF and DWFx package devices, one raster PNG device and the
// two pen plotters, all plotting to a file. The pen plotters carry their
// driver's settings block, as a configuration the add-plotter wizard makes
// does, so that their Custom Properties edit it: the driver library and the
// drivers are read from the Drivers folder beside this program.
//   zarn_shipped_plotters FOLDER
#include <printcore/devices/PC3File.h>
#include <win32/Utf16.h>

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
  bool driverSettings;  // the driver's settings block is written too
};

const ShippedPlotter kPlotters[] = {
    {L"PDF.pc3", L"pdf 1.0", L"PDF documents of a plot", L"pdf", 9, 2100, 2970, false},
    {L"DWF.pc3", L"dwf 6.0", L"DWF packages of a plot", L"dwf", 0, 0, 0, false},
    {L"DWFx.pc3", L"dwfx 6.0", L"DWFx (XPS) packages of a plot", L"dwfx", 0, 0, 0, false},
    {L"PNG.pc3", L"Zarn Raster PNG.1.0", L"PNG pictures of a plot", L"png", 0, 0, 0, false},
    {L"HPGL.pc3", L"HPGL 1.0", L"HP-GL pen plotter", L"plt", 9, 2100, 2970, true},
    {L"HPGL2.pc3", L"HPGL-2 1.0", L"HP-GL/2 plotter with raster", L"plt", 9, 2100, 2970, true},
};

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
  // The library's own devices have nothing to edit: the driver's DEVMODE
  // is taken when the configuration is bound.
  if (plotter.driverSettings && !config.initHdiDriverInfo()) {
    std::fprintf(stderr, "zarn_shipped_plotters: the driver %ls gives no settings\n", plotter.driver);
    return false;
  }
  if (plotter.paperId) config.set_paper_size(plotter.paperId, plotter.width, plotter.height);
  if (config.exportPC3(CString((folder + L"\\" + plotter.file).c_str()))) return true;
  std::fprintf(stderr, "zarn_shipped_plotters: cannot write %ls\n", plotter.file);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarn_shipped_plotters FOLDER\n");
    return 2;
  }
  // The name as the shell gives it, in UTF-8.
  std::wstring folder = zarnFromUtf8(argv[1]);
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  for (const ShippedPlotter& plotter : kPlotters)
    if (!writePlotter(folder, plotter)) return 1;
  return 0;
}
