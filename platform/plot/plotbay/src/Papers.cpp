/*
 * Keeps a list of paper sizes in an INI file and trades them with callers as fixed-size byte
 * records. Creating, modifying and deleting follow one path: read the whole list with
 * HT_ReadPaperFile, change it in memory, and write the whole file again through writePapers.
 * Callers name a paper by its id; the section names in the file carry no meaning and are numbered
 * anew at each write.
 */
#include <plotbay/Papers.h>

#include <plotbay/Folders.h>

#include <win32/Files.h>
#include <win32/Profile.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kNameUnits = 64;
constexpr int kNameOffset = 4;
// The id takes bytes 0 to 3, the name bytes 4 to 131, and the seven numbers start at 132.
constexpr int kNumbersOffset = kNameOffset + kNameUnits * 2;  // width, length, m1 to m4, unit

// Lowest byte first on any machine: 0x0102 is stored as 02 01 00 00. getInt must mirror this.
void putInt(BYTE* at, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(bits >> (8 * i));
}

int32_t getInt(const BYTE* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// The order here is the order in the record, for encoding and decoding alike, so moving an entry
// makes existing records read wrongly. The index must be 0 to 6.
int32_t* numberFields(PaperSize& paper, int index) {
  int32_t* fields[] = {&paper.width, &paper.length, &paper.top, &paper.bottom, &paper.left, &paper.right, &paper.unit};
  return fields[index];
}

// A missing key gives an empty text; a value longer than 511 units is cut, as one unit of the
// buffer goes to the terminator.
std::wstring readText(const wchar_t* section, const wchar_t* key, const wchar_t* file) {
  std::wstring value(512, L'\0');
  const DWORD copied = GetPrivateProfileStringW(section, key, L"", value.data(), static_cast<DWORD>(value.size()), file);
  value.resize(copied);
  return value;
}

// A name stays on its line: control characters become blanks.
std::wstring oneLine(std::wstring name) {
  for (wchar_t& c : name)
    if (c < L' ' || c == 0x7F) c = L' ';
  return name;
}

// Numbered by place in the list, not by id: after the second of three papers is deleted, the third
// is written as Paper2.
std::wstring sectionNameFor(size_t index) { return L"Paper" + std::to_wstring(index + 1); }

// The file's text, one section per paper in order.
std::string paperFileText(const std::vector<PaperSize>& papers) {
  std::wstring text;
  for (size_t i = 0; i < papers.size(); ++i) {
    const PaperSize& paper = papers[i];
    text += L"[" + sectionNameFor(i) + L"]\r\n";
    text += L"Id=" + std::to_wstring(paper.id) + L"\r\n";
    // A line break left in the name would end the value early and let the rest be read as a key or
    // section of its own.
    text += L"Name=" + oneLine(paper.name) + L"\r\n";
    text += L"Width=" + std::to_wstring(paper.width) + L"\r\n";
    text += L"Length=" + std::to_wstring(paper.length) + L"\r\n";
    text += L"Top=" + std::to_wstring(paper.top) + L"\r\n";
    text += L"Bottom=" + std::to_wstring(paper.bottom) + L"\r\n";
    text += L"Left=" + std::to_wstring(paper.left) + L"\r\n";
    text += L"Right=" + std::to_wstring(paper.right) + L"\r\n";
    if (i + 1 < papers.size()) text += L"\r\n";
  }
  return zarnToUtf8(text);
}

// A short write counts as a failure. The flush comes before the caller's rename, so the new file
// does not take the old one's place with its bytes still unwritten.
bool writeAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file);
}

