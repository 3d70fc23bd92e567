#pragma once
// The visual styles of the current drawing: the style the active viewport
// shows, the drawing's standard style of a type, making a style the
// viewport's (2D and 3D wireframe in particular), whether a viewport uses a
// style, and the local names of the standard styles.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/GiVisualStyle.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#include <mfc/CString.h>

// A viewport's visual style as these functions describe it.
struct KITBASE_API VisualStyle {
  OdString localName;   // the name to show: the translated one for standard styles
  OdString globalName;  // the name in the drawing's visual-style dictionary
  OdString thirdText;   // carried for the callers
  OdGiVisualStyle::Type type = OdGiVisualStyle::kFlat;
  OdDbObjectId id;
  bool internalUseOnly = false;  // the style object's own flag
  bool standard = true;          // cleared for a type outside the standard list
};

namespace VisualStyleComn {

// The active viewport's style: 5100, or 5000 when the viewport cannot be
// opened or is none.
KITBASE_API int getCurrentVisualStyle(VisualStyle& vs);
// The names of vs.id from the dictionary, the local one translated for a
// standard style.
KITBASE_API void getVisualStyleName(VisualStyle& vs);
// The local name of a standard style of the type, else the name itself.
KITBASE_API void translateVisualStyleName2Local(OdGiVisualStyle::Type type, const CString& name, CString& local);
// The drawing's standard style of the type ("Hidden", "Wireframe", or for
// other types one of the names of the standard list); false when none.
KITBASE_API bool getVSObjIdFromType(OdGiVisualStyle::Type type, OdDbObjectId& id);
// Makes the style the active viewport's; a warning box when the viewport
// lies on a locked layer. False when the viewport did not take it.
KITBASE_API bool setViewStyle(OdDbObjectId id);
// Make the 2D (type 4) or 3D (type 5) wireframe style current, keeping in
// `current` the style that was: the status of reading it (5100, 5000), or
// -5002 with a message in paper space outside a viewport.
KITBASE_API int vscurrent2D(VisualStyle& current);
KITBASE_API int vscurrent3D(VisualStyle& current);
// Whether a viewport record or a layout's viewport shows the style.
KITBASE_API bool isUsedbyViewport(const OdDbObjectId& id);
// Append the ids of the viewport records, or of every entity of a block.
KITBASE_API OdResult getAllViewportTableRecord(OdArray<OdDbObjectId>& ids);
KITBASE_API OdResult getAllViewportFromPaperSpaceID(const OdDbObjectId& block, OdArray<OdDbObjectId>& ids);

}  // namespace VisualStyleComn
