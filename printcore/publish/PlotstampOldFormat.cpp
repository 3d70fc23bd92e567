// Plot stamp settings files of the older text format: literal runs and
// markers between "%" signs.
#include <printcore/publish/PlotstampMark.h>

#include <printcore/files/ArchiveReader.h>

#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// What a literal run or a marker holds at most.
constexpr int kLongestPiece = 1023;
constexpr double kMillimetresPerInch = 25.4;

// The whole marker must match, so a name with anything behind it is left to the prefix test.
bool sameName(const CString& marker, const wchar_t* name) { return marker.CompareNoCase(name) == 0; }

// The marker's value when it begins with the prefix (case ignored).
bool hasPrefix(const CString& marker, const wchar_t* prefix, CString& value) {
  // The rest of the marker is the value: "UNIT1" with the prefix "UNIT" gives "1", and "UNIT"
  // alone gives an empty value. Without a match the value is not touched.
  const int length = static_cast<int>(std::wcslen(prefix));
  if (marker.GetLength() < length || _wcsnicmp(marker, prefix, static_cast<size_t>(length)) != 0) return false;
  value = marker.Mid(length);
  return true;
}

// The FONT list as "%d,%d,%d,%d,%d,%hhd x8,%d,%s" reads it: each number
// after optional blanks and a sign, the commas exactly, the face name up
// to a blank (31 characters at most); reading stops at the first item
// that does not match and keeps what matched.
class FontList {
 public:
  // Keeps only a pointer into the text, which must outlive the reader.
  explicit FontList(const wchar_t* text) : m_at(text) {}

  bool number(int& value) {
    // Works on a copy of the position, so a failed read consumes nothing, not even the blanks or
    // the sign.
    const wchar_t* at = m_at;
    while (std::iswspace(*at)) ++at;
    bool negative = false;
    if (*at == L'+' || *at == L'-') negative = *at++ == L'-';
    if (*at < L'0' || *at > L'9') return false;
    // Once the value reaches 2^32 further digits are consumed but no longer added. This keeps the
    // long long from overflowing and still leaves the position at the comma behind the number.
    long long read = 0;
    for (; *at >= L'0' && *at <= L'9'; ++at)
      if (read < 0x100000000LL) read = read * 10 + (*at - L'0');
    // Only the low 32 bits are kept, so 4294967295 becomes -1, while -12 stays -12.
    value = static_cast<int>(static_cast<uint32_t>(negative ? -read : read));
    m_at = at;
    return true;
  }
  bool comma() {
    // No blanks are skipped before a comma, so "1 ,2" stops after the 1.
    if (*m_at != L',') return false;
    ++m_at;
    return true;
  }
  bool face(wchar_t (&name)[LF_FACESIZE]) {
    const wchar_t* at = m_at;
    while (std::iswspace(*at)) ++at;
    if (!*at) return false;
    // Cleared only once a name is known to follow, so a list that ends early keeps the face the
    // font had. Characters past the 31st are passed over, not stored.
    std::wmemset(name, L'\0', LF_FACESIZE);
    int length = 0;
    for (; *at && !std::iswspace(*at); ++at)
      if (length < LF_FACESIZE - 1) name[length++] = *at;
    m_at = at;
    return true;
  }

 private:
  const wchar_t* m_at;
};

// The markers that carry a value behind their name, in the order tried.
const wchar_t* const kPrefixes[] = {L"PLACE",       L"ORIENT",       L"INVER",        L"OFFSETX", L"OFFSETY",
                                    L"CREATLOG",    L"OFFSETA",      L"FONT",         L"HEIGHT",  L"MMHEIGHT",
                                    L"PIXELHEIGHT", L"PIXELOFFSETX", L"PIXELOFFSETY", L"SIGNAL",  L"UNIT",
                                    L"LOGFILEPATH"};

// Says only whether a marker belongs to the prefixed kind; applyPrefixed then tests the same
// prefixes again to store the value. A prefix added to one list must be added to the other, or its
// marker is swallowed without effect or treated as unknown.
bool prefixedMarker(const CString& marker) {
  CString value;
  for (const wchar_t* prefix : kPrefixes)
    if (hasPrefix(marker, prefix, value)) return true;
  return false;
}

