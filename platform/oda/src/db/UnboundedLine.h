#pragma once
// What rays and construction lines share: a base point and a unit
// direction, the geometry read from them, moving them and filing them.
// Each class keeps its own two fields and its own rules for parameters
// and ends; these work on the fields it passes.
#include <oda/DbFiler.h>
#include <oda/GeMatrix3d.h>
#include <oda/GePlane.h>

namespace oddb {

// The distance along the line of the foot of the perpendicular from point.
double paramOnLine(const OdGePoint3d& base, const OdGeVector3d& unitDir, const OdGePoint3d& point);
// Whether point is the line's point at param (to the usual tolerance).
bool isLinePoint(const OdGePoint3d& base, const OdGeVector3d& unitDir, const OdGePoint3d& point,
                 double param);

// The line moved by xform; eCannotScaleNonUniformly (nothing changed) when
// the transform collapses the direction.
OdResult transformLine(const OdGeMatrix3d& xform, OdGePoint3d& base, OdGeVector3d& unitDir);
// A plane holding the line: it is linear, so any plane through it does.
void linePlane(const OdGePoint3d& base, const OdGeVector3d& unitDir, OdGePlane& plane,
               OdDb::Planarity& planarity);

void dwgInLine(OdDbDwgFiler* filer, OdGePoint3d& base, OdGeVector3d& unitDir);
void dwgOutLine(OdDbDwgFiler* filer, const OdGePoint3d& base, const OdGeVector3d& unitDir);
// The class data after its subclass marker: eBadDxfSequence without the
// marker, eInvalidInput for a zero direction.
OdResult dxfInLine(OdDbDxfFiler* filer, const OdString& subclass, OdGePoint3d& base,
                   OdGeVector3d& unitDir);
void dxfOutLine(OdDbDxfFiler* filer, const OdString& subclass, const OdGePoint3d& base,
                const OdGeVector3d& unitDir);

}  // namespace oddb
