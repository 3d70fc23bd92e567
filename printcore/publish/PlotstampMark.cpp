// Plot stamp settings: defaults, the settings file and finding it.
#include <printcore/publish/PlotstampMark.h>

#include <printcore/files/ArchiveReader.h>
#include <printcore/files/AtomicFileWriter.h>
#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <host/AppFolders.h>
#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>
#include <win32/ShellPath.h>

#include <cwchar>

namespace {

// Written right after the version number; loadPssFile takes a file for binary only when this exact
// string follows.
const wchar_t kSignature[] = L"plotstampTmpfile";
// The version written to every file, and the lowest one whose files hold the user field list. A
// further change of layout needs a higher number and its own test in readBinary.
constexpr uint32_t kPlotstampVersion = 4099;
constexpr uint32_t kVersionWithFieldValues = 4098;  // 4097 has neither values nor the field list
// A user field is two strings of at least one length byte each.
constexpr size_t kSmallestUserField = 2;

// The application data folder followed by "\Support\Inches.pss"; empty
// when the host cannot say.
CString defaultSettingsFile() {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH, false) != RTNORM) return CString();
  CString path(folder);
  if (path.IsEmpty() || path[path.GetLength() - 1] != L'\\') path += L'\\';
  return path + L"Support\\Inches.pss";
}

void setFaceName(LOGFONTW& font, const wchar_t* face) {
  // The whole array is cleared and at most LF_FACESIZE - 1 = 31 characters are copied, so the name
  // stays terminated: a face of 40 characters keeps its first 31.
  std::wmemset(font.lfFaceName, L'\0', LF_FACESIZE);
  if (face) std::wmemcpy(font.lfFaceName, face, wcsnlen(face, LF_FACESIZE - 1));
}

}  // namespace

CKvPlotstampMark::CKvPlotstampMark() { InitVariable(); }

CKvPlotstampMark::~CKvPlotstampMark() = default;

// Runs at construction and again after a failed load, when some fields may already hold values
// from the damaged file. It leaves m_pssFilePath alone, so the path chosen before survives the
// reset.
void CKvPlotstampMark::InitVariable() {
  m_workingText.Empty();
  m_keepMarkers = 0;
  m_pendingTarget1 = m_pendingTarget2 = 0;
  m_showDrawingName = m_showDeviceName = m_showLayoutName = m_showPaperSize = 0;
  m_showDateTime = m_showPlotScale = m_showLoginName = 0;
  m_oneRow = 0;
  m_inverted = 0;
  m_createLog = 1;
  m_offsetFromPrintableArea = 1;
  m_barcode = m_qrCode = 0;
  // The millimetre and inch defaults are the same lengths, 2.54 mm = 0.1 inch and 5.08 mm = 0.2
  // inch; change them together.
  m_offsetXMm = m_offsetYMm = 2.54;
  m_textHeightMm = 5.08;
  m_offsetXInch = m_offsetYInch = 0.1;
  m_textHeightInch = 0.2;
  m_offsetXPixel = m_offsetYPixel = m_textHeightPixel = 10.0;
  m_placement = 0;
  m_orientation = 1;
  m_units = 0;
  m_userFields.clear();
  m_userField1Name.Empty();
  m_userField2Name.Empty();
  m_userField1Value.Empty();
  m_userField2Value.Empty();
  m_logFileName = L"plot.log";
  // Cleared first, so that the font holds zeros and not leftovers should GetObjectW fill nothing
  // in.
  m_font = LOGFONTW();
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof m_font, &m_font);
}

// Only stores the path; no file is opened or checked until a load or a write.
int CKvPlotstampMark::setPssFilePath(const CString& path) {
  m_pssFilePath = path;
  return 0;
}

CString CKvPlotstampMark::GetUsrDefFieldValue(const wchar_t* name) const {
  if (!name) return CString();
  const auto found = m_userFields.find(CString(name));
  return found == m_userFields.end() ? CString() : found->second;
}