// Each number is stored as soon as it is read, so a short list changes only the front of the font:
// "-12,0,0,0,700" sets height and weight, then stops at the missing comma with the italic flag and
// the face as they were.
void readFontList(const CString& list, LOGFONTW& font) {
  FontList in(list);
  int values[5];
  for (int i = 0; i < 5; ++i) {
    if ((i > 0 && !in.comma()) || !in.number(values[i])) return;
    LONG* fields[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
    *fields[i] = values[i];
  }
  BYTE* bytes[] = {&font.lfItalic,        &font.lfUnderline,    &font.lfStrikeOut, &font.lfCharSet,
                   &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (BYTE* field : bytes) {
    int value = 0;
    if (!in.comma() || !in.number(value)) return;
    *field = static_cast<BYTE>(value);
  }
  // The number between the eight bytes and the face name has no field in LOGFONTW; it is read only
  // to get past it.
  int ignored = 0;
  if (!in.comma() || !in.number(ignored) || !in.comma()) return;
  in.face(font.lfFaceName);
}

}  // namespace

// Reads the whole file into memory and decodes it as UTF-8. On 0 loadPssFile resets the settings.
int CKvPlotstampMark::loadOldVerPssFile() {
  ArchiveReader reader;
  if (!reader.open(m_pssFilePath)) return 0;
  std::string bytes;
  try {
    bytes = reader.readBytes(static_cast<size_t>(reader.bytesLeft()));
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  reader.close();
  const std::wstring text = zarnFromUtf8(bytes);
  return Decode_Mark(CString(text.c_str(), static_cast<int>(text.size()))) ? 1 : 0;
}

bool CKvPlotstampMark::Decode_Mark(CString text) {
  int signs = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'%') ++signs;
  // Checked before any member changes. An even number of signs gives an odd number of pieces, so
  // the text begins and ends with a literal run, possibly an empty one.
  if (signs % 2 != 0) return false;
  // Pieces at even places are literal runs, at odd places markers; an
  // empty marker is a "%%", one literal "%".
  OdArray<OdString> pieces;
  // splitTotalStr takes a writable pointer, so it is given a copy.
  std::wstring buffer(text.GetString(), static_cast<size_t>(text.GetLength()));
  splitTotalStr(buffer.data(), pieces);
  // "%CBCURCHAR1%Owner%SPACE%" gives "", CBCURCHAR1, "Owner", SPACE, "": the first marker sets the
  // target, "Owner" is collected as literal text, and SPACE stores it as the name of user field 1.
  // "100%%" gives "100", "", "" and so collects "100%".
  for (OdArray<OdString>::size_type i = 0; i < pieces.length(); ++i) {
    const CString piece = CString(pieces[i].c_str()).Left(kLongestPiece);
    if (i % 2 == 0) {
      m_workingText += piece;
    } else if (piece.IsEmpty()) {
      m_workingText += L'%';
    } else {
      DecodeMarkerFun_Impl(piece);
    }
  }
  // Offsets and height were read in the units the file names.
  if (m_units == 0) {
    // Done after the loop because the UNIT marker may come behind the offsets. The file's numbers
    // sit in the inch fields until then, so for inches only the millimetres are worked out.
    m_offsetXMm = m_offsetXInch * kMillimetresPerInch;
    m_offsetYMm = m_offsetYInch * kMillimetresPerInch;
    m_textHeightMm = m_textHeightInch * kMillimetresPerInch;
  } else if (m_units == 1) {
    // Here the inch fields really hold millimetres: they are copied before being divided, as the
    // other order would lose the value. UNIT1 with OFFSETX5.08 ends as 5.08 mm and 0.2 inch.
    m_offsetXMm = m_offsetXInch;
    m_offsetYMm = m_offsetYInch;
    m_textHeightMm = m_textHeightInch;
    m_offsetXInch /= kMillimetresPerInch;
    m_offsetYInch /= kMillimetresPerInch;
    m_textHeightInch /= kMillimetresPerInch;
  }
  // Ends the effect of CCOMBOX, which otherwise lasts from its marker to the end of the text.
  m_keepMarkers = 0;
  return true;
}

// The first matching prefix wins. A value that does not start with a number reads as 0, as _wtoi
// and _wtof do. OFFSETX, OFFSETY and HEIGHT go to the inch fields whatever the unit; Decode_Mark
// converts them afterwards.
void CKvPlotstampMark::applyPrefixed(const CString& marker) {
  CString value;
  if (hasPrefix(marker, L"PLACE", value)) m_placement = _wtoi(value);
  else if (hasPrefix(marker, L"ORIENT", value)) m_orientation = _wtoi(value);
  else if (hasPrefix(marker, L"INVER", value)) m_inverted = _wtoi(value);
  else if (hasPrefix(marker, L"OFFSETX", value)) m_offsetXInch = _wtof(value);
  else if (hasPrefix(marker, L"OFFSETY", value)) m_offsetYInch = _wtof(value);
  else if (hasPrefix(marker, L"CREATLOG", value)) m_createLog = _wtoi(value);
  else if (hasPrefix(marker, L"OFFSETA", value)) m_offsetFromPrintableArea = _wtoi(value) != 0 ? 1 : 0;
  else if (hasPrefix(marker, L"FONT", value)) readFontList(value, m_font);
  else if (hasPrefix(marker, L"HEIGHT", value)) m_textHeightInch = _wtof(value);
  else if (hasPrefix(marker, L"MMHEIGHT", value)) return;  // accepted, nothing changes
  else if (hasPrefix(marker, L"PIXELHEIGHT", value)) m_textHeightPixel = _wtof(value);
  else if (hasPrefix(marker, L"PIXELOFFSETX", value)) m_offsetXPixel = _wtof(value);
  else if (hasPrefix(marker, L"PIXELOFFSETY", value)) m_offsetYPixel = _wtof(value);
  else if (hasPrefix(marker, L"SIGNAL", value)) m_oneRow = _wtoi(value);
  else if (hasPrefix(marker, L"UNIT", value)) m_units = _wtoi(value);
  else if (hasPrefix(marker, L"LOGFILEPATH", value)) m_logFileName = value;
}

// Whole names are tried before prefixes. A marker that matches nothing goes back into the working
// text with its signs, so "%ABC%" stays readable in a user field.
bool CKvPlotstampMark::DecodeMarkerFun_Impl(const wchar_t* text) {
  const CString marker(text);
  if (sameName(marker, L"PATHNAME")) m_showDrawingName = 1;
  else if (sameName(marker, L"DEVICENAME")) m_showDeviceName = 1;
  else if (sameName(marker, L"LAYOUTNAME")) m_showLayoutName = 1;
  else if (sameName(marker, L"PAPERSIZE")) m_showPaperSize = 1;
  else if (sameName(marker, L"PRINTSCALE")) m_showPlotScale = 1;
  else if (sameName(marker, L"DATETIME")) m_showDateTime = 1;
  else if (prefixedMarker(marker)) {
    // Kept as text, value and all, while CCOMBOX asks for it.
    if (m_keepMarkers) m_workingText.AppendFormat(L"%%%s%%", marker.GetString());
    else applyPrefixed(marker);
  } else if (sameName(marker, L"CCOMBOX")) {
    m_keepMarkers = 1;
  } else if (sameName(marker, L"SPACE")) {
    // SPACE closes the text collected so far and hands it to each pending target. Name and value
    // need separate markers, since one target holds either 1 or 2.
    if (m_pendingTarget1 == 1) m_userField1Name = m_workingText;
    if (m_pendingTarget2 == 1) m_userField2Name = m_workingText;
    if (m_pendingTarget1 == 2) m_userField1Value = m_workingText;
    if (m_pendingTarget2 == 2) m_userField2Value = m_workingText;
    m_pendingTarget1 = m_pendingTarget2 = 0;
    // The text is dropped even when no target was pending, so the next field starts empty.
    m_workingText.Empty();
  } else if (sameName(marker, L"CHARACTER")) {
  } else if (sameName(marker, L"CBCURCHAR1")) m_pendingTarget1 = 1;
  else if (sameName(marker, L"CBCURCHAR2")) m_pendingTarget2 = 1;
  else if (sameName(marker, L"CBCURVAR1")) m_pendingTarget1 = 2;
  else if (sameName(marker, L"CBCURVAR2")) m_pendingTarget2 = 2;
  else m_workingText.AppendFormat(L"%%%s%%", marker.GetString());
  return true;
}
