/*
 * Turns the subfolders of the spool root into Printer values and derives DEVMODE blocks and page
 * sizes from them. A subfolder counts as a printer when it holds a printer.ini; listPrinters reads
 * them all, findPrinter the one whose folder name matches. Both go through readPrinter, which
 * replaces missing entries with defaults. Nothing is cached, so a changed file shows at the next
 * call. From a Printer, printerDevmode builds the starting block, mergeDevmode applies a caller's
 * orientation and paper to it, and pageOf reads the final width and height back out.
 */
#include "SpoolFolder.h"

#include <win32/Files.h>
#include <win32/Profile.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace zwin32::spool {

namespace {

// Buffer sizes in characters, terminator included; the profile functions cut longer text to fit.
constexpr DWORD kValueChars = 1024;
constexpr DWORD kSectionChars = 32768;

// Trailing backslashes go because callers append their own: "/home/spool/" becomes "\home\spool".
// At least one character is kept, so a lone "/" becomes "\".
std::wstring windowsForm(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

// Holds only the path; each call asks the profile functions for the value again.
class PrinterIni {
 public:
  explicit PrinterIni(std::wstring path) : path_(std::move(path)) {}

  std::wstring text(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) const {
    std::wstring value(kValueChars, L'\0');
    const DWORD length = GetPrivateProfileStringW(section, key, fallback, &value[0], kValueChars, path_.c_str());
    // The returned length leaves out the terminator, so this trims the unused rest of the buffer.
    value.resize(length);
    return value;
  }
  int number(const wchar_t* section, const wchar_t* key, int fallback) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path_.c_str()));
  }
  // The section's "key=value" lines in file order.
  std::vector<std::pair<std::wstring, std::wstring>> lines(const wchar_t* section) const {
    std::wstring buffer(kSectionChars, L'\0');
    const DWORD length = GetPrivateProfileSectionW(section, &buffer[0], kSectionChars, path_.c_str());
    std::vector<std::pair<std::wstring, std::wstring>> found;
    // The section arrives as strings that each end in a null, one after another. Building a string
    // from buffer + at stops at the next null, and the extra 1 steps over it.
    for (size_t at = 0; at < length;) {
      const std::wstring line = buffer.c_str() + at;
      at += line.size() + 1;
      const size_t equals = line.find(L'=');
      if (line.empty() || equals == std::wstring::npos) continue;
      // Split at the first equals sign, so a value may contain more of them.
      found.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return found;
  }

 private:
  std::wstring path_;
};

// Parts are trimmed of blanks and tabs, and empty ones are dropped: "10, ,20" gives "10" and "20".
// An empty text gives an empty list.
std::vector<std::wstring> splitList(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring part = text.substr(start, end - start);
    const size_t first = part.find_first_not_of(L" \t");
    const size_t last = part.find_last_not_of(L" \t");
    part = first == std::wstring::npos ? std::wstring() : part.substr(first, last - first + 1);
    if (!part.empty()) parts.push_back(part);
    // When no separator is left, end is the text's size, so start passes it and the loop stops.
    start = end + 1;
  }
  return parts;
}

// A whole decimal number; false for anything else.
bool parseNumber(const std::wstring& text, long& value) {
  // Tested separately because wcstol would stop at once at the terminator, and the text would pass
  // as 0.
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstol(text.c_str(), &end, 10);
  // The number must reach the end of the text, so "12x" fails. A sign is accepted, which is why
  // callers check the range themselves.
  return end && *end == L'\0';
}

// x and y are written only when both halves parse, so on failure the caller's values stay as they
// were.
bool parsePair(const std::wstring& text, wchar_t separator, LONG& x, LONG& y) {
  const std::vector<std::wstring> parts = splitList(text, separator);
  long a = 0, b = 0;
  if (parts.size() != 2 || !parseNumber(parts[0], a) || !parseNumber(parts[1], b)) return false;
  x = static_cast<LONG>(a);
  y = static_cast<LONG>(b);
  return true;
}

