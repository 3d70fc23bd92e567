// Writes the driver list template shipped with the product ("zarn.ptm" in
// the "Support" folder beside zarn, which a first start copies into the
// user's support folder), through printcore's own writer so that its bytes
// follow the format: maker by maker, the models the driver library has a
// driver for, each plotting to a file.
//   zarn_shipped_driver_list FILE
#include <printcore/devices/PC3Template.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

struct ShippedModel {
  const wchar_t* model;
  const wchar_t* driver;  // the driver library's name of its driver
  const wchar_t* description;
  const wchar_t* extension;
};

struct ShippedMaker {
  const wchar_t* name;
  std::initializer_list<ShippedModel> models;
};

const ShippedMaker kMakers[] = {
    {L"Zarn Pens",
     {{L"HP-GL Plotter", L"HPGL 1.0", L"HP-GL pen plotter", L"plt"},
      {L"HP-GL/2 Plotter", L"HPGL-2 1.0", L"HP-GL/2 plotter with raster", L"plt"}}},
    {L"Zarn Documents",
     {{L"PDF", L"pdf 1.0", L"PDF documents of a plot", L"pdf"},
      {L"EPS", L"eps 1.1", L"Encapsulated PostScript of a plot", L"eps"},
      {L"DWF", L"dwf 6.0", L"DWF packages of a plot", L"dwf"},
      {L"DWFx", L"dwfx 6.0", L"DWFx (XPS) packages of a plot", L"dwfx"}}},
    {L"Zarn Pictures",
     {{L"PNG", L"Zarn Raster PNG.1.0", L"PNG pictures of a plot", L"png"},
      {L"BMP", L"Zarn Raster BMP.1.0", L"BMP pictures of a plot", L"bmp"},
      {L"JPEG", L"Zarn Raster JEPG.1.0", L"JPEG pictures of a plot", L"jpg"},
      {L"WMF", L"Zarn Raster WMF.1.0", L"Windows metafiles of a plot", L"wmf"},
      {L"EMF", L"Zarn Raster EMF.1.0", L"Enhanced metafiles of a plot", L"emf"}}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarn_shipped_driver_list FILE\n");
    return 2;
  }
  CPC3Template drivers;
  for (const ShippedMaker& maker : kMakers) {
    CompanyDriver company;
    company.name = maker.name;
    for (const ShippedModel& model : maker.models)
      company.drivers.push_back(
          DriverData{model.model, 1, L"", model.driver, L"FILE:", L"", model.description, model.extension});
    drivers.companies.push_back(company);
  }
  // The name as the shell gives it, in UTF-8.
  std::wstring path = zarnFromUtf8(argv[1]);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (!drivers.Save2File(path.c_str())) {
    std::fprintf(stderr, "zarn_shipped_driver_list: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