// A text with n signs gives n + 1 pieces: "a%b%" gives "a", "b" and an empty one, so 3. An empty
// text gives one empty piece, a null one none. Decode_Mark relies on the empty pieces to tell
// literals from markers by their place.
int CKvPlotstampMark::splitTotalStr(wchar_t* text, OdArray<OdString>& pieces) {
  if (!text) return 0;
  int count = 0;
  const wchar_t* start = text;
  for (const wchar_t* at = text;; ++at) {
    // The terminator shares this branch so that the last piece is stored before the loop ends.
    if (*at == L'%' || *at == L'\0') {
      pieces.append(OdString(start, static_cast<int>(at - start)));
      ++count;
      if (*at == L'\0') break;
      start = at + 1;
    }
  }
  return count;
}

// ---- the settings file ----

int CKvPlotstampMark::loadPssFile() {
  ArchiveReader reader;
  if (!reader.open(m_pssFilePath)) return 0;
  uint32_t version = 0;
  CString signature;
  bool binary = false;
  try {
    int32_t stored = 0;
    // The version cannot be relied on until the signature matches; for a text file both are just
    // its first bytes misread.
    reader.archive() >> stored >> signature;
    version = static_cast<uint32_t>(stored);
    binary = signature == kSignature;
  } catch (CException* e) {
    // A short text file of the older format: its first bytes are no string.
    e->Delete();
  }
  if (!binary) {
    // The text loader opens the same path again from the start, so this reader is finished with
    // first.
    reader.close();
    const int result = loadOldVerPssFile();
    if (!result) InitVariable();
    return result;
  }
  if (!readBinary(reader, version)) {
    reader.close();
    // readBinary stores straight into the members, so a failure halfway leaves a mixture that has
    // to be reset.
    InitVariable();
    return 0;
  }
  return 1;
}

