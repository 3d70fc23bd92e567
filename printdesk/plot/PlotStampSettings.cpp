/*
 * Finds and loads the current stamp settings and holds the conversions and file checks the stamp
 * dialogs share. loadCurrentSettings tries the file the host names and falls back to the default
 * path, leaving in the record the path for later writes. The length functions keep inches and
 * millimetres equal when either is set. The functions hold no state of their own: results go into
 * the caller's record, font or variables.
 */
#include "PlotStampSettings.h"

#include <printcore/publish/PlotUtility.h>

#include <host/AppFolders.h>
#include <host/HostFunctions.h>
#include <host/StatusCodes.h>
#include <host/System.h>

#include <win32/Files.h>
#include <win32/Strings.h>

#include <cwchar>

namespace plotstamp {

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool fileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CString defaultSettingsPath() {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH) != RTNORM) return CString();
  return CString(folder) + L"\\Support\\Inches.pss";
}

int loadCurrentSettings(CKvPlotstampMark& mark) {
  CString path;
  // A failed query counts as no name, which leads to the default path.
  if (PlotUtility::getEnvText(L"PSSFilename", path) != RTNORM) path.Empty();
  const CString fallback = defaultSettingsPath();
  if (path.IsEmpty()) path = fallback;
  if (path.IsEmpty()) return RTCAN;
  if (fileExists(path)) {
    mark.setPssFilePath(path);
    if (mark.loadPssFile()) return RTNORM;
  }
  if (fallback.IsEmpty()) return RTCAN;
  // Reached when the chosen file is missing or cannot be read, so the record moves to the default
  // path.
  mark.setPssFilePath(fallback);
  // The changes go into the default file: the settings it holds are the
  // ones changed, so that a named file gone missing does not wipe them.
  if (path.CompareNoCase(fallback) != 0 && fileExists(fallback)) mark.loadPssFile();
  return RTNORM;
}

// With prefix, "Ari" finds "Arial", and an empty name matches the first usable font. A missing
// font list ends the loop at once and gives null.
const CJwFontItem* findHostFont(const wchar_t* name, bool prefix) {
  if (!name) return nullptr;
  CJwFontList* fonts = CJwSystem::instance()->hostFunctions().fontList();
  const size_t length = std::wcslen(name);
  for (int i = 0; fonts && i < fonts->count(); ++i) {
    const CJwFontItem* item = fonts->itemAt(i);
    if (!item || !item->isUsable()) continue;
    const OdString face = item->faceName();
    const bool matches = prefix ? _wcsnicmp(face.c_str(), name, length) == 0 : _wcsicmp(face.c_str(), name) == 0;
    if (matches) return item;
  }
  return nullptr;
}

void copyFontAttributes(const CJwFontItem& item, LOGFONTW& font) {
  font.lfWeight = item.weight();
  font.lfItalic = item.isItalic() ? 1 : 0;
  font.lfCharSet = item.charSet();
  font.lfPitchAndFamily = item.pitchAndFamily();
}

void setFaceName(LOGFONTW& font, const wchar_t* name) {
  // Clearing the whole array first keeps a terminator after a name cut to LF_FACESIZE - 1
  // characters, and leaves an empty name for null.
  std::wmemset(font.lfFaceName, 0, LF_FACESIZE);
  if (name) std::wcsncpy(font.lfFaceName, name, LF_FACESIZE - 1);
}

// For other units x and y keep what the caller put there, so the result has to be checked.
bool offsetsOf(const CKvPlotstampMark& mark, int units, double& x, double& y) {
  switch (units) {
    case 0: x = mark.m_offsetXInch; y = mark.m_offsetYInch; return true;
    case 1: x = mark.m_offsetXMm; y = mark.m_offsetYMm; return true;
    case 2: x = mark.m_offsetXPixel; y = mark.m_offsetYPixel; return true;
    default: return false;
  }
}

// 0.5 in units 0 also stores 12.7 millimetres; 12.7 in units 1 also stores 0.5 inches. Pixels are
// stored without touching the other two, and other units change nothing.
void setOffsets(CKvPlotstampMark& mark, int units, double x, double y) {
  if (units == 0) {
    mark.m_offsetXInch = x;
    mark.m_offsetYInch = y;
    mark.m_offsetXMm = x * kMillimetresPerInch;
    mark.m_offsetYMm = y * kMillimetresPerInch;
  } else if (units == 1) {
    mark.m_offsetXMm = x;
    mark.m_offsetYMm = y;
    mark.m_offsetXInch = x / kMillimetresPerInch;
    mark.m_offsetYInch = y / kMillimetresPerInch;
  } else if (units == 2) {
    mark.m_offsetXPixel = x;
    mark.m_offsetYPixel = y;
  }
}

bool heightOf(const CKvPlotstampMark& mark, int units, double& height) {
  switch (units) {
    case 0: height = mark.m_textHeightInch; return true;
    case 1: height = mark.m_textHeightMm; return true;
    case 2: height = mark.m_textHeightPixel; return true;
    default: return false;
  }
}

// Follows setOffsets: 5.08 in units 1 also stores 0.2 inches.
void setHeight(CKvPlotstampMark& mark, int units, double height) {
  if (units == 0) {
    mark.m_textHeightInch = height;
    mark.m_textHeightMm = height * kMillimetresPerInch;
  } else if (units == 1) {
    mark.m_textHeightMm = height;
    mark.m_textHeightInch = height / kMillimetresPerInch;
  } else if (units == 2) {
    mark.m_textHeightPixel = height;
  }
}

bool canWriteFile(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributesW(path.GetString());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    // Opened without truncation, so the check leaves the content alone. Sharing both ways lets it
    // pass while another program has the file open, if that program shares too.
    HANDLE file = CreateFileW(path.GetString(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  }
  // CREATE_NEW fails if the file has appeared since the attributes were read, so the delete below
  // removes a file made here and not someone else's.
  HANDLE file = CreateFileW(path.GetString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  DeleteFileW(path.GetString());
  return true;
}

}  // namespace plotstamp
