#pragma once
// How CVADD and CVREMOVE choose the object whose control vertices they
// edit: one pick (or one preselected object) of a spline, a NURBS surface
// or another curve, which is first turned into a spline; and the display
// of the target's control vertices, which the commands switch on while
// they run.
#include <drawing/DbObjectId.h>
#include <win32/Types.h>

#include <string>

class OdDbEntity;

#pragma GCC visibility push(hidden)

// Which command prepares the target: CVADD converts a curve only once the
// user was told; CVREMOVE converts whatever the answer and remembers that
// the object was a curve of another kind.
enum class CvCommand { kAdd, kRemove };

// One object picked with the prompt (sculptor's text id and default), or
// the one object of the implied selection. RTNORM with its id, RTCAN on
// cancel, RTERROR when a picked name gives no id.
int selectCvTarget(unsigned promptId, const wchar_t* promptDefault, OdDbObjectId& id);
// Curves but leaders, xlines and rays; NURBS surfaces.
bool isCvEditableClass(const OdDbObjectId& id);
// The spline or NURBS surface to edit: the picked one, or a new spline
// made from another curve (the curve erased once the spline is posted).
// RTNORM when the target is valid, else RTERROR.
int prepareCvTarget(const OdDbObjectId& picked, CvCommand command, OdDbObjectId& target, bool* convertedCurve);
// The task dialog that tells a curve will become a spline, unless run from
// a program or turned off; RTNORM, or RTERROR for anything but a curve to
// convert.
int confirmSplineConversion(OdDbEntity* entity);
// The curve's kind as the dialog names it; empty for other objects.
std::wstring curveTypeName(const OdDbEntity* entity);
void readConvToSplineWarningFlag(DWORD& flag);
void writeConvToSplineWarningFlag(DWORD flag);
// The spline's control frame or the NURBS surface's hull; false for any
// other object or one that cannot be opened.
bool isCvFrameShown(const OdDbObjectId& id);
void setCvFrameShown(const OdDbObjectId& id, bool show);

#pragma GCC visibility pop
