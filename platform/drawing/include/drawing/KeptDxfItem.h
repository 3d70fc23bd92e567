#pragma once
// One line pair of a drawing file kept as the file held it, for what the
// stand-in reads but does not model (drawing/DbKeptObject.h, the dimension
// variables of a dimension style).
#include <string>
#include <vector>

namespace oddb {

struct KeptItem {
  int code = 0;
  std::string text;  // UTF-8, as the value line stood
};
typedef std::vector<KeptItem> KeptItemList;

// Another program's application group ("{NAME" ... "}") that stood in the
// data of a class, after that class's subclass marker (100): first there,
// or after groups of the class (atEnd).
struct ClassAppGroup {
  std::string marker;
  bool atEnd = false;
  KeptItemList items;
};
typedef std::vector<ClassAppGroup> ClassAppGroupList;

}  // namespace oddb
