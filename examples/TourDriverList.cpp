// Writes the tour's driver list template through printcore, so that its
// bytes follow the format: one maker whose models are the pen plotters of
// the driver library, each plotting to a file. The tour's .NET program
// puts it where the add-plotter wizard looks for "zarn.ptm".
//   zarn_tour_driver_list FILE
#include <printcore/devices/PC3Template.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarn_tour_driver_list FILE\n");
    return 2;
  }
  CompanyDriver pens;
  pens.name = L"Zarn Pens";
  pens.drivers.push_back(DriverData{L"HP-GL Plotter", 1, L"", L"HPGL 1.0", L"FILE:", L"", L"HP-GL pen plotter", L"plt"});
  pens.drivers.push_back(
      DriverData{L"HP-GL/2 Plotter", 1, L"", L"HPGL-2 1.0", L"FILE:", L"", L"HP-GL/2 plotter with raster", L"plt"});
  CPC3Template drivers;
  drivers.companies.push_back(pens);
  const std::string native = argv[1];
  std::wstring path(native.begin(), native.end());
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (!drivers.Save2File(path.c_str())) {
    std::fprintf(stderr, "zarn_tour_driver_list: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
