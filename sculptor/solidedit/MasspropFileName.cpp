/*
 * Checks, splits and completes file names for the report, working on text alone without touching
 * the disk. Callers run isValidFileName on the raw answer, strip its quotes, and then let
 * completeTypedName fill in what is missing from the name that defaultReportName built. Both of
 * these end their names in ".mpr".
 */
#include <sculptor/solidedit/MasspropFileName.h>

#include <win32/Strings.h>

#include <cwctype>

namespace massprop {

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool sameText(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

// An empty name passes, so callers test for that themselves. Quotes may stand only at both ends.
bool isValidFileName(const std::wstring& name) {
  if (name.find_first_of(L"*?<>|") != std::wstring::npos)
    return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == L'"' && i != 0 && i + 1 != name.size())
      return false;
    // Starting past index 1 lets a leading pair of separators through, as in a network path, while
    // "a\\\\b" is refused.
    if (i > 1 && isSeparator(name[i]) && isSeparator(name[i - 1]))
      return false;
  }
  const size_t colon = name.find(L':');
  if (colon != std::wstring::npos) {
    if (name.find(L':', colon + 1) != std::wstring::npos)
      return false;
    // A colon must be followed by a separator: "C:\a" passes, "C:a" does not.
    if (colon + 1 >= name.size() || !isSeparator(name[colon + 1]))
      return false;
  }
  const bool opens = !name.empty() && name.front() == L'"';
  const bool closes = name.size() > 1 && name.back() == L'"';
  return opens == closes;
}

std::wstring defaultReportName(const std::wstring& drawingName, const std::wstring& documents) {
  std::wstring name = drawingName;
  if (name.find_first_of(L"\\/") == std::wstring::npos)
    name = documents + L"\\" + name;
  const size_t dot = name.rfind(L'.');
  const size_t separator = name.find_last_of(L"\\/");
  // The dot must follow the last separator, or a dotted folder such as "jobs.v2\plan" would be
  // cut.
  if (dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator))
    name.erase(dot);
  return name + L".mpr";
}

Parts splitPath(const std::wstring& path) {
  std::wstring drive(path.size() + 3, L'\0'), folder(path.size() + 3, L'\0'), name(path.size() + 3, L'\0'),
      extension(path.size() + 3, L'\0');
  _wsplitpath_s(path.c_str(), &drive[0], drive.size(), &folder[0], folder.size(), &name[0], name.size(),
                &extension[0], extension.size());
  // Building from c_str drops the unused null padding of the buffers.
  return {drive.c_str(), folder.c_str(), name.c_str(), extension.c_str()};
}

bool completeTypedName(const std::wstring& answer, const std::wstring& defaultName, std::wstring& full,
                       std::wstring& typed, std::wstring& bad) {
  const Parts given = splitPath(answer);
  // The name the file gets: an extension other than ".mpr" stays part of it,
  // in the overwrite question too.
  std::wstring name = given.name;
  // "a.txt" becomes "a.txt.mpr", while "a.MPR" becomes "a.mpr".
  if (!given.extension.empty() && !sameText(given.extension, L".mpr"))
    name += given.extension;
  typed = (given.folder.empty() ? std::wstring() : given.drive + given.folder) + name + L".mpr";
  // The answer names only a folder, as "C:\x\" does.
  if (given.name.empty() && given.extension.empty()) {
    bad = given.drive + given.folder + L".mpr";
    return false;
  }
  const Parts fallback = splitPath(defaultName);
  std::wstring drive, folder;
  // With the default "C:\jobs\plan.mpr", "D:\a" keeps its own drive, "\out\a" gives "C:\out\a.mpr"
  // and "out\a" gives "C:\jobs\out\a.mpr". A network path gets no drive.
  if (!given.drive.empty()) {
    drive = given.drive;
    folder = given.folder.empty() ? L"\\" : given.folder;
  } else if (given.folder.size() >= 2 && isSeparator(given.folder[0]) && isSeparator(given.folder[1])) {
    folder = given.folder;
  } else {
    drive = fallback.drive;
    if (given.folder.empty())
      folder = fallback.folder;
    else if (isSeparator(given.folder[0]))
      folder = given.folder;
    else
      folder = fallback.folder + (fallback.folder.empty() || isSeparator(fallback.folder.back()) ? L"" : L"\\") +
               given.folder;
  }
  if (!drive.empty() && (folder.empty() || !isSeparator(folder[0])))
    drive += L"\\";
  if (!folder.empty() && !isSeparator(folder.back()))
    folder += L"\\";
  // Typing just ".mpr" leaves the name empty, and the default's name is used.
  if (name.empty())
    name = fallback.name;
  full = drive + folder + name + L".mpr";
  return true;
}

}  // namespace massprop
