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

}  // namespace oddb
