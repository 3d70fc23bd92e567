#include <kitbase/utils/SearchPaths.h>

namespace {

int appendFolder(OdString part, OdArray<OdString>& out) {
  if (part.isEmpty() || part.getAt(part.getLength() - 1) != L'\\') part += L'\\';
  if (!out.contains(part)) out.append(part);
  return 1;
}

}  // namespace

int SplitPahtUseSemicolon(const wchar_t* paths, OdArray<OdString>& out) {
  if (!paths || !*paths) return 0;
  int count = 0;
  OdString part;
  const wchar_t* at = paths;
  for (; *at; ++at) {
    if (*at == L';') {
      count += appendFolder(part, out);
      part.empty();
    } else {
      part += *at;
    }
  }
  if (at[-1] != L';') count += appendFolder(part, out);
  return count;
}
