#pragma once
// The shared objects the dynamic loader holds, with the libraries each one
// links, so that modules can be started and stopped in dependency order.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zwin32 {

// Whether an object defines a function of a name in its own symbol table.
enum class OwnSymbol { kNo, kYes, kUnknown };  // kUnknown: no hash table to look in

struct LoadedObject {
  std::string path;                 // canonical
  std::string soname;               // DT_SONAME, or the file name
  std::vector<std::string> needed;  // DT_NEEDED names
  OwnSymbol dllMain = OwnSymbol::kUnknown;  // a DllMain of its own
  // Objects are numbered as the list first meets them: a later load's
  // objects have higher numbers than every object loaded before it.
  unsigned long long serial = 0;
};

using LoadedObjects = std::vector<std::shared_ptr<const LoadedObject>>;

// Every loaded object, the executable first, in the loader's order. Shared:
// the list is made again only when the loader adds or removes an object
// (what was read of an object still loaded is kept), and every module load
// asks for it more than once.
std::shared_ptr<const LoadedObjects> loadedObjects();

// The highest serial of `objects` (0 for none): the objects a load brings
// in are those numbered above the list's mark taken before it.
unsigned long long lastSerial(const LoadedObjects& objects);

// The objects among `candidates` (paths), reachable from `roots` (paths,
// taken in turn) through their links, dependencies before the objects that
// link them; candidates no root reaches follow in the loader's order. Links
// are followed through candidates only: the candidates are those a load
// brought in (or every object), and an object loaded before them links none.
std::vector<const LoadedObject*> dependencyOrder(const LoadedObjects& objects, const std::vector<std::string>& roots,
                                                 const std::set<std::string>& candidates);

// Whether an object other than `path` links it.
bool linkedByAnother(const LoadedObjects& objects, const std::string& path);

}  // namespace zwin32
