#pragma once
// The parts of a drawing file outside any object that the database does
// not model, kept as they came and written back in their places: header
// variables it does not keep, the CLASSES entries (written for the classes
// that have no objects of the database's own kind at the save),
// and tables and sections it does not read. Handles they name are kept out
// of the way of new objects.
#include "KeptItems.h"

#include <drawing/OdString.h>

#include <string>
#include <utility>
#include <vector>

namespace oddb {

struct KeptFileParts {
  // Each variable from its "$NAME" (group 9) on, in the file's order.
  KeptItemList headerVariables;
  // The items after "CLASS" (group 0), by the class's DXF name.
  std::vector<std::pair<OdString, KeptItemList>> classes;
  // Each table from its "TABLE" to its "ENDTAB" (group 0 both).
  std::vector<KeptItemList> tables;
  // Each section from its "SECTION" to its "ENDSEC". The ACDSDATA section
  // keeps no record of the modeler data its entities took: the writer
  // writes theirs.
  std::vector<KeptItemList> sections;
  // The file's release ($ACADVER), when its entities took modeler data
  // from binary records (release 2013 and later): the release to write
  // them as, whose readers look for such records. Empty otherwise.
  std::string binaryDataRelease;
  // The schema number (90) of those records.
  std::string binaryRecordSchema = "1";
};

}  // namespace oddb
