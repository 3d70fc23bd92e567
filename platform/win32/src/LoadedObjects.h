#pragma once
// The shared objects the dynamic loader holds, with the libraries each one
// links, so that modules can be started and stopped in dependency order.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zwin32 {

struct LoadedObject {
  std::string path;                 // canonical
  std::string soname;               // DT_SONAME, or the file name
  std::vector<std::string> needed;  // DT_NEEDED names
};

// Every loaded object, the executable first, in the loader's order. Shared:
// the list is made again only when the loader adds or removes an object,
// and every module load asks for it more than once.
std::shared_ptr<const std::vector<LoadedObject>> loadedObjects();

std::set<std::string> loadedPaths();

// The objects among `candidates` (paths), reachable from `roots` (paths,
// taken in turn) through their links, dependencies before the objects that
// link them; candidates no root reaches follow in the loader's order.
std::vector<std::string> dependencyOrder(const std::vector<LoadedObject>& objects,
                                         const std::vector<std::string>& roots,
                                         const std::set<std::string>& candidates);

// Whether an object other than `path` links it.
bool linkedByAnother(const std::vector<LoadedObject>& objects, const std::string& path);

}  // namespace zwin32