// A temporary file beside the paper file, then one rename over it.
bool writePapers(const wchar_t* paperFile, const std::vector<PaperSize>& papers) {
  if (!paperFile || !*paperFile) return false;
  const std::wstring temporary = std::wstring(paperFile) + L".new~";
  // CREATE_ALWAYS overwrites a temporary file left behind by an interrupted write.
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = writeAll(file, paperFileText(papers));
  // Closed even when the write failed, and before the rename, because the handle was opened
  // without sharing and would block both the move and the delete.
  const bool closed = CloseHandle(file);
  if (!written || !closed || !MoveFileExW(temporary.c_str(), paperFile, MOVEFILE_REPLACE_EXISTING)) {
    // On any failure the paper file itself has not been touched; just the temporary one goes.
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool hasSize(const PaperSize& paper) { return paper.width > 0 && paper.length > 0; }

}  // namespace

void HT_EncodePaper(const PaperSize& paper, BYTE* record) {
  std::memset(record, 0, kPaperRecordBytes);
  putInt(record, paper.id);
  std::u16string name = zarnToUtf16(paper.name);
  // At most 63 units, so the zeroed record always keeps a terminator in the 64th.
  if (name.size() > kNameUnits - 1) name.resize(kNameUnits - 1);
  // Never half a surrogate pair at the cut.
  if (!name.empty() && name.back() >= 0xD800 && name.back() < 0xDC00) name.pop_back();
  for (size_t i = 0; i < name.size(); ++i) {
    record[kNameOffset + 2 * i] = static_cast<BYTE>(name[i] & 0xFF);
    record[kNameOffset + 2 * i + 1] = static_cast<BYTE>(name[i] >> 8);
  }
  // numberFields hands out pointers that can be written through, so it needs a paper that is not
  // const.
  PaperSize copy = paper;
  for (int i = 0; i < 7; ++i) putInt(record + kNumbersOffset + 4 * i, *numberFields(copy, i));
}

PaperSize HT_DecodePaper(const BYTE* record) {
  PaperSize paper;
  paper.id = getInt(record);
  std::u16string name;
  // The name ends at the first zero unit or after 64 units, so a record without a terminator is
  // not read past its name field.
  for (int i = 0; i < kNameUnits; ++i) {
    const char16_t unit = static_cast<char16_t>(record[kNameOffset + 2 * i] | (record[kNameOffset + 2 * i + 1] << 8));
    if (unit == 0) break;
    name += unit;
  }
  paper.name = zarnFromUtf16(name);
  for (int i = 0; i < 7; ++i) *numberFields(paper, i) = getInt(record + kNumbersOffset + 4 * i);
  return paper;
}

std::vector<PaperSize> HT_ReadPaperFile(const wchar_t* requested) {
  std::vector<PaperSize> papers;
  if (!requested || !*requested) return papers;
  // Until a user changes them, the papers are those shipped beside zarn.
  std::wstring shipped;
  const wchar_t* paperFile = requested;
  if (GetFileAttributesW(requested) == INVALID_FILE_ATTRIBUTES) {
    const std::wstring path = requested;
    const size_t slash = path.find_last_of(L"\\/");
    // The same file name in the program's folder: a missing C:\data\a.ini is looked for as a.ini
    // there. The writers still write to the requested path, so the first change creates the user's
    // own file with the shipped papers in it.
    shipped = ZarnGetAppFullPath() + L"\\" + (slash == std::wstring::npos ? path : path.substr(slash + 1));
    paperFile = shipped.c_str();
  }
  std::vector<wchar_t> names(4096);
  for (;;) {
    const DWORD copied = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), paperFile);
    if (copied + 2 < names.size()) break;
    // An answer that reaches size - 2 may have been cut, so the list is asked for again with twice
    // the room.
    names.resize(names.size() * 2);
  }
  // The names stand one after another, each with its terminator, and an empty name ends the list.
  // A file without sections ends the loop at once.
  for (const wchar_t* section = names.data(); *section; section += std::wcslen(section) + 1) {
    PaperSize paper;
    paper.id = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Id", 0, paperFile));
    if (paper.id <= 0) continue;  // not a paper
    paper.name = readText(section, L"Name", paperFile);
    paper.width = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Width", 0, paperFile));
    paper.length = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Length", 0, paperFile));
    paper.top = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Top", 0, paperFile));
    paper.bottom = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Bottom", 0, paperFile));
    paper.left = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Left", 0, paperFile));
    paper.right = static_cast<int32_t>(GetPrivateProfileIntW(section, L"Right", 0, paperFile));
    papers.push_back(paper);
  }
  return papers;
}

