#include "PlotterDriver.h"

#include <plotbay/Folders.h>
#include <plotbay/Numbers.h>
#include <plotbay/Papers.h>

#include <mfc/ModuleState.h>
#include <win32/GlobalMemory.h>
#include <win32/Profile.h>

#include <cstring>
#include <vector>

namespace drivers {
namespace {

std::wstring profileText(const std::wstring& section, const wchar_t* key, const std::wstring& file) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(section.c_str(), key, L"", value, 256, file.c_str());
  return value;
}

int profileInt(const std::wstring& section, const wchar_t* key, int fallback, const std::wstring& file) {
  return static_cast<int>(GetPrivateProfileIntW(section.c_str(), key, fallback, file.c_str()));
}

// The block's bytes of a locked handle holding at least `bytes` bytes; null otherwise.
BYTE* lockedBlock(HGLOBAL handle, size_t bytes) {
  if (!handle || GlobalSize(handle) < bytes) return nullptr;
  return static_cast<BYTE*>(GlobalLock(handle));
}

WORD driverExtraOf(const BYTE* block) {
  DEVMODEW devmode;
  std::memcpy(&devmode, block, sizeof devmode);
  return devmode.dmDriverExtra;
}

bool sameVersionFields(const DEVMODEW& a, const DEVMODEW& b) {
  return a.dmSpecVersion == b.dmSpecVersion && a.dmDriverVersion == b.dmDriverVersion && a.dmSize == b.dmSize &&
         a.dmDriverExtra == b.dmDriverExtra;
}

}  // namespace

PlotterDriver::PlotterDriver(const DriverTraits& traits, const std::wstring& listFile, const std::wstring& section)
    : traits_(traits), settings_(traits) {
  name_ = profileText(section, L"Name", listFile);
  if (name_.empty()) name_ = traits.defaultName;

  const std::wstring privateFile = profileText(section, L"PrivateFile", listFile);
  if (privateFile.empty()) {
    settingsFile_ = listFile;
    settingsSection_ = section;
  } else {
    settingsFile_ = ZarnGetAppFullPath() + L"\\" + privateFile;
    settingsSection_ = L"General";
  }

  // Without "PaperFile" the shipped paper file, never a path made of two.
  std::wstring paper = profileText(section, L"PaperFile", listFile);
  if (paper.empty()) paper = L"HPGLpaper.ini";
  paperFile_ = ZarnGetAppDataPath() + L"\\" + paper;

  // The output prompt keeps its choice in the hint section; it wins over the device's.
  saveHint_ = profileInt(section, traits.hintKey, 0, listFile);
  saveHint_ = profileInt(traits.hintSection, traits.hintKey, saveHint_, listFile);

  readSettingsKeys();
}

PlotterDriver::~PlotterDriver() { GlobalFree(defaultSettings_); }

void PlotterDriver::readSettingsKeys() {
  settings_.setProcessingMode(profileInt(settingsSection_, L"EMFSPOOLING", 0, settingsFile_));
  if (!traits_.raster) return;
  settings_.setIntAt(offsets::kClipper, profileInt(settingsSection_, L"CLIPPER", 0, settingsFile_));
  settings_.setByteAt(offsets::kRenderMode,
                      static_cast<BYTE>(profileInt(settingsSection_, L"RENDERMODE", 0, settingsFile_)));
  settings_.setColour(profileInt(settingsSection_, L"COLOR", 1, settingsFile_));

  std::vector<BYTE> stored(static_cast<size_t>(settings_.size()));
  if (!GetPrivateProfileStructW(settingsSection_.c_str(), L"ALLSETTING", stored.data(),
                                static_cast<UINT>(stored.size()), settingsFile_.c_str()))
    return;
  DEVMODEW storedDevmode;
  std::memcpy(&storedDevmode, stored.data(), sizeof storedDevmode);
  if (!sameVersionFields(storedDevmode, SettingsBlock(traits_).devmode())) return;
  std::memcpy(settings_.bytes(), stored.data(), stored.size());
}

int PlotterDriver::QueryInterface(const GUID& id, void** object) {
  if (!object || !(id == IID_HT_Driver)) return 0;
  *object = static_cast<HT_Driver*>(this);
  return 1;
}

int PlotterDriver::ShowProperties(HWND parent) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  runPropertiesDialog(parent);
  return 1;
}

int PlotterDriver::SetSettings(HGLOBAL handle) {
  const size_t wanted = traits_.raster ? static_cast<size_t>(settings_.size()) : kDevmodePublicSize;
  BYTE* block = lockedBlock(handle, wanted);
  if (!block) return 0;
  int result = 0;
  if (!traits_.raster) {
    std::memcpy(settings_.bytes(), block, kDevmodePublicSize);
    result = 1;
  } else if (driverExtraOf(block) == settings_.devmode().dmDriverExtra) {
    std::memcpy(settings_.bytes(), block, wanted);
    result = 1;
  }
  GlobalUnlock(handle);
  if (result && !traits_.raster) applyPaper();
  return result;
}

int PlotterDriver::GetSettings(HGLOBAL handle) {
  if (!handle) return 1;
  const size_t wanted = traits_.raster ? static_cast<size_t>(settings_.size()) : kDevmodePublicSize;
  BYTE* block = lockedBlock(handle, wanted);
  if (!block) return 0;
  int result = 0;
  if (!traits_.raster || driverExtraOf(block) == settings_.devmode().dmDriverExtra) {
    std::memcpy(block, settings_.bytes(), wanted);
    result = 1;
  }
  GlobalUnlock(handle);
  return result;
}

