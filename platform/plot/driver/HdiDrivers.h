#pragma once
// The drivers the library knows: "Zarn Trace 1.0" (millimetre papers),
// "Zarn Raster 1.0" (papers in pixels), the vector file drivers "pdf 1.0"
// and "eps 1.1" (ISO and ANSI sheets), the picture drivers "Zarn Raster
// PNG.1.0", "Zarn Raster BMP.1.0" and "Zarn Raster JEPG.1.0" (pixel
// papers), and the pseudo drivers "QOVA SystemHDI" (Windows printers'
// DCs) and "QOVA SuperPVHDI" (preview). Their paper lists
// change for the rest of the process when papers are made, changed or
// deleted; a test may put them back as they were built.
#include "DeviceOutput.h"

#include <plot/ZarnPlotorDriver.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zplot {

struct DriverPaper {
  int32_t id = 0;
  std::wstring name;
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t unit = 1;
};

// The library's 160-byte paper record.
void encodePaper(const DriverPaper& paper, BYTE* record);
DriverPaper decodePaper(const BYTE* record);

class HdiDriver : public IZarnDriver {
 public:
  struct Description {
    std::wstring name;
    std::wstring fileName;
    std::wstring version;
    int unitKind;
    int16_t printQuality;
    std::vector<DriverPaper> papers;
    // Makes what the driver's devices draw into; null for a driver that
    // plots nothing (its print info makes no device handle).
    DeviceOutputFactory outputFactory = nullptr;
  };
  explicit HdiDriver(Description description);
  ~HdiDriver() override;

  long QueryInterface(const GUID& id, void** object) override;
  unsigned long AddRef() override;
  unsigned long Release() override;
  const wchar_t* GetFileName() override { return m_description.fileName.c_str(); }
  const wchar_t* GetVersion() override { return m_description.version.c_str(); }
  HANDLE GetDevModeHandle() override { return m_devmode; }
  int DeviceCapabilities(int capability, const void* devmode, void* output) override;
  BOOL CreatePaper(const BYTE* record, int* id) override;
  BOOL CreateTempPaper(const wchar_t* name, double width, double height, double left, double right, double top,
                       double bottom, HANDLE devmode) override;
  BOOL ModifyPaper(const BYTE* record, int id) override;
  BOOL DeletePaper(int id) override;
  int GetUnitKind() override { return m_description.unitKind; }
  BOOL SetOption(int option, int value) override;

  const std::wstring& name() const { return m_description.name; }
  // Whether the driver plots: its devices draw into the output its factory
  // makes ("Zarn Trace 1.0" writes a trace, TraceOutput.h).
  virtual bool plots() const { return m_description.outputFactory != nullptr; }
  // A new output of the driver; null when it has none.
  virtual std::unique_ptr<DeviceOutput> createOutput() const;
  virtual std::optional<DriverPaper> paperOfId(int id) const;
  // The driver's custom properties dialog on a settings block (a DEVMODE
  // and the driver's bytes); 1 when the user changed the block, which the
  // handle then holds. The library's own drivers have no dialog: 0.
  virtual int showProperties(HANDLE settings, HWND owner);
  // Back to the papers and DEVMODE it was built with, no options kept.
  void reset();
  // The papers a test gives it, as they come.
  void setPapers(std::vector<DriverPaper> papers);
  int option(int which) const;
  std::optional<DriverPaper> tempPaper() const;

 private:
  void fillDevmode();

  const Description m_description;
  mutable std::mutex m_lock;
  std::vector<DriverPaper> m_papers;
  std::optional<DriverPaper> m_tempPaper;
  std::map<int, int> m_options;
  HANDLE m_devmode = nullptr;
  unsigned long m_references = 1;
};

// The drivers, made on first use: the built-in ones, then those of the
// plotter driver modules in the Drivers folder (appendModuleDrivers).
std::vector<std::unique_ptr<HdiDriver>>& hdiDrivers();
// The driver of that name, letter case ignored; null when none.
HdiDriver* findHdiDriver(const wchar_t* name);

// Loads the plotter driver modules of the Drivers folder (penline,
// penraster) and appends a driver for every device they register whose
// name no driver of the list has yet (ModuleDrivers.cpp).
void appendModuleDrivers(std::vector<std::unique_ptr<HdiDriver>>& drivers);

}  // namespace zplot
