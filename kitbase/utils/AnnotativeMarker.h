#pragma once
// The annotative marker in extended data: application "AcadAnnotative",
// then 1000 "AnnotativeData", 1002 "{", 1070 first, 1070 second, 1002 "}".
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObject.h>
#include <drawing/ResBuf.h>

namespace jwutads {

// Registers "AcadAnnotative" and writes the marker with the numbers 1 and 0
// (the object open for write); whether the extended data was set.
KITBASE_API bool addAnnotative(OdDbObject* object);

// Whether the list begins with the marker with the numbers 1 and 1; what
// follows those six items is not looked at. A marker written by
// addAnnotative (1 and 0) does not pass.
KITBASE_API bool kvIsAnnotative(resbuf* xdata);

}  // namespace jwutads
