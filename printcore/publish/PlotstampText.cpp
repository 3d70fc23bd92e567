/*
 * Builds the line of text stamped on a plot, cuts it into one or two printed lines and appends it
 * to a log file. makePlotStampText leads the way: it loads the settings, has the text built from
 * the layout and the printer configuration, and splits it. Logging is a separate step that the
 * caller takes with the same settings object, which must be loaded by then. An item is joined to
 * the text before it by a comma, and the split counts those commas.
 */
#include "PlotstampText.h"

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PaperRecords.h>

#include <host/Documents.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <drawing/DbDatabase.h>
#include <win32/Files.h>
#include <win32/Strings.h>
#include <win32/UserName.h>
#include <win32/Utf16.h>

#include <ctime>
#include <cwchar>
#include <string>

namespace {

// The separator goes in only once there is text, so the stamp does not begin with a comma.
void appendStampItem(CString& text, const CString& item) {
  if (!text.IsEmpty()) text += L", ";
  text += item;
}

bool isFolderSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The drawing's full path, in Windows form or the system's as it was given.
CString stampDrawingPath(const PlotUtility::PlotLayout& layout) {
  OdDbDatabase* database = layout.blockId.database();
  if (KvApDocumentManager* documents = kvDocManagerPtr()) {
    for (int i = 0; i < documents->documentCount(); ++i) {
      KvApDocument* document = documents->documentAt(i);
      // Documents are matched by database, since the layout knows only its block; the first open
      // document with that database gives the name.
      if (!document || !database || document->database() != database) continue;
      CString name = document->fileName();
      if (name.FindOneOf(L"\\/") < 0) {
        // A drawing not saved yet: its folder is the drawing prefix (an
        // empty prefix gets no backslash, which would make a root path).
        CString prefix;
        jwutads::getVar(L"DWGPREFIX", prefix, true);
        if (!prefix.IsEmpty() && !isFolderSeparator(prefix[prefix.GetLength() - 1])) prefix += L'\\';
        name = prefix + name;
      }
      return name;
    }
  }
  // Reached when there is no document manager or no open document holds the drawing, as with a
  // database loaded on its own.
  return database ? CString(database->getFilename().c_str()) : CString();
}

// A field that may be a path, as the page and the log show it: with this
// system's separators, as every path shown.
CString shownField(const CString& field) { return zarnNativeName(field.GetString()).c_str(); }

CString stampScaleNumber(double value) {
  wchar_t text[64] = {};
  return kvdbRToS(value, 2, 4, text) == RTNORM ? CString(text) : CString(L"1");
}

CString stampTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The pattern gives 19 characters, so 32 leave room for them and the terminator.
  wchar_t text[32] = {};
  std::wcsftime(text, 32, L"%Y-%m-%d %H:%M:%S", &local);
  return text;
}

CString stampUserName() {
  wchar_t name[400] = {};
  DWORD size = 400;
  return GetUserNameW(name, &size) ? CString(name) : CString();
}

}  // namespace

// The items come in a fixed order, whatever order the settings file names them in. A null
// configuration is allowed and costs only the readable paper name.
CString buildPlotStampText(const CKvPlotstampMark& settings, const PlotUtility::PlotLayout& layout,
                           PC3File* configuration) {
  CString text;
  if (settings.IsPlotFileName()) appendStampItem(text, shownField(stampDrawingPath(layout)));
  if (settings.IsPlotLayoutName()) {
    const bool model = _wcsicmp(layout.layoutName.c_str(), L"model") == 0;
    appendStampItem(text, model ? CString(ResText(20020, L"模型").load()) : CString(layout.layoutName.c_str()));
  }
  if (settings.IsPlotDateTime()) appendStampItem(text, stampTime());
  if (settings.IsPlotUserName()) appendStampItem(text, stampUserName());
  if (settings.IsPlotPlotName()) appendStampItem(text, shownField(layout.deviceName.c_str()));
  if (settings.IsPlotPaperSize()) {
    Papersize paper{};
    CString name;
    // Without a configuration, or when it does not know the paper or has no name for it, the
    // canonical media name is shown instead.
    if (configuration && configuration->getPaperInfo(layout.canonicalMediaName.c_str(), paper)) name = paper.name;
    appendStampItem(text, name.IsEmpty() ? CString(layout.canonicalMediaName.c_str()) : name);
  }
  if (settings.IsPlotScale())
    appendStampItem(text, stampScaleNumber(layout.customScaleNumerator) + L":" + stampScaleNumber(layout.customScaleDenominator));
  // User fields have no switch of their own: a value that is not empty is shown.
  if (!settings.m_userField1Value.IsEmpty()) appendStampItem(text, settings.m_userField1Value);
  if (!settings.m_userField2Value.IsEmpty()) appendStampItem(text, settings.m_userField2Value);
  return text;
}

