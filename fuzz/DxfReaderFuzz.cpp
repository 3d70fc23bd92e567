// A drawing file from anywhere: read (it opens, or is refused with an
// error), and when it opens, saved again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <drawing/Db.h>
#include <drawing/OdError.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzWriteFile("drawing.dxf", data, size);
  OdDbDatabasePtr database;
  try {
    database = oddbHostApplicationServices()->readFile(OdString(path.c_str()));
  } catch (const OdError&) {
    return 0;
  }
  try {
    database->writeFile(OdString((fuzzFolder() + "/saved.dxf").c_str()));
  } catch (const OdError&) {
  }
  return 0;
}
