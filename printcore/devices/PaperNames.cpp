// Windows' papers 1 to 118: their canonical names and the units they are
// shown in.
#include <printcore/devices/DriverManager.h>

#include <win32/Strings.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kWindowsPapers = 118;

// The names that are not "User" and the id.
const wchar_t* namedPaper(int id) {
  static const wchar_t* const kFirst[] = {L"Letter", L"Letter Small", L"Tabloid", L"Ledger",   L"Legal",
                                          L"Statement", L"Executive", L"A3",      L"A4",       L"A4 Small",
                                          L"A5",     L"B4 (JIS)",     L"B5 (JIS)", L"Folio",   L"Quarto"};
  // Starts at id 18. Ids 16 and 17 lie between the two tables and get no name here, so tableName
  // calls them "User16" and "User17".
  static const wchar_t* const kEnvelopes[] = {L"Note",
                                              L"Envelope #9",
                                              L"Envelope #10",
                                              L"Envelope #11",
                                              L"Envelope #12",
                                              L"Envelope #14",
                                              L"C size sheet",
                                              L"D size sheet",
                                              L"E size sheet",
                                              L"Envelope DL",
                                              L"Envelope C5",
                                              L"Envelope C3",
                                              L"Envelope C4",
                                              L"Envelope C6",
                                              L"Envelope C65",
                                              L"Envelope B4",
                                              L"Envelope B5",
                                              L"Envelope B6",
                                              L"Envelope",
                                              L"Envelope Monarch",
                                              L"6 3/4 Envelope",
                                              L"US Std Fanfold",
                                              L"German Std Fanfold",
                                              L"German Legal Fanfold"};
  // The tables are indexed by position, so an entry added or dropped shifts each name after it. Id
  // 9 reads kFirst[8], "A4"; id 27 reads kEnvelopes[9], "Envelope DL".
  if (id >= 1 && id <= 15) return kFirst[id - 1];
  if (id >= 18 && id <= 41) return kEnvelopes[id - 18];
  switch (id) {
    case 66: return L"A2";
    case 70: return L"A6";
    case 93: return L"PRC 16K";
    case 94: return L"PRC 32K";
    case 95: return L"PRC 32K(Big)";
    default: return nullptr;
  }
}

// The canonical name of a Windows paper.
std::wstring tableName(int id) {
  if (const wchar_t* name = namedPaper(id)) return name;
  return L"User" + std::to_wstring(id);
}

// Expects an id already checked against 1 to 118; an id it does not list counts as millimetres in
// getStandardPaperUnit.
bool isInchPaper(int id) {
  if ((id >= 1 && id <= 7) || id == 14 || (id >= 16 && id <= 26) || (id >= 37 && id <= 41) ||
      (id >= 44 && id <= 46) || (id >= 50 && id <= 54))
    return true;
  return id == 56 || id == 59 || id == 75 || id == 90;
}

}  // namespace

CKvDriverManager::Unit_Paper CKvDriverManager::getStandardPaperUnit(int id) {
  // Ids outside the table answer -1, which callers have to test before using the result as a unit.
  if (id < 1 || id > kWindowsPapers) return static_cast<Unit_Paper>(-1);
  return isInchPaper(id) ? Unit_Inch : Unit_Millimeter;
}

bool CKvDriverManager::getGlobalName(int id, int width, int height, wchar_t* out) {
  if (!out) return false;
  std::wstring name;
  // Only ids outside 1 to 118 carry the orientation in their name. Id 300 at width 200 and height
  // 100 becomes "User65836", while at width 100 and height 200 it stays "User300".
  if (id >= 1 && id <= kWindowsPapers)
    name = tableName(id);
  else
    name = L"User" + std::to_wstring(height < width ? id + 65536 : id);
  // The caller's buffer needs room for 256 characters even when the name is short, because wcsncpy
  // fills up to 255 with zeros. The next line sets the terminator that wcsncpy omits for a longer
  // name.
  std::wcsncpy(out, name.c_str(), 255);
  out[std::min<size_t>(name.size(), 255)] = L'\0';
  return true;
}

int CKvDriverManager::globalIndex(const wchar_t* name) {
  if (!name || !*name) return 0;
  // Compares without regard to case, and tries the table first so that names such as "Letter"
  // never reach the number parsing below.
  for (int id = 1; id <= kWindowsPapers; ++id)
    if (_wcsicmp(tableName(id).c_str(), name) == 0) return id;
  // The number is taken after the last 'r', the end of "User". A name without an 'r', or without
  // digits after it, gives 0, the same answer as an empty name.
  const wchar_t* r = std::wcsrchr(name, L'r');
  const long number = r ? std::wcstol(r + 1, nullptr, 10) : 0;
  // Undoes the offset that getGlobalName adds for a turned paper: "User65836" gives 300 again, so
  // the orientation is not part of the result.
  return static_cast<int>(number <= 65536 ? number : number - 65536);
}