// The values carry no tags: order and widths must match writeToPssFile exactly, or everything
// after the first difference is misread. On false the members are partly filled and the caller
// resets them.
bool CKvPlotstampMark::readBinary(ArchiveReader& reader, uint32_t version) {
  try {
    CArchive& archive = reader.archive();
    archive >> m_showDrawingName >> m_showDeviceName >> m_showLayoutName >> m_showPaperSize >> m_showDateTime >>
        m_showPlotScale >> m_showLoginName >> m_barcode >> m_qrCode >> m_oneRow >> m_inverted >> m_createLog >>
        m_offsetFromPrintableArea >> m_placement >> m_orientation >> m_units;
    archive >> m_offsetXMm >> m_offsetYMm >> m_offsetXPixel >> m_offsetYPixel >> m_textHeightPixel >>
        m_textHeightMm >> m_offsetXInch >> m_offsetYInch >> m_textHeightInch;
    archive >> m_font.lfHeight >> m_font.lfWidth >> m_font.lfEscapement >> m_font.lfOrientation >> m_font.lfWeight;
    archive >> m_font.lfItalic >> m_font.lfUnderline >> m_font.lfStrikeOut >> m_font.lfCharSet >>
        m_font.lfOutPrecision >> m_font.lfClipPrecision >> m_font.lfQuality >> m_font.lfPitchAndFamily;
    CString face;
    archive >> face >> m_userField1Name >> m_userField2Name;
    setFaceName(m_font, face);
    // Version 4097 skips both this and the list below, 4098 reads only the two values, and 4099
    // reads both.
    if (version >= kVersionWithFieldValues) archive >> m_userField1Value >> m_userField2Value;
    if (version >= kPlotstampVersion) {
      int32_t fields = 0;
      archive >> fields;
      // The count comes from the file, so it is checked against the smallest possible record size
      // before the loop depends on it.
      reader.requireRecords(fields, kSmallestUserField);
      for (int32_t i = 0; i < fields; ++i) {
        CString name, value;
        archive >> name >> value;
        // If a name occurs twice, the later value replaces the earlier one.
        m_userFields[name] = value;
      }
    }
    // Last in each version, after the optional parts, so it must be read even when those are
    // skipped.
    archive >> m_logFileName;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

int CKvPlotstampMark::writeToPssFile() {
  AtomicFileWriter writer(m_pssFilePath);
  if (!writer.open()) return 0;
  return writer.write([this](CArchive& archive) {
    // The newest version is written whatever version was loaded, so saving an older file converts
    // it.
    archive << static_cast<int32_t>(kPlotstampVersion) << CString(kSignature);
    archive << m_showDrawingName << m_showDeviceName << m_showLayoutName << m_showPaperSize << m_showDateTime
            << m_showPlotScale << m_showLoginName << m_barcode << m_qrCode << m_oneRow << m_inverted << m_createLog
            << m_offsetFromPrintableArea << m_placement << m_orientation << m_units;
    archive << m_offsetXMm << m_offsetYMm << m_offsetXPixel << m_offsetYPixel << m_textHeightPixel << m_textHeightMm
            << m_offsetXInch << m_offsetYInch << m_textHeightInch;
    archive << m_font.lfHeight << m_font.lfWidth << m_font.lfEscapement << m_font.lfOrientation << m_font.lfWeight;
    archive << m_font.lfItalic << m_font.lfUnderline << m_font.lfStrikeOut << m_font.lfCharSet
            << m_font.lfOutPrecision << m_font.lfClipPrecision << m_font.lfQuality << m_font.lfPitchAndFamily;
    // The length is limited to the array, so a face name without a terminator is not read past its
    // end.
    archive << CString(m_font.lfFaceName, static_cast<int>(wcsnlen(m_font.lfFaceName, LF_FACESIZE)));
    archive << m_userField1Name << m_userField2Name << m_userField1Value << m_userField2Value;
    archive << static_cast<int32_t>(m_userFields.size());
    for (const auto& [name, value] : m_userFields) archive << name << value;
    archive << m_logFileName;
  }) ? 1 : 0;
}

// ---- finding the current file ----

int CKvPlotstampMark::loadDefaultPlotStampFile(int createWithoutAsking, int rewriteOnError) {
  CString path;
  // An unset and an empty variable are treated alike: the default file is used, and its path is
  // stored even if the file does not exist yet.
  if (PlotUtility::getEnvText(L"PSSFilename", path) != RTNORM || path.IsEmpty()) {
    path = defaultSettingsFile();
    if (!path.IsEmpty()) setPssFilePath(path);
  }

  if (PathFileExistsW(path)) {
    setPssFilePath(path);
    if (loadPssFile()) return RTNORM;
    // The file stays as it is: the user's settings are not thrown away.
    InitVariable();
    // Despite the parameter's name nothing is written here: the defaults serve in memory and the
    // damaged file remains.
    if (rewriteOnError) return RTNORM;
    KvUiMessageBox(ResText(20694, L"文件错误!").load(), ResText(20695, L"严重").load(), MB_OK | MB_ICONERROR);
    return RTERROR;
  }

  if (createWithoutAsking) {
    setPssFilePath(path);
    if (writeToPssFile()) return RTNORM;
    const CString fallback = defaultSettingsFile();
    if (fallback.IsEmpty()) return RTERROR;
    setPssFilePath(fallback);
    // A default file already there holds the user's settings: they serve,
    // and it is not written over with the defaults.
    const bool kept = PathFileExistsW(fallback) && loadPssFile();
    if (!kept && !writeToPssFile()) return RTERROR;
    // Recording the fallback lets the next call find it through PSSFilename instead of trying the
    // unwritable path again.
    return kvedSetEnv(L"PSSFilename", fallback);
  }

  const int answer = KvUiMessageBox(
      ResText(20692, L"找不到配置的打印戳记设置文件。如果需要创建打印戳记设置文件，请选择“是”；否则，选择“否”，不打印戳记")
          .load(),
      nullptr, MB_YESNO | MB_ICONWARNING);
  if (answer != IDYES) return RTNONE;
  // A save dialog for a new file: the file need not exist yet.
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, ResText(20459, L"打印戳记参数文件 (*.pss)|*.pss||").load());
  const CString title = ResText(20693, L"打印戳记参数文件名").load();
  // The dialog structure keeps only a pointer, so the title must live in a local variable until
  // DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return RTCAN;
  setPssFilePath(dialog.GetPathName());
  if (rewriteOnError) writeToPssFile();
  return RTNORM;
}
