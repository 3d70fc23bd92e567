#pragma once
// The annotative property of drawing objects, the annotation scales of a
// drawing and of an object, an object's current and default scale, and the
// process-wide record of attribute definitions placed lately.
//
// Scales handed out as pointers are new objects the caller deletes.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObject.h>
#include <drawing/DbObjectContext.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <map>
#include <vector>

class OdDbDatabase;

// One scale of the drawing's scale list.
struct KITBASE_API ScaleObj {
  OdString name;
  double scale = 1.0;
  OdDbObjectId id;  // its entry of the scale list
};

// An attribute definition placed, with a transform its placer keeps.
struct KITBASE_API AttdefEntry {
  OdDbObjectId id;
  OdGeMatrix3d xform;
};

// Per drawing, the attribute definitions placed in it (the latest last);
// and those an undo took off, the latest last.
struct KITBASE_API CAttdefLastEnt {
  std::map<const OdDbDatabase*, std::vector<AttdefEntry>> placements;
  std::vector<AttdefEntry> undone;
};

namespace jwutads {

// Gives target the source's annotative flag when both can be annotative
// and the flags differ (target open for write).
KITBASE_API void copyAnnotative(OdDbObject* source, OdDbObject* target);
// The object's annotative flag; false for an object that cannot be annotative.
KITBASE_API bool getObjectAnnotative(OdDbObject* object);
KITBASE_API bool getObjectIdAnnotative(const OdDbObjectId& id);

// The annotation scale of that name; null when the drawing has none such.
KITBASE_API OdDbAnnotationScale* getAnnotataiveScale(const OdDbDatabase* db, const wchar_t* name);
// The drawing's scales in list order, temporary ones left out and, with
// HIDEXREFSCALES on, those of attached references ("_XREF" in the name)
// except the current one. False with an empty list for no drawing, no
// current scale, or more than 15000 entries (a debugger message says so);
// entries that are no scale are skipped.
KITBASE_API bool getDatabaseScaleList(OdDbDatabase* db, OdArray<ScaleObj>& list);
// Appends the drawing's scales that the object carries.
KITBASE_API void getObjectAnnotataiveScaleList(const OdDbObject* object, OdArray<ScaleObj>& list);
// The scale the object is shown at: the drawing's current scale when it
// carries it, else its default scale, else the first scale it carries.
KITBASE_API OdDbAnnotationScale* getObjectCurrentAnnotataiveScale(const OdDbObject* object);
// A copy of the object's default scale; null when it has none.
KITBASE_API OdDbAnnotationScale* getObjectDefAnnotataiveScale(const OdDbObject* object);
// Default scale over current scale; 1.0 when either is missing or the
// current one is zero.
KITBASE_API double getObjectCurrentScale(const OdDbObject* object);

// The process-wide record, made empty on first use.
KITBASE_API CAttdefLastEnt* getAttdefLastEnt();

}  // namespace jwutads
