#pragma once
// What the host's drawing commands share: points between the user's
// coordinates and the drawing, posting into the current space, selecting
// the objects to work on, and numbers as the drawing writes them.
#include <host/SelectionTypes.h>

#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>

#include <string>

namespace zarn::host {

// Prompt answers of the drawing commands.
enum class Answer { kValue, kKeyword, kEnter, kCancel };

// A point prompt with kvedInitGet's keywords (may be null) and the rubber
// band from `base` (may be null); the point in the UCS, the keyword's
// global name in `keyword`.
Answer askPoint(const wchar_t* prompt, const wchar_t* keywords, const OdGePoint3d* base, OdGePoint3d& point,
                std::wstring& keyword);

OdGePoint3d ucsToWorld(const OdGePoint3d& point);
// The UCS's z axis in the world: the normal of what the commands draw.
OdGeVector3d ucsNormal();
// A world point in the object coordinate system of the normal.
OdGePoint3d worldToEcs(const OdGePoint3d& point, const OdGeVector3d& normal);
// Sets LASTPOINT (a UCS point), as a command does with the point it ends on.
void setLastPoint(const OdGePoint3d& point);
// THICKNESS: the height new lines, circles, arcs, polylines, points, 2D
// solids and traces stand on.
double currentThickness();

// Appends the new entity to the current space with the drawing's current
// properties and closes it; the null id when it could not be appended.
OdDbObjectId postToCurrentSpace(OdDbEntityPtr entity);
// Erases the entity; false when it cannot be opened for write.
bool eraseEntity(const OdDbObjectId& id);

// The objects a command works on: the pick-first set when there is one
// (then cleared), else "Select objects: ". RTNORM with a set the caller
// frees; otherwise nothing to do. `modeOptions` are added to the mode.
int selectObjects(AdsName ss, const wchar_t* modeOptions = L"");

// A length and a point as the drawing writes them (LUNITS, LUPREC).
std::wstring lengthText(double value);
std::wstring pointText(const OdGePoint3d& point);
std::wstring angleText(double radians);

// One of LIST's lines: the label in a column of twenty, then the value.
void printListValue(const wchar_t* label, const std::wstring& value);

}  // namespace zarn::host
