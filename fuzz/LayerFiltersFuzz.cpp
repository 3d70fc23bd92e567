// The layer filters a drawing from anywhere keeps: read into the filter
// tree, each property filter's expression parsed into rows and built again
// as the filter dialog does, the tree kept in the drawing again and read
// back.
#include <cstddef>
#include <cstdint>
#include <string>

#include <drawing/Db.h>
#include <drawing/LyLayerFilter.h>
#include <drawing/OdError.h>

#include "FuzzSupport.h"
#include "layers/FilterExpression.h"

namespace {

// Nested filters deeper than the store keeps are read beside their parents.
void walk(const OdLyLayerFilter* filter) {
  if (!filter)
    return;
  if (!filter->isIdFilter()) {
    const LayerFilterRows rows = parseFilterExpression(CString(filter->filterExpression().c_str()));
    for (const bool paperSpace : {false, true}) {
      CStringArray tokens;
      filterTokensFromRows(rows, paperSpace, tokens);
      buildFilterExpression(tokens);
    }
  }
  for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters())
    walk(nested.get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzWriteFile("drawing.dxf", data, size);
  try {
    OdDbDatabasePtr database = oddbHostApplicationServices()->readFile(OdString(path.c_str()));
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database.get());
    OdLyLayerFilterPtr root, current;
    if (manager.isNull() || manager->getFilters(root, current) != eOk)
      return 0;
    walk(root.get());
    if (manager->setFilters(root, current) == eOk && manager->getFilters(root, current) == eOk)
      walk(root.get());
  } catch (const OdError&) {
  }
  return 0;
}
