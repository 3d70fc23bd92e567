// The process's global atom table.
#include <win32/Atoms.h>
#include <win32/LastError.h>

#include <map>
#include <mutex>
#include <string>

#include "../CaseFold.h"

namespace zwin32 {
namespace {

// The name keeps the spelling of the first add. The entry lives until it has been deleted as often
// as it was added.
struct AtomEntry {
  std::wstring name;
  unsigned references = 0;
};

struct AtomTable {
  std::mutex lock;
  std::map<ATOM, AtomEntry> atoms;
  ATOM next = 0xC000;
};

// Never freed, so the table can still be used while static objects are being destroyed.
AtomTable& atomTable() {
  static AtomTable* t = new AtomTable;
  return *t;
}

// The caller must hold t.lock during the scan. 0 means not found, as atoms here start at 0xC000.
ATOM findAtomLocked(AtomTable& t, const std::wstring& name) {
  for (const auto& entry : t.atoms)
    if (equalsIgnoreCase(entry.second.name, name)) return entry.first;
  return 0;
}

}  // namespace
}  // namespace zwin32

ATOM GlobalAddAtomW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  zwin32::AtomTable& t = zwin32::atomTable();
  std::lock_guard<std::mutex> guard(t.lock);
  // Adding "Foo" and then "foo" gives one atom with two references.
  if (ATOM atom = zwin32::findAtomLocked(t, name)) {
    ++t.atoms[atom].references;
    return atom;
  }
  while (t.atoms.count(t.next)) t.next = t.next == 0xFFFF ? 0xC000 : static_cast<ATOM>(t.next + 1);
  const ATOM atom = t.next;
  t.atoms[atom] = zwin32::AtomEntry{name, 1};
  // Moving past the number just given delays its reuse after a delete. After 0xFFFF comes 0xC000
  // again.
  t.next = atom == 0xFFFF ? 0xC000 : static_cast<ATOM>(atom + 1);
  return atom;
}

ATOM GlobalFindAtomW(LPCWSTR name) {
  zwin32::AtomTable& t = zwin32::atomTable();
  std::lock_guard<std::mutex> guard(t.lock);
  const ATOM atom = name && *name ? zwin32::findAtomLocked(t, name) : 0;
  if (!atom) SetLastError(ERROR_FILE_NOT_FOUND);
  return atom;
}

ATOM GlobalDeleteAtom(ATOM atom) {
  zwin32::AtomTable& t = zwin32::atomTable();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.atoms.find(atom);
  if (it == t.atoms.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  // Success is 0; a failed delete returns the atom itself.
  if (--it->second.references == 0) t.atoms.erase(it);
  return 0;
}
