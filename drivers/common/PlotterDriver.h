#pragma once
// One plotter device as the host's driver library sees it: identity,
// settings block, papers through plotbay, and the job callbacks. penline's
// HPGLDriver and penraster's HPGL2Driver are this class with their traits
// and callback tables.
#include "SettingsBlock.h"

#include <plotbay/HdiJob.h>

#include <string>

namespace drivers {

// Slot 15's paper, kept until the paper is applied.
struct TemporaryPaper {
  int flag = 0;
  std::wstring name;  // at most 63 characters
  int width = 0;
  int length = 0;
  int bottom = 0;
  int top = 0;
  int left = 0;
  int right = 0;
};

// What the attribute callbacks last received.
struct DrawingAttributes {
  BYTE red = 0, green = 0, blue = 0;
  int lineAttributeCode = 0;
  int penWidth = 0;
  HT_PenDescription pen;
  HT_BrushRecord brush;
  COLORREF brushColour = 0;
};

class PlotterDriver : public HT_Driver {
 public:
  // A device of a list file: its section's keys and settings.
  PlotterDriver(const DriverTraits& traits, const std::wstring& listFile, const std::wstring& section);
  ~PlotterDriver() override;
  PlotterDriver(const PlotterDriver&) = delete;
  PlotterDriver& operator=(const PlotterDriver&) = delete;

  int QueryInterface(const GUID& id, void** object) override;
  const wchar_t* GetName() override { return name_.c_str(); }
  const wchar_t* GetFileName() override { return traits_.fileName; }
  const wchar_t* GetVersion() override { return L"3.01"; }
  int ShowProperties(HWND parent) override;
  int Reserved5(void*) override { return 1; }
  int SetSettings(HGLOBAL settings) override;
  int GetSettings(HGLOBAL settings) override;
  int Reserved8(void*) override { return 1; }
  int Reserved9(void*) override { return 1; }
  int StartJob(HT_Job* job) override;
  int EndJob(HT_Job* job) override;
  HGLOBAL GetDefaultSettings() override;
  int DeviceCapabilities(int capability, void* output, const DEVMODEW* devmode) override;
  int CreatePaper(const BYTE* paper, int* id, const DEVMODEW* devmode) override;
  int SetTemporaryPaper(const wchar_t* name, double width, double length, double bottom, double top, double left,
                        double right, int unused) override;
  int ModifyPaper(const BYTE* paper, int* id, const DEVMODEW* devmode) override;
  int DeletePaper(int id) override;
  int GetDriverKind() override { return 0; }
  int Reserved19(int, int) override { return 0; }
  void Reserved20(void*) override {}

  // The paper of dmPaperSize (or the temporary paper) into the block's
  // size and margins, once per DEVMODE.
  void applyPaper();

  const DriverTraits& traits() const { return traits_; }
  SettingsBlock& settings() { return settings_; }
  const std::wstring& settingsFile() const { return settingsFile_; }
  const std::wstring& settingsSection() const { return settingsSection_; }
  const std::wstring& paperFile() const { return paperFile_; }
  int saveHint() const { return saveHint_; }
  void setSaveHint(int hint) { saveHint_ = hint; }
  const TemporaryPaper& temporaryPaper() const { return temporaryPaper_; }
  DrawingAttributes& attributes() { return attributes_; }
  HT_Job*& jobReference() { return job_; }
  const DriverCallbackTable& callbacks() const { return callbacks_; }

 protected:
  // The driver's entries for a job in its processing mode.
  virtual void fillCallbacks(DriverCallbackTable& table) = 0;
  // The module's properties dialog on this driver and its block, modal.
  virtual void runPropertiesDialog(HWND parent) = 0;

 private:
  void readSettingsKeys();

  const DriverTraits& traits_;
  std::wstring name_;
  SettingsBlock settings_;
  HT_Job* job_ = nullptr;
  DrawingAttributes attributes_;
  HGLOBAL defaultSettings_ = nullptr;
  std::wstring settingsFile_;
  std::wstring paperFile_;
  std::wstring settingsSection_;
  TemporaryPaper temporaryPaper_;
  int saveHint_ = 0;
  DriverCallbackTable callbacks_ = {};
};

// The driver of a job record.
inline PlotterDriver* driverOf(HT_Job* job) { return static_cast<PlotterDriver*>(job->driver); }

}  // namespace drivers