// "NAME,WIDTH,HEIGHT": the name may hold commas, the sizes are the last two.
bool parsePaper(const std::wstring& key, const std::wstring& value, Paper& paper) {
  long number = 0, width = 0, height = 0;
  const size_t second = value.rfind(L',');
  // For "Envelope, small,1000,2000" the last two commas are found and the name keeps its own. The
  // test for 0 matters because second - 1 would wrap round and search the whole text.
  const size_t first = second == std::wstring::npos || second == 0 ? std::wstring::npos : value.rfind(L',', second - 1);
  if (first == std::wstring::npos) return false;
  std::wstring name = value.substr(0, first);
  while (!name.empty() && name.back() == L' ') name.pop_back();
  // The number must fit the WORD in Paper. Zero is refused, which leaves it free to mean "the
  // first paper" in DefaultPaper.
  if (!parseNumber(key, number) || number <= 0 || number > 0xFFFF || name.empty()) return false;
  const std::vector<std::wstring> middle = splitList(value.substr(first + 1, second - first - 1), L',');
  const std::vector<std::wstring> last = splitList(value.substr(second + 1), L',');
  // Sizes stop at 0x7FFF because they are later stored in the signed 16-bit length and width of a
  // DEVMODE.
  if (middle.size() != 1 || last.size() != 1 || !parseNumber(middle[0], width) || !parseNumber(last[0], height) ||
      width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF)
    return false;
  paper.number = static_cast<WORD>(number);
  paper.name = name;
  paper.width = static_cast<LONG>(width);
  paper.height = static_cast<LONG>(height);
  return true;
}

// Lines with a bad code or an empty name are skipped; the fallback is used only when no line is
// left.
std::vector<NamedCode> namedCodes(const PrinterIni& ini, const wchar_t* section, NamedCode fallback) {
  std::vector<NamedCode> codes;
  for (const auto& [key, value] : ini.lines(section)) {
    long code = 0;
    if (parseNumber(key, code) && code >= 0 && !value.empty()) codes.push_back({static_cast<DWORD>(code), value});
  }
  if (codes.empty() && !fallback.name.empty()) codes.push_back(fallback);
  return codes;
}

