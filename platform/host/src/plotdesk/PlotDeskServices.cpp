/*
 * Answers host calls for space switching, display updates, folders, colours and user breaks, and
 * copies shipped files into the user's folders. Switching works through the TILEMODE and CVPORT
 * variables: kvedPspace remembers the viewport it leaves and kvedMspace goes back to it. The
 * seeding functions share one path: make the user's folder, find the shipped one beside the
 * executable, then copy what isn't there yet. The rest of the state is process-wide: a one-shot
 * failure switch, an update counter and a break flag.
 */
#include <host/PlotDeskServices.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include <host/AppFolders.h>
#include <host/EnvironmentValues.h>
#include <host/LispControl.h>
#include <host/ProfileStore.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <win32/Files.h>
#include <win32/Module.h>
#include <win32/Shell.h>

#include <cwchar>
#include <initializer_list>

namespace {

// CVPORT 1 is paper space itself, so 2 is the first viewport to return to until kvedPspace has
// seen another.
short viewportToReturnTo = 2;
bool failNextSwitch = false;

// On failure, or for a variable that isn't a short, value keeps what the caller put in it.
bool readShortVariable(const wchar_t* name, short& value) {
  resbuf buffer{};
  if (kvedGetVar(name, &buffer) != RTNORM || buffer.restype != RTSHORT) return false;
  value = buffer.resval.rint;
  return true;
}

bool setShortVariable(const wchar_t* name, short value) {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = value;
  return kvedSetVar(name, &buffer) == RTNORM;
}

// Paper space switching needs a layout on screen.
bool inLayout() {
  short tilemode = 1;
  return readShortVariable(L"TILEMODE", tilemode) && tilemode == 0;
}

// Clears the flag as it reads it, so one request fails one switch. Callers test it before
// inLayout, so a switch tried outside a layout uses it up too.
bool consumeSwitchFailure() {
  const bool fail = failNextSwitch;
  failNextSwitch = false;
  return fail;
}

}  // namespace

int kvedPspace() {
  if (consumeSwitchFailure() || !inLayout()) return RTERROR;
  short cvport = 1;
  // A CVPORT of 1 means paper space is already current; the viewport remembered earlier is then
  // kept.
  if (readShortVariable(L"CVPORT", cvport) && cvport > 1) viewportToReturnTo = cvport;
  return setShortVariable(L"CVPORT", 1) ? RTNORM : RTERROR;
}

int kvedMspace() {
  if (consumeSwitchFailure() || !inLayout()) return RTERROR;
  return setShortVariable(L"CVPORT", viewportToReturnTo > 1 ? viewportToReturnTo : 2) ? RTNORM : RTERROR;
}

namespace {
int g_displayUpdates = 0;
}  // namespace

int kvedUpdateDisplay() {
  ++g_displayUpdates;
  return RTNORM;
}

int zarnDisplayUpdateCount() { return g_displayUpdates; }

int kvedTerminalLsp(int) {
  if ((zarn::host::lispActiveFlags() & 0x20) == 0) return RTERROR;
  return kvedEatCommandThroat();
}

int kvutGetUserDocumentDir(wchar_t* buffer, size_t size) {
  if (!buffer || size == 0) return RTERROR;
  wchar_t folder[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, folder) != S_OK) return RTERROR;
  size_t length = std::wcslen(folder);
  while (length > 0 && (folder[length - 1] == L'\\' || folder[length - 1] == L'/')) folder[--length] = L'\0';
  // Fails rather than cut the path short: 20 characters need a size of at least 21, for the
  // closing zero.
  if (length + 1 > size) return RTERROR;
  std::wmemcpy(buffer, folder, length + 1);
  return RTNORM;
}

// A null folder or name counts as empty, and an empty folder gets no separator, so the name comes
// back alone.
OdString kvutCombinePath(const wchar_t* folder, const wchar_t* name) {
  OdString joined = folder ? folder : L"";
  const int length = joined.getLength();
  if (length > 0 && joined[length - 1] != L'\\' && joined[length - 1] != L'/') joined += L"\\";
  joined += name ? name : L"";
  return joined;
}