// Breaks after the third comma: "a, b, c, d, e" becomes "a, b, c," and "d, e". Commas inside an
// item, such as a path, count as well.
void splitPlotStampText(const CKvPlotstampMark& settings, const CString& text, PlotStampText& stamp) {
  stamp.text = text;
  CString first = text, second;
  if (!settings.IsOneRow()) {
    int at = -1;
    for (int commas = 0; commas < 3; ++commas) {
      at = text.Find(L',', at + 1);
      // With fewer than three commas the position is -1 and the text stays on one line.
      if (at < 0) break;
    }
    if (at >= 0) {
      first = text.Left(at + 1);
      second = text.Mid(at + 1);
    }
  }
  // The cut leaves the blank that followed the comma at the start of the second line.
  first.TrimLeft();
  second.TrimLeft();
  stamp.lines[0] = first;
  stamp.lines[1] = second;
  stamp.lineCount = second.IsEmpty() ? 1 : 2;
}

bool logPlotStampText(const CKvPlotstampMark& settings, const CString& text, bool preview) {
  // False also means that there was nothing to do: logging is off, this is a preview or no log
  // file is named.
  if (!settings.m_createLog || preview || settings.m_logFileName.IsEmpty()) return false;
  const wchar_t* path = settings.m_logFileName.GetString();
  // Shared as the run time opens a log: others may read and append meanwhile.
  HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Must follow CreateFileW directly, as a later call could replace the error code. OPEN_ALWAYS
  // succeeds for new and existing files alike, and only this code tells them apart.
  const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
  // One line in UTF-8, ended by a carriage return and a line feed.
  const std::string line = zarnToUtf8((text + L"\r\n").GetString());
  LARGE_INTEGER none{}, end{};
  DWORD put = 0;
  // Moving by zero from the end also returns the old length in end, the place to cut back to after
  // a short write.
  const bool written = SetFilePointerEx(file, none, &end, FILE_END) &&
                       WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &put, nullptr) &&
                       put == line.size();
  // A line cut short (a full disk) is taken back: the log keeps whole lines.
  if (!written) {
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
  }
  const bool closed = CloseHandle(file) != 0;
  // The file is deleted only if this call created it, and only after closing, because the handle
  // was opened without sharing deletion.
  if (!written && made) DeleteFileW(path);
  return written && closed;
}

bool makePlotStampText(const PlotUtility::PlotLayout& layout, PC3File* configuration, CKvPlotstampMark& settings,
                       PlotStampText& stamp) {
  if (layout.blockId.isNull() || !layout.plotStamp) return false;
  // Both flags are set, so neither the question about a missing file nor the error message can
  // come up during a plot: a missing file is created and a damaged one is replaced by the defaults
  // in memory.
  if (settings.loadDefaultPlotStampFile(1, 1) != RTNORM) return false;
  const CString text = buildPlotStampText(settings, layout, configuration);
  // With no item switched on and no user value there is nothing to stamp, and the stamp is left
  // untouched.
  if (text.IsEmpty()) return false;
  splitPlotStampText(settings, text, stamp);
  return true;
}
