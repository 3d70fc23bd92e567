#include <printcore/engine/PlotModule.h>

#include <printcore/devices/PlotConfig.h>
#include <printcore/devices/PlotConfigImp.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/ErrorHandlersImp.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PrintdeskResources.h>
#include <printcore/engine/SettingsValidatorPE.h>
#include <printcore/publish/DSDDataImp.h>
#include <printcore/publish/PlotUtility.h>

#include <host/AppFolders.h>
#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>
#include <host/System.h>

#include <drawing/OdError.h>

#include <win32/Files.h>

#include <string>

namespace {

// The public classes and their implementation classes, pair by pair.
struct ClassPair {
  void (*publicInit)();
  void (*publicUninit)();
  void (*impInit)();
  void (*impUninit)();
};

const ClassPair kClassPairs[] = {
    {&KvPlPlotConfigInfo::rxInit, &KvPlPlotConfigInfo::rxUninit, &KvPlPlotConfigInfoImp::rxInit,
     &KvPlPlotConfigInfoImp::rxUninit},
    {&KvPlPlotConfig::rxInit, &KvPlPlotConfig::rxUninit, &KvPlPlotConfigImp::rxInit, &KvPlPlotConfigImp::rxUninit},
    {&KvPlDSDData::rxInit, &KvPlDSDData::rxUninit, &KvPlDSDDataImp::rxInit, &KvPlDSDDataImp::rxUninit},
    {&KvPlDSDEntry::rxInit, &KvPlDSDEntry::rxUninit, &KvPlDSDEntryImp::rxInit, &KvPlDSDEntryImp::rxUninit},
    {&KvPlPlotErrorHandler::rxInit, &KvPlPlotErrorHandler::rxUninit, &KvPlPlotErrorHandlerImp::rxInit,
     &KvPlPlotErrorHandlerImp::rxUninit},
    {&KvPlPlotInfo::rxInit, &KvPlPlotInfo::rxUninit, &KvPlPlotInfoImp::rxInit, &KvPlPlotInfoImp::rxUninit},
    {&KvPlPlotInfoValidator::rxInit, &KvPlPlotInfoValidator::rxUninit, &KvPlPlotInfoValidatorImp::rxInit,
     &KvPlPlotInfoValidatorImp::rxUninit},
    {&KvPlPlotLoggingErrorHandler::rxInit, &KvPlPlotLoggingErrorHandler::rxUninit,
     &KvPlPlotLoggingErrorHandlerImp::rxInit, &KvPlPlotLoggingErrorHandlerImp::rxUninit},
    {&KvPlPlotPageInfo::rxInit, &KvPlPlotPageInfo::rxUninit, &KvPlPlotPageInfoImp::rxInit,
     &KvPlPlotPageInfoImp::rxUninit},
    {&KvPlPrecisionEntry::rxInit, &KvPlPrecisionEntry::rxUninit, &KvPlPrecisionEntryImp::rxInit,
     &KvPlPrecisionEntryImp::rxUninit},
};

// The plot folders of the host environment and the suffix of each default.
struct PlotFolder {
  const wchar_t* name;
  const wchar_t* suffix;
};
const PlotFolder kPlotFolders[] = {
    {L"PrinterStyleSheetDir", L"\\PrintStyles\\"},
    {L"PrinterConfigDir", L"\\plot\\"},
    {L"PrinterDescDir", L"\\plot\\pmp\\"},
    {L"PrinterDataDir", L"\\plot\\"},
};

KvPlSettingsValidatorPE* installedExtension = nullptr;

void installValidatorExtension() {
  OdRxClass* validator = OdDbPlotSettingsValidator::desc();
  OdRxClass* protocol = OdDbPlotSettingsValidatorPE::desc();
  if (!validator || !protocol) return;
  auto* extension = new KvPlSettingsValidatorPE;
  validator->addX(protocol, extension);
  // A second start replaces the first one's extension, which goes.
  delete installedExtension;
  installedExtension = extension;
}

void removeValidatorExtension() {
  OdRxClass* validator = OdDbPlotSettingsValidator::desc();
  OdRxClass* protocol = OdDbPlotSettingsValidatorPE::desc();
  if (!validator || !protocol) return;
  OdRxObject* found = nullptr;
  try {
    found = validator->getX(protocol).get();
  } catch (const OdError&) {
    found = nullptr;  // counts as not found
  }
  if (!found) return;
  validator->delX(protocol);
  // Only printcore's own extension is printcore's to delete.
  if (found == installedExtension) {
    delete installedExtension;
    installedExtension = nullptr;
  }
}

// "ACADDRV" of the profile: the folder of the drivers, made from the
// profile store's folder when empty.
void fillDriverFolder() {
  CJwProfileStore& store = CJwSystem::instance()->profileStore();
  if (!store.getString(L"General", L"ACADDRV", L"").isEmpty()) return;
  store.setString(L"General", L"ACADDRV", (store.path() + L"\\Drivers").c_str());
}

OdString defaultFolderBase() {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH) == RTNORM) return OdString(folder);
  return OdString(PlotUtility::GetAppPath().GetString());
}

// Makes the folder and the folders above it that are missing.
void makeFolder(const OdString& folder) {
  const std::wstring path(folder.c_str());
  for (size_t at = path.find_first_of(L"\\/", 1); at != std::wstring::npos; at = path.find_first_of(L"\\/", at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  CreateDirectoryW(path.c_str(), nullptr);
}

// Writes each plot folder's default unless the environment names one, and
// makes it, so that the first paper or calibration saved there finds it;
// answers the PrinterDataDir folder.
OdString fillPlotFolders() {
  OdString dataFolder;
  for (const PlotFolder& plotFolder : kPlotFolders) {
    OdArray<OdString> folders;
    OdString folder;
    if (PlotUtility::getenv(plotFolder.name, folders) == RTNORM && !folders.isEmpty()) {
      folder = folders[0];
    } else {
      folder = defaultFolderBase() + plotFolder.suffix;
      kvedSetEnv(plotFolder.name, folder.c_str());
      makeFolder(folder);
    }
    if (OdString(plotFolder.name) == L"PrinterDataDir") dataFolder = folder;
  }
  return dataFolder;
}

}  // namespace

void rxInitPlotClasses() {
  if (!KvPlObject::desc()) KvPlObject::rxInit();
  if (!KvPlObjectImp::desc()) KvPlObjectImp::rxInit();
  for (const ClassPair& pair : kClassPairs) {
    pair.publicInit();
    pair.impInit();
  }
}

void rxUninitPlotClasses() {
  KvPlObject::rxUninit();
  KvPlObjectImp::rxUninit();
  for (const ClassPair& pair : kClassPairs) {
    pair.publicUninit();
    pair.impUninit();
  }
}

int InitPlotInstance() {
  // The driver library is bound when something first asks for it.
  rxInitPlotClasses();
  odrxBuildClassHierarchy();
  installValidatorExtension();
  fillDriverFolder();
  setZarnPlotorDriverDataFolder(fillPlotFolders().c_str());
  return 1;
}

int ExitPlotInstance() {
  rxUninitPlotClasses();
  removeValidatorExtension();
  freeZarnPlotorDriver();
  releasePrintdeskres();
  return 1;
}

void plotHelp_fun(KvPlPlotProgressDialog*) {}