void zarnFailNextSpaceSwitch() { failNextSwitch = true; }

namespace {

OdString shippedFolder(const wchar_t* name) {
  wchar_t program[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return OdString();
  OdString folder = program;
  const int separator = folder.reverseFind(L'\\');
  return separator < 0 ? OdString() : folder.left(separator + 1) + name + L"\\";
}

}  // namespace

namespace {

// Copies the shipped files of the patterns from the folder beside the
// executable into the target folder; a file the user already has there
// stays the user's. The number of files copied.
int copyShippedFiles(const wchar_t* shippedName, const OdString& target,
                     std::initializer_list<const wchar_t*> patterns) {
  const OdString shipped = shippedFolder(shippedName);
  if (shipped.isEmpty()) return 0;
  int copied = 0;
  for (const wchar_t* pattern : patterns) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((shipped + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      // The continue goes to FindNextFileW in the loop's condition, so the search still moves on.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      // TRUE makes the copy fail where the file exists, which keeps the user's own file and leaves
      // it out of the count.
      if (CopyFileW((shipped + found.cFileName).c_str(), (target + found.cFileName).c_str(), TRUE)) ++copied;
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return copied;
}

// Copies the shipped files of the patterns from the folder beside the
// executable into the user's folder that the environment value names,
// setting the value first; nothing once the profile names a folder.
int seedShippedFolder(const wchar_t* variable, const wchar_t* userFolder, const wchar_t* shippedName,
                      std::initializer_list<const wchar_t*> patterns) {
  // The default marks a value the profile lacks; a missing value and an empty one both go on to
  // seeding. The 0 returned here is also what a failure below returns.
  const OdString named = CJwProfileStore().getString(L"General", variable, L"\x1");
  if (named != L"\x1" && !named.isEmpty()) return 0;
  wchar_t appData[MAX_PATH] = {};
  if (kvutGetAppDataDir(appData, MAX_PATH) != RTNORM) return 0;
  const OdString target = OdString(appData) + L"\\" + userFolder + L"\\";
  const DWORD attributes = GetFileAttributesW(target.c_str());
  // CreateDirectoryW makes only the last level, so the application data folder has to exist
  // already.
  if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(target.c_str(), nullptr)) return 0;
  kvedSetEnv(variable, target.c_str());
  return copyShippedFiles(shippedName, target, patterns);
}

}  // namespace

// True once the folder exists, even if no driver list was copied into it.
bool zarnMakeSupportFolder() {
  wchar_t appData[MAX_PATH] = {};
  if (kvutGetAppDataDir(appData, MAX_PATH) != RTNORM) return false;
  const OdString folder = OdString(appData) + L"\\Support";
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(folder.c_str(), nullptr))
    return false;
  // The driver list the add-plotter wizard reads its makers and models from.
  copyShippedFiles(L"Support", folder + L"\\", {L"*.ptm"});
  return true;
}

int zarnSeedShippedPlotters() {
  return seedShippedFolder(L"PrinterConfigDir", L"plot", L"Plotters", {L"*.pc3"});
}

int zarnSeedShippedPlotStyles() {
  return seedShippedFolder(L"PrinterStyleSheetDir", L"PrintStyles", L"PlotStyles", {L"*.ctb", L"*.stb"});
}

namespace {

std::atomic<bool> g_userBreak{false};

}  // namespace

int kvedGetCurrentColors(KvColorSettings* settings) {
  if (!settings) return RTERROR;
  // Model space black, the layout's paper white, as a fresh profile has them.
  static const unsigned long kColours[16] = {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x808080, 0x000000,
                                             0xFFFFFF, 0x000000, 0xFFFFFF, 0x808080, 0x000000, 0xFFFFFF,
                                             0x000000, 0xFFFFFF, 0x808080, 0x000000};
  std::copy(std::begin(kColours), std::end(kColours), settings->colours);
  return RTNORM;
}

// Reading leaves the flag as it is; a break stays pending until zarnSetUserBreak(false).
int kvedUsrBrk() { return g_userBreak.load() ? 1 : 0; }

void zarnSetUserBreak(bool pending) { g_userBreak = pending; }
