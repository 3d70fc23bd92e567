// The modeler's text as a drawing brings it inside a 3DSOLID, REGION or
// SURFACE: read as a body and as a sheet (each checked before the modeler
// reads it), then measured and written again as a command would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Body.h"
#include "Sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string again;
  zmod::Body body;
  if (zmod::Body::fromText(text, body) == eOk && !body.isNull()) {
    zmod::MassProps props;
    body.massProps(props);
    OdGeExtents3d extents;
    body.extents(extents);
    body.toText(again);
  }
  zmod::Sheet sheet;
  if (zmod::Sheet::fromText(text, sheet) == eOk && !sheet.isNull()) {
    double area = 0.0;
    sheet.area(area);
    sheet.toText(again);
  }
  return 0;
}
