/*
 * Decides what kind of target a typed hyperlink is and turns it into something that can be opened.
 * Web and mail addresses and full paths pass through unchanged, while a relative path is put
 * behind a base folder taken from the drawing's settings or, failing those, from the system.
 * Separate helpers take apart and rebuild the combined forms, address#location and view,layout,
 * and escape mail subjects. Apart from the list of mail links, which lasts as long as the process,
 * the functions work only on their arguments and on settings read afresh at each call.
 */
#include "AddressRules.h"

#include <host/SysVars.h>
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <set>
#include <string>

namespace hyperlinks {
namespace {

// Built once, on the first call. Entries are bare endings without a dot, because isWebAddress
// looks up the text after the last dot it split at.
const std::set<std::wstring>& topLevelDomainTable() {
  static const std::set<std::wstring> table = {
      L"biz", L"info", L"name", L"com", L"net", L"org", L"gov",
      L"ad", L"ae", L"af", L"ag", L"ai", L"al", L"am", L"an", L"ao", L"aq", L"ar", L"as", L"at", L"au", L"aw",
      L"az", L"ba", L"bb", L"bd", L"be", L"bf", L"bg", L"bh", L"bi", L"bj", L"bm", L"bn", L"bo", L"br", L"bs",
      L"bt", L"bv", L"bw", L"by", L"bz", L"ca", L"cc", L"cf", L"cg", L"ch", L"ci", L"ck", L"cl", L"cm", L"cn",
      L"co", L"cq", L"cr", L"cu", L"cv", L"cx", L"cy", L"cz", L"de", L"dj", L"dk", L"dm", L"do", L"dz", L"ec",
      L"ee", L"eg", L"eh", L"es", L"et", L"ev", L"fi", L"fj", L"fk", L"fm", L"fo", L"fr", L"ga", L"gb", L"gd",
      L"ge", L"gf", L"gh", L"gi", L"gl", L"gm", L"gn", L"gp", L"gr", L"gt", L"gu", L"gw", L"gy", L"hk", L"hm",
      L"hn", L"hr", L"ht", L"hu", L"id", L"ie", L"il", L"in", L"io", L"iq", L"ir", L"is", L"it", L"jm", L"jo",
      L"jp", L"ke", L"kg", L"kh", L"ki", L"km", L"kn", L"kp", L"kr", L"kw", L"ky", L"kz", L"la", L"lb", L"lc",
      L"li", L"lk", L"lr", L"ls", L"lt", L"lu", L"lv", L"ly", L"ma", L"mc", L"md", L"mg", L"mh", L"ml", L"mm",
      L"mn", L"mo", L"mp", L"mq", L"mr", L"ms", L"mt", L"mv", L"mw", L"mx", L"my", L"mz", L"na", L"nc", L"ne",
      L"nf", L"ng", L"ni", L"nl", L"no", L"np", L"nr", L"nt", L"nu", L"nz", L"om", L"qa", L"pa", L"pe", L"pf",
      L"pg", L"ph", L"pk", L"pl", L"pm", L"pn", L"pr", L"pt", L"pw", L"py", L"re", L"ro", L"ru", L"rw", L"sa",
      L"sb", L"sc", L"sd", L"se", L"sg", L"sh", L"si", L"sj", L"sk", L"sl", L"sm", L"sn", L"so", L"sr", L"st",
      L"su", L"sy", L"sz", L"tc", L"td", L"tf", L"tg", L"th", L"tj", L"tk", L"tm", L"tn", L"to", L"tp", L"tr",
      L"tt", L"tv", L"tw", L"tz", L"ua", L"ug", L"uk", L"us", L"uy", L"va", L"vc", L"ve", L"vg", L"vn", L"vu",
      L"wf", L"ws", L"ye", L"yu", L"za", L"zm", L"zr", L"zw"};
  return table;
}

// The text of a string variable, or false when it is none.
bool stringVariable(const wchar_t* name, CString& text) {
  resbuf value{};
  if (kvedGetVar(name, &value) != RTNORM) return false;
  if (value.restype != RTSTR) return false;
  // The text is copied before the next line frees the buffer that kvedGetVar handed over.
  text = value.resval.rstring ? value.resval.rstring : L"";
  odutDelString(value.resval.rstring);
  return true;
}

// The folder ending in "\" when it fits the room; false when it does not.
bool asBaseFolder(CString folder, CString& base) {
  // An empty folder stays empty; a lone "\" would mean the root of the drive. The limit is checked
  // after the separator is added, and base is left untouched on false.
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  if (folder.GetLength() >= kTextRoom) return false;
  base = folder;
  return true;
}

}  // namespace

// The bare "mailto:" with nothing behind it already counts.
bool isMailtoAddress(const CString& text) {
  return text.GetLength() > 6 && text.Left(7).CompareNoCase(L"mailto:") == 0;
}

// Looks only at the character before the last one: "C:\" passes, "C:\a" does not.
bool hasColonBeforeLast(const CString& text) {
  return text.GetLength() >= 3 && text[text.GetLength() - 2] == L':';
}

bool isWebAddress(const CString& text) {
  if (PathIsURLW(text)) return true;
  const std::wstring whole(text.GetString());
  std::vector<std::wstring> parts;
  size_t start = 0;
  // The parts "www", "shop" and "com" joined by dots pass. With a path behind them the last part
  // becomes "com/page", which is not in the table, so such a text passes only if PathIsURLW
  // accepts it.
  for (size_t dot = whole.find(L'.'); dot != std::wstring::npos && dot > start; dot = whole.find(L'.', start)) {
    parts.push_back(whole.substr(start, dot - start));
    start = dot + 1;
  }
  // A text that begins with "." stays one part, and so does each part
  // after an empty one: the scan stops at a dot in the first place.
  parts.push_back(whole.substr(start));
  return parts.size() >= 2 && CString(parts.front().c_str()).CompareNoCase(L"www") == 0 &&
         topLevelDomainTable().count(parts.back()) > 0;
}

// The first source that gives a usable folder wins: HYPERLINKBASE, DWGPREFIX, the user's documents
// folder, then the current directory. If even the last is too long, the result is empty.
CString hyperlinkBaseFolder() {
  CString text;
  CString base;
  if (stringVariable(L"HYPERLINKBASE", text) && !text.IsEmpty() && asBaseFolder(text, base)) return base;
  if (stringVariable(L"DWGPREFIX", text) && asBaseFolder(text, base)) return base;
  wchar_t folder[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
      asBaseFolder(folder, base))
    return base;
  wchar_t current[kTextRoom] = {};
  GetCurrentDirectoryW(kTextRoom, current);
  asBaseFolder(current, base);
  return base;
}

CString resolveAddress(const CString& address) {
  if (address.IsEmpty() || hasColonBeforeLast(address) || isWebAddress(address) || isMailtoAddress(address) ||
      !PathIsRelativeW(address))
    return address;
  // The base already ends in "\", so plain joining is enough: "C:\plans\" and "docs\a.pdf" give
  // "C:\plans\docs\a.pdf".
  return hyperlinkBaseFolder() + address;
}

// "%" is escaped too, so that unescapeMailSubject can restore the text: "50% & up" becomes "50%25
// %26 up".
CString escapeMailSubject(const CString& subject) {
  CString escaped;
  for (int i = 0; i < subject.GetLength(); ++i) {
    switch (subject[i]) {
      case L'%': escaped += L"%25"; break;
      case L'&': escaped += L"%26"; break;
      case L'#': escaped += L"%23"; break;
      default: escaped += subject[i]; break;
    }
  }
  return escaped;
}

CString unescapeMailSubject(const CString& subject) {
  auto hexValue = [](wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
  };
  CString text;
  for (int i = 0; i < subject.GetLength(); ++i) {
    // Both digits must be there and be hexadecimal; otherwise the "%" is kept as an ordinary
    // character, as in "50%" or "%4".
    if (subject[i] == L'%' && i + 2 < subject.GetLength() && hexValue(subject[i + 1]) >= 0 &&
        hexValue(subject[i + 2]) >= 0) {
      const int value = hexValue(subject[i + 1]) * 16 + hexValue(subject[i + 2]);
      // Codes from 128 up stay escaped, since one such byte is not a whole character in UTF-8:
      // "%C3" is 195 and is left alone.
      if (value < 128) {
        text += static_cast<wchar_t>(value);
        // Skipping the digits prevents a second decoding: "%2541" becomes "%41", not "A".
        i += 2;
        continue;
      }
    }
    text += subject[i];
  }
  return text;
}

CStringArray& recentEmailLinks() {
  static CStringArray links;
  return links;
}

// Keeps the first spelling of an address and the order of arrival; a repeat that differs only in
// case is dropped.
void rememberEmailLink(const CString& address) {
  if (!isMailtoAddress(address)) return;
  CStringArray& links = recentEmailLinks();
  for (INT_PTR i = 0; i < links.GetSize(); ++i)
    if (links[i].CompareNoCase(address) == 0) return;
  links.Add(address);
}

// "Top,A1" gives view "Top" and layout "A1"; "Top" alone is a view in "Model"; ",A1" names a
// layout and no view. Only the first comma splits, and blanks around it are kept.
NamedLocation splitLocation(const CString& location, const CString& modelName) {
  NamedLocation split;
  const int comma = location.Find(L',');
  if (comma < 0) {
    split.view = location;
    split.layout = L"Model";
    return split;
  }
  split.view = location.Left(comma);
  split.layout = location.Mid(comma + 1);
  if (split.layout.IsEmpty() || split.layout.CompareNoCase(modelName) == 0) split.layout = L"Model";
  return split;
}

AddressAndLocation splitAtHash(const CString& combined) {
  AddressAndLocation split;
  // A "#" in a folder's name ("C:\C#\plan.dwg") is part of the path: the
  // location starts after the path's last separator (locations hold none).
  const int separator = std::max(combined.ReverseFind(L'\\'), combined.ReverseFind(L'/'));
  // In "C:\C#\plan.dwg#Top" the last separator is at 5, so the search starts at 6 and finds the
  // "#" at 14. Without a separator, -1 + 1 starts it at 0.
  const int hash = combined.Find(L'#', separator + 1);
  if (hash < 0) {
    split.address = combined;
  } else {
    split.address = combined.Left(hash);
    split.location = combined.Mid(hash + 1);
  }
  return split;
}

// The reverse of splitAtHash as long as the location holds no slash or backslash; an empty
// location adds no trailing "#".
CString joinWithHash(const CString& address, const CString& location) {
  return location.IsEmpty() ? address : address + L"#" + location;
}

}  // namespace hyperlinks
