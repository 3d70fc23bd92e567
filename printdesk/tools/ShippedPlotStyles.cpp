// Writes the plot style tables shipped with the product through the host's
// own plot style table service, so that their text follows its format: a
// colour-dependent table whose 255 styles keep the object's colour,
// lineweight and linetype, and a named table with "Normal" only.
//   zarn_shipped_plot_styles FOLDER
#include <host/HostFunctions.h>

#include <win32/Utf16.h>

#include <cstdio>
#include <string>

namespace {

bool writeTable(CJwPlotStyleTableService& service, const std::wstring& folder, const wchar_t* file,
                bool colorDependent) {
  KvPlotStyleTable* table = service.create(colorDependent);
  if (!table) return false;
  const bool saved = service.save(table, OdString((folder + L"\\" + file).c_str()));
  table->release();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarn_shipped_plot_styles FOLDER\n");
    return 2;
  }
  const std::wstring folder = zarnFromUtf8(argv[1]);
  CJwPlotStyleTableService service;
  for (const auto& [file, colorDependent] : {std::pair{L"Zarn.ctb", true}, std::pair{L"Zarn.stb", false}}) {
    if (!writeTable(service, folder, file, colorDependent)) {
      std::fprintf(stderr, "zarn_shipped_plot_styles: cannot write %s\n", zarnToUtf8(file).c_str());
      return 1;
    }
  }
  return 0;
}
