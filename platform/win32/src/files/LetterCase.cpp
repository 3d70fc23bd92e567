/*
 * Resolves a path one part at a time, from the left, against the folders on disk. A path that
 * exists as written returns at once; otherwise each missing part is searched for in the folder
 * resolved so far, so a corrected parent is used for the parts below it.
 */
#include "LetterCase.h"

#include "../CaseFold.h"

#include <win32/Utf16.h>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace zwin32 {
namespace {

// Only ENOENT counts as missing; after another error, such as a denied folder, the spelling is
// kept.
bool missing(const std::string& path) {
  struct stat info {};
  // A dangling link is still a name in its folder.
  return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The entry of the folder named `name` in other letter case, or empty.
std::string entryInOtherCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  const std::wstring wanted = zarnFromUtf8(name);
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    // Keeps the smallest match in byte order, whatever order readdir gives.
    if (!found.empty() && candidate >= found) continue;
    if (equalsIgnoreCase(zarnFromUtf8(candidate), wanted)) found = candidate;
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string withLetterCaseOnDisk(const std::string& nativePath) {
  if (nativePath.empty() || !missing(nativePath)) return nativePath;
  std::string resolved;
  size_t start = 0;
  // With "/home/Data.txt" on disk, "/Home/data.TXT" goes through "/", "/home/" and
  // "/home/Data.txt". The leading slash yields an empty part, which is copied without a lookup.
  while (start < nativePath.size()) {
    size_t end = nativePath.find('/', start);
    if (end == std::string::npos) end = nativePath.size();
    std::string part = nativePath.substr(start, end - start);
    if (!part.empty() && part != "." && part != ".." && missing(resolved + part)) {
      part = entryInOtherCase(resolved, part);
      if (part.empty()) return resolved + nativePath.substr(start);
    }
    resolved += part;
    if (end < nativePath.size()) resolved += '/';
    start = end + 1;
  }
  return resolved;
}

}  // namespace zwin32