// With a null output just the count is answered, so a caller can size its buffer first and then
// call again. The buffer must hold kPaperRecordBytes for each paper, and the file is read anew in
// both calls.
int HT_DefaultDeviceCapabilities(int capability, void* output, const DEVMODEW*, const wchar_t* paperFile) {
  if (capability != kPaperCapability) return 0;
  const std::vector<PaperSize> papers = HT_ReadPaperFile(paperFile);
  if (output) {
    BYTE* record = static_cast<BYTE*>(output);
    for (const PaperSize& paper : papers) {
      HT_EncodePaper(paper, record);
      record += kPaperRecordBytes;
    }
  }
  return static_cast<int>(papers.size());
}

int HT_DefaultCreatePaper(const DEVMODEW*, const BYTE* record, const wchar_t* paperFile) {
  if (!record) return 0;
  PaperSize paper = HT_DecodePaper(record);
  if (!hasSize(paper)) return 0;
  std::vector<PaperSize> papers = HT_ReadPaperFile(paperFile);
  // After the highest id; a file edited up to the end of the int range
  // gives the first free id from 650 instead, never one in use.
  int32_t highest = kFirstCustomPaper - 1;
  // Starting below the first custom id keeps new papers out of the lower range: ids 1 and 9 give
  // 650, ids 1 and 700 give 701.
  for (const PaperSize& existing : papers) highest = std::max(highest, existing.id);
  int32_t id = kFirstCustomPaper;
  if (highest < std::numeric_limits<int32_t>::max())
    id = highest + 1;
  else
    while (std::any_of(papers.begin(), papers.end(), [id](const PaperSize& p) { return p.id == id; })) ++id;
  // The id in the caller's record is ignored; the new one is the answer, and 0 means that nothing
  // was created.
  paper.id = id;
  paper.unit = 1;
  papers.push_back(paper);
  return writePapers(paperFile, papers) ? id : 0;
}

// The record's id picks the paper to change. An unknown id, or a width or length that is not
// positive, answers 0 and leaves the file alone.
int HT_DefaultModifyPaper(const DEVMODEW*, const BYTE* record, const wchar_t* paperFile) {
  if (!record) return 0;
  const PaperSize changed = HT_DecodePaper(record);
  std::vector<PaperSize> papers = HT_ReadPaperFile(paperFile);
  auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperSize& p) { return p.id == changed.id; });
  if (found == papers.end() || !hasSize(changed)) return 0;
  found->name = changed.name;
  found->width = changed.width;
  found->length = changed.length;
  found->top = changed.top;
  found->bottom = changed.bottom;
  found->left = changed.left;
  found->right = changed.right;
  return writePapers(paperFile, papers) ? changed.id : 0;
}

int HT_DefaultDeletePaper(const DEVMODEW*, int id, const wchar_t* paperFile) {
  std::vector<PaperSize> papers = HT_ReadPaperFile(paperFile);
  auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperSize& p) { return p.id == id; });
  if (found == papers.end()) return 0;
  // Deleting the last paper leaves an empty file rather than none, so the shipped papers do not
  // come back.
  papers.erase(found);
  return writePapers(paperFile, papers) ? 1 : 0;
}

// Replaces the whole list with the given records, keeping their ids and sizes as they are. A count
// of 0 is valid and writes an empty file.
int HT_WritePaperFile(const wchar_t* paperFile, const BYTE* records, int count) {
  if (count < 0 || (count > 0 && !records)) return 0;
  std::vector<PaperSize> papers;
  for (int i = 0; i < count; ++i) papers.push_back(HT_DecodePaper(records + static_cast<size_t>(i) * kPaperRecordBytes));
  return writePapers(paperFile, papers) ? 1 : 0;
}
