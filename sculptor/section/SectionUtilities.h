#pragma once
// What SECTIONPLANE and its section-line jig share: the box of the model's
// 3D content, a new section object with the drawing's defaults, its unique
// name, the section type the user chose, and the thickness of a slice.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbSection;

#pragma GCC visibility push(hidden)

// The box sections are sized by, in world and in UCS coordinates. It
// starts as an A3 sheet (420 x 297) grown by a tenth on every side, z
// taking the x values.
struct SectionModelBox {
  OdGePoint3d minWcs{-42, -29.7, -42};
  OdGePoint3d maxWcs{462, 326.7, 462};
  OdGePoint3d minUcs{-42, -29.7, -42};
  OdGePoint3d maxUcs{462, 326.7, 462};
};

// The box of the solids, surfaces, regions and meshes of model space on
// layers that are not off, and of those inside block references (moved by
// the references); true, with the box filled, when any counted.
bool collectModelExtents(SectionModelBox& box);
// A new section (not in the drawing) with the current drawing's defaults;
// null without a current document.
OdDbSection* newSectionObject();
// "Section Plane (1)" in a drawing without a section manager, else the
// manager's unique name.
bool nameNewSection(OdDbSection* section);
// 0 Plane (state 1), 1 Slice (the slice flag only), 2 Boundary (state 2),
// 3 Volume (state 4); false for another type or no section.
bool setSectionPlaneType(OdDbSection* section, int type);
// The eight corners of the box, appended; false (nothing appended) for a
// box of no size.
bool boxCorners(const OdGePoint3d& min, const OdGePoint3d& max, OdArray<OdGePoint3d>& corners);
// One twenty-fifth of the points' spread along the direction.
double sliceDepth(const OdArray<OdGePoint3d>& points, const OdGeVector3d& direction);

#pragma GCC visibility pop