Printer readPrinter(const std::wstring& name, const std::wstring& folder) {
  Printer printer;
  printer.name = name;
  printer.folder = folder;
  const PrinterIni ini(folder + L"\\printer.ini");
  printer.port = ini.text(L"Printer", L"Port", L"LPT1:");
  printer.driver = ini.text(L"Printer", L"Driver", L"Zarn Printer Driver");
  printer.comment = ini.text(L"Printer", L"Comment", L"");
  printer.location = ini.text(L"Printer", L"Location", L"");
  printer.isDefault = ini.number(L"Printer", L"Default", 0) == 1;
  printer.offline = ini.number(L"Printer", L"Offline", 0) == 1;
  printer.refusesOpen = ini.number(L"Printer", L"RefuseOpen", 0) == 1;

  for (const auto& [key, value] : ini.lines(L"Papers")) {
    Paper paper;
    if (parsePaper(key, value, paper)) printer.papers.push_back(paper);
  }

  // At least 1, so a zero or negative entry cannot give a page without dots.
  printer.resolution = std::max(1, ini.number(L"Device", L"Resolution", 600));
  const std::vector<std::wstring> margins = splitList(ini.text(L"Device", L"Margins", L"0,0,0,0"), L',');
  // Margins count only when exactly four are listed. Of those, one that is negative or not a
  // number stays 0 while the others are kept.
  for (size_t i = 0; i < 4 && margins.size() == 4; ++i) {
    long margin = 0;
    if (parseNumber(margins[i], margin) && margin >= 0) printer.margins[i] = static_cast<LONG>(margin);
  }
  // A malformed pair leaves the extents at the defaults set in Printer.
  parsePair(ini.text(L"Device", L"MinExtent", L"10,10"), L',', printer.minExtent.x, printer.minExtent.y);
  parsePair(ini.text(L"Device", L"MaxExtent", L"32767,32767"), L',', printer.maxExtent.x, printer.maxExtent.y);
  for (const std::wstring& pair : splitList(ini.text(L"Device", L"Resolutions", L""), L',')) {
    POINT dots{};
    if (parsePair(pair, L'x', dots.x, dots.y) && dots.x > 0 && dots.y > 0) printer.resolutions.push_back(dots);
  }
  // Must follow the reading of printer.resolution, which becomes the single entry when no valid
  // pair such as "600x600" is listed.
  if (printer.resolutions.empty()) printer.resolutions.push_back({printer.resolution, printer.resolution});
  printer.mediaReady = splitList(ini.text(L"Device", L"MediaReady", L""), L',');
  printer.duplex = ini.number(L"Device", L"Duplex", 0);
  printer.color = ini.number(L"Device", L"Color", 1);
  printer.trueType = ini.number(L"Device", L"TrueType", 1);
  printer.collate = ini.number(L"Device", L"Collate", 1);
  printer.copies = ini.number(L"Device", L"Copies", 99);
  printer.memory = ini.number(L"Device", L"Memory", 65536);
  printer.defaultPaper = ini.number(L"Device", L"DefaultPaper", 0);
  printer.orientation = ini.number(L"Device", L"Orientation", 1) == 2 ? 2 : 1;
  printer.bins = namedCodes(ini, L"Bins", {DMBIN_AUTO, L"Automatically Select"});
  printer.mediaTypes = namedCodes(ini, L"MediaTypes", {DMMEDIA_STANDARD, L"Plain Paper"});

  printer.driverVersion = static_cast<WORD>(ini.number(L"Driver", L"Version", 0x0100));
  printer.privateBytes = static_cast<WORD>(std::clamp(ini.number(L"Driver", L"PrivateBytes", 16), 0, 4096));
  // The lower bound of 220 leaves room for the whole DEVMODEW that printerDevmode lays over its
  // block. The upper bounds keep both sizes within a WORD.
  printer.publicBytes = static_cast<WORD>(std::clamp(ini.number(L"Driver", L"PublicBytes", 220), 220, 1024));
  printer.driverPath = ini.text(L"Driver", L"Path", L"");
  printer.dataFile = ini.text(L"Driver", L"DataFile", L"");
  printer.configFile = ini.text(L"Driver", L"ConfigFile", L"");
  printer.helpFile = ini.text(L"Driver", L"HelpFile", L"");
  printer.dependentFiles = splitList(ini.text(L"Driver", L"DependentFiles", L""), L',');
  return printer;
}

// The name is converted first, so the limit counts UTF-16 units: at most 31, with the last place
// left as terminator. Clearing the whole field removes the rest of a longer earlier name.
void putName(char16_t (&field)[32], const std::wstring& name) {
  const std::u16string units = zarnToUtf16(name);
  const size_t count = std::min<size_t>(units.size(), 31);
  std::fill(std::begin(field), std::end(field), u'\0');
  std::copy_n(units.begin(), count, field);
}

// Both numbers mean that the size comes from the length and width fields, not from the printer's
// list.
bool isUserSize(int paperNumber) { return paperNumber == 0 || paperNumber == DMPAPER_USER; }

}  // namespace

// The pointer leads into papers, so it holds only while the Printer lives and that list is
// unchanged. If a number is listed twice, the first entry wins.
const Paper* Printer::paper(int number) const {
  for (const Paper& each : papers)
    if (each.number == number) return &each;
  return nullptr;
}