int PlotterDriver::StartJob(HT_Job* job) {
  if (!job) return 0;
  // A job started again without its end: its state ends first, not leaked.
  if (job->driverState && job->callbacks == &callbacks_ && callbacks_.endJob) callbacks_.endJob(job);
  job_ = job;
  callbacks_ = DriverCallbackTable{};
  fillCallbacks(callbacks_);
  job->callbacks = &callbacks_;
  return callbacks_.startJob ? callbacks_.startJob(job) : 0;
}

int PlotterDriver::EndJob(HT_Job* job) {
  if (job && callbacks_.endJob) callbacks_.endJob(job);
  callbacks_ = DriverCallbackTable{};
  if (job) job->callbacks = nullptr;
  return 1;
}

HGLOBAL PlotterDriver::GetDefaultSettings() {
  if (defaultSettings_) return defaultSettings_;
  HGLOBAL handle = GlobalAlloc(GHND, static_cast<size_t>(traits_.blockBytes));
  BYTE* block = handle ? static_cast<BYTE*>(GlobalLock(handle)) : nullptr;
  if (!block) {
    GlobalFree(handle);
    return nullptr;
  }
  const SettingsBlock defaults(traits_);
  std::memcpy(block, defaults.bytes(), static_cast<size_t>(defaults.size()));
  GlobalUnlock(handle);
  defaultSettings_ = handle;
  return handle;
}

int PlotterDriver::DeviceCapabilities(int capability, void* output, const DEVMODEW* devmode) {
  return HT_DefaultDeviceCapabilities(capability, output, devmode, paperFile_.c_str());
}

int PlotterDriver::CreatePaper(const BYTE* paper, int* id, const DEVMODEW* devmode) {
  const int created = HT_DefaultCreatePaper(devmode, paper, paperFile_.c_str());
  if (id) *id = created;
  return 1;
}

int PlotterDriver::SetTemporaryPaper(const wchar_t* name, double width, double length, double bottom, double top,
                                     double left, double right, int) {
  temporaryPaper_.flag = 0;
  temporaryPaper_.name = name ? std::wstring(name).substr(0, 63) : std::wstring();
  temporaryPaper_.width = static_cast<int>(TruncateToLong(width));
  temporaryPaper_.length = static_cast<int>(TruncateToLong(length));
  temporaryPaper_.bottom = static_cast<int>(TruncateToLong(bottom));
  temporaryPaper_.top = static_cast<int>(TruncateToLong(top));
  temporaryPaper_.left = static_cast<int>(TruncateToLong(left));
  temporaryPaper_.right = static_cast<int>(TruncateToLong(right));
  return 1;
}

int PlotterDriver::ModifyPaper(const BYTE* paper, int* id, const DEVMODEW* devmode) {
  const int modified = HT_DefaultModifyPaper(devmode, paper, paperFile_.c_str());
  if (id) *id = modified;
  return 1;
}

int PlotterDriver::DeletePaper(int id) { return HT_DefaultDeletePaper(nullptr, id, paperFile_.c_str()); }

void PlotterDriver::applyPaper() {
  const DEVMODEW devmode = settings_.devmode();
  const DEVMODEW applied = settings_.appliedDevmode();
  if (std::memcmp(&devmode, &applied, sizeof devmode) == 0) return;

  if (devmode.dmPaperSize == 0) {
    // No temporary paper given: the block keeps the paper it holds.
    if (temporaryPaper_.width <= 0 || temporaryPaper_.length <= 0) return;
    settings_.setIntAt(offsets::kPaperWidth, temporaryPaper_.width);
    settings_.setIntAt(offsets::kPaperLength, temporaryPaper_.length);
    settings_.setMargins(Margins{temporaryPaper_.left, temporaryPaper_.top, temporaryPaper_.right,
                                 temporaryPaper_.bottom});
    return;
  }
  const int count = HT_DefaultDeviceCapabilities(kPaperCapability, nullptr, nullptr, paperFile_.c_str());
  if (count <= 0) return;
  std::vector<BYTE> records(static_cast<size_t>(count) * kPaperRecordBytes);
  const int got = HT_DefaultDeviceCapabilities(kPaperCapability, records.data(), nullptr, paperFile_.c_str());
  for (int i = 0; i < got && i < count; ++i) {
    const PaperSize paper = HT_DecodePaper(records.data() + static_cast<size_t>(i) * kPaperRecordBytes);
    if (paper.id != devmode.dmPaperSize) continue;
    if (devmode.dmOrientation != DMORIENT_LANDSCAPE) {
      settings_.setIntAt(offsets::kPaperWidth, paper.width);
      settings_.setIntAt(offsets::kPaperLength, paper.length);
      settings_.setMargins(Margins{paper.left, paper.top, paper.right, paper.bottom});
    } else {
      settings_.setIntAt(offsets::kPaperWidth, paper.length);
      settings_.setIntAt(offsets::kPaperLength, paper.width);
      settings_.setMargins(Margins{paper.top, paper.right, paper.bottom, paper.left});
    }
    settings_.setIntAt(offsets::kPaperId, paper.id);
    settings_.setAppliedDevmode(devmode);
    return;
  }
}

}  // namespace drivers