// An empty variable counts as unset. Without HOME the root is ".zarn/spool" under the current
// directory.
std::wstring spoolRoot() {
  const char* chosen = std::getenv("ZARN_SPOOL");
  if (chosen && *chosen) return zarnFromUtf8(chosen);
  const char* home = std::getenv("HOME");
  return zarnFromUtf8(std::string(home && *home ? home : ".") + "/.zarn/spool");
}

// Names are gathered and the search closed before any printer's settings are read. A missing root
// gives an empty list.
std::vector<Printer> listPrinters() {
  std::vector<Printer> printers;
  const std::wstring root = windowsForm(spoolRoot());
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((root + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return printers;
  std::vector<std::wstring> names;
  do {
    const std::wstring name = found.cFileName;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
    const std::wstring folder = root + L"\\" + name;
    if (GetFileAttributesW((folder + L"\\printer.ini").c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::wstring& name : names) printers.push_back(readPrinter(name, root + L"\\" + name));
  return printers;
}

bool findPrinter(const wchar_t* name, Printer& printer) {
  if (!name || !*name) return false;
  const std::wstring root = windowsForm(spoolRoot());
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((root + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  std::wstring match;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && _wcsicmp(found.cFileName, name) == 0 &&
        GetFileAttributesW((root + L"\\" + found.cFileName + L"\\printer.ini").c_str()) != INVALID_FILE_ATTRIBUTES) {
      // The folder's own spelling is kept, so printer.name shows the letter case on disk, not the
      // caller's.
      match = found.cFileName;
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (match.empty()) return false;
  // Written only on success; when nothing matches, the caller's printer is left alone.
  printer = readPrinter(match, root + L"\\" + match);
  return true;
}

std::vector<BYTE> printerDevmode(const Printer& printer) {
  // Public part first, then the private bytes: 220 + 16 = 236 by default. The zero fill covers the
  // fields not set below.
  std::vector<BYTE> block(printer.publicBytes + printer.privateBytes, 0);
  auto* devmode = reinterpret_cast<DEVMODEW*>(block.data());
  putName(devmode->dmDeviceName, printer.name);
  devmode->dmSpecVersion = 0x0401;
  devmode->dmDriverVersion = printer.driverVersion;
  devmode->dmSize = printer.publicBytes;
  devmode->dmDriverExtra = printer.privateBytes;
  devmode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                      DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_TTOPTION |
                      DM_COLLATE | DM_FORMNAME | DM_MEDIATYPE;
  devmode->dmOrientation = static_cast<int16_t>(printer.orientation);
  const Paper* paper = printer.paper(printer.defaultPaper);
  // A DefaultPaper of 0, or one that is not listed, falls back to the first paper. With no papers
  // at all, the size fields stay 0.
  if (!paper && !printer.papers.empty()) paper = &printer.papers.front();
  if (paper) {
    devmode->dmPaperSize = static_cast<int16_t>(paper->number);
    devmode->dmPaperLength = static_cast<int16_t>(paper->height);
    devmode->dmPaperWidth = static_cast<int16_t>(paper->width);
    putName(devmode->dmFormName, paper->name);
  }
  devmode->dmScale = 100;
  devmode->dmCopies = 1;
  devmode->dmDefaultSource = static_cast<int16_t>(printer.bins.empty() ? DMBIN_AUTO : printer.bins.front().code);
  devmode->dmPrintQuality = static_cast<int16_t>(printer.resolution);
  devmode->dmColor = printer.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
  devmode->dmDuplex = DMDUP_SIMPLEX;
  devmode->dmYResolution = static_cast<int16_t>(printer.resolution);
  devmode->dmTTOption = DMTT_BITMAP;
  devmode->dmCollate = static_cast<int16_t>(printer.collate ? 1 : 0);
  devmode->dmMediaType = printer.mediaTypes.empty() ? DMMEDIA_STANDARD : printer.mediaTypes.front().code;
  // The driver's private part: its mark, then a counting pattern.
  static const BYTE kMark[] = {'Z', 'S', 'P', 'L'};
  // With 16 private bytes, the four mark bytes are followed by the values 4 to 15; longer parts
  // start again at 0 after 255.
  for (size_t i = 0; i < printer.privateBytes; ++i)
    block[printer.publicBytes + i] = i < sizeof kMark ? kMark[i] : static_cast<BYTE>(i);
  return block;
}

// Works on local copies and stores them only after the last check, so a refusal halfway leaves
// devmode whole. Other fields of the input are not taken over.
bool mergeDevmode(const Printer& printer, const DEVMODEW& input, DEVMODEW& devmode) {
  const DWORD fields = input.dmFields;
  int16_t orientation = devmode.dmOrientation;
  int16_t number = devmode.dmPaperSize;
  int16_t length = devmode.dmPaperLength;
  int16_t width = devmode.dmPaperWidth;
  std::wstring form;
  if (fields & DM_ORIENTATION) {
    if (input.dmOrientation != DMORIENT_PORTRAIT && input.dmOrientation != DMORIENT_LANDSCAPE) return false;
    orientation = input.dmOrientation;
  }
  // Length and width count only as a pair; one without the other is ignored.
  const bool sizeGiven = (fields & DM_PAPERLENGTH) && (fields & DM_PAPERWIDTH);
  if (fields & DM_PAPERSIZE) {
    if (isUserSize(input.dmPaperSize)) {
      if (!sizeGiven || input.dmPaperLength <= 0 || input.dmPaperWidth <= 0) return false;
      number = input.dmPaperSize;
      length = input.dmPaperLength;
      width = input.dmPaperWidth;
      form = L"User";
    } else {
      // The cast undoes the sign of large paper numbers: 40000 sits in the 16-bit field as -25536
      // and becomes 40000 again here.
      const Paper* paper = printer.paper(static_cast<WORD>(input.dmPaperSize));
      if (!paper) return false;
      number = static_cast<int16_t>(paper->number);
      length = static_cast<int16_t>(paper->height);
      width = static_cast<int16_t>(paper->width);
      form = paper->name;
    }
  } else if (sizeGiven) {
    // A size without a paper number is stored as a user-defined paper.
    if (input.dmPaperLength <= 0 || input.dmPaperWidth <= 0) return false;
    number = DMPAPER_USER;
    length = input.dmPaperLength;
    width = input.dmPaperWidth;
    form = L"User";
  }
  devmode.dmOrientation = orientation;
  devmode.dmPaperSize = number;
  devmode.dmPaperLength = length;
  devmode.dmPaperWidth = width;
  // The form is empty when no paper was given, for instance when only the orientation changes, and
  // the old form name then stays.
  if (!form.empty()) putName(devmode.dmFormName, form);
  return true;
}

bool pageOf(const Printer& printer, const DEVMODEW* devmode, LONG& width, LONG& height, bool& landscape) {
  // Declared outside the if because devmode may point into it until the function returns.
  std::vector<BYTE> own;
  if (!devmode) {
    own = printerDevmode(printer);
    devmode = reinterpret_cast<const DEVMODEW*>(own.data());
  }
  landscape = (devmode->dmFields & DM_ORIENTATION) && devmode->dmOrientation == DMORIENT_LANDSCAPE;
  // The printer's list comes first, so for a listed paper the length and width in the DEVMODE are
  // not consulted.
  if (const Paper* paper = printer.paper(static_cast<WORD>(devmode->dmPaperSize))) {
    width = paper->width;
    height = paper->height;
  } else if (isUserSize(devmode->dmPaperSize) && devmode->dmPaperWidth > 0 && devmode->dmPaperLength > 0) {
    width = devmode->dmPaperWidth;
    height = devmode->dmPaperLength;
  } else {
    return false;
  }
  // Paper sizes are kept upright, so 2100 by 2970 becomes 2970 by 2100 for landscape.
  if (landscape) std::swap(width, height);
  return true;
}

}  // namespace zwin32::spool
