/*
 * Holds a fixed list of expected commands as compile-time data, with no logic of its own. A test
 * walks the rows up to the computed count and compares names, id and flags with what it finds.
 * Both constants are inline, so several test sources can include the header and share one
 * definition.
 */
#pragma once
// sculptor's command table as the product defines it, row by row, for the
// tests to hold the module to.
#include <cstddef>

// The names are pointers to wide literals, so compare their text and not the pointers.
struct ExpectedCommandRow {
  const wchar_t* globalName;
  // 3DSCALE is the one row with 0, so a check that looks a name up by id has to pass over it.
  unsigned localNameId;  // 0: none
  const wchar_t* localNameDefault;
  // A set of bits: 0x10042, for example, is 0x10000, 0x40 and 0x2 together, so test a single bit
  // with a mask.
  int flags;
};

// The rows follow neither id nor alphabet: PYRAMID (63008) stands before Torus (63007). Letter
// case is part of the data, and Polysolid is the one row whose two names differ in it (Polysolid,
// POLYSOLID).
inline constexpr ExpectedCommandRow kExpectedCommandRows[] = {
    {L"BOX", 63000, L"BOX", 0},
    {L"Wedge", 63001, L"Wedge", 0},
    {L"Cone", 63002, L"Cone", 0},
    {L"Cylinder", 63006, L"Cylinder", 0},
    {L"PYRAMID", 63008, L"PYRAMID", 0},
    {L"Torus", 63007, L"Torus", 0},
    {L"Sphere", 63003, L"Sphere", 0},
    {L"Dish", 63004, L"Dish", 0},
    {L"Dome", 63005, L"Dome", 0},
    {L"Polysolid", 64417, L"POLYSOLID", 0},
    {L"HELIX", 63121, L"HELIX", 0},
    {L"3dFace", 63283, L"3dFace", 0},
    {L"3DMesh", 63339, L"3DMesh", 0},
    {L"PFACE", 63147, L"PFACE", 0},
    {L"DONUT", 63227, L"DONUT", 0},
    {L"3DPOLY", 63080, L"3DPOLY", 0},
    {L"SECTION", 63010, L"SECTION", 0},
    {L"LOFT", 63014, L"LOFT", 0x2},
    {L"EXTRUDE", 63011, L"EXTRUDE", 0x2},
    {L"SLICE", 63018, L"SLICE", 0},
    {L"Intersect", 63021, L"Intersect", 0},
    {L"SWEEP", 63013, L"SWEEP", 0x6},
    {L"SUBTRACT", 63020, L"SUBTRACT", 0},
    {L"Union", 63019, L"Union", 0},
    {L"Revolve", 63012, L"Revolve", 0x10002},
    {L"FLATSHOT", 63391, L"FLATSHOT", 0x40},
    {L"soldraw", 63015, L"soldraw", 0x2000000},
    {L"SOLPROF", 63023, L"SOLPROF", 0},
    {L"SolView", 63016, L"SolView", 0x2000000},
    {L"SOLIDEDIT", 63022, L"SOLIDEDIT", 0},
    {L"IMPRINT", 63129, L"IMPRINT", 0},
    {L"Revsurf", 63262, L"Revsurf", 0},
    {L"3DMOVE", 63049, L"3DMOVE", 0x10042},
    {L"3DSCALE", 0, L"3DSCALE", 0x10042},
    {L"Rulesurf", 63241, L"Rulesurf", 0},
    {L"Tabsurf", 63242, L"Tabsurf", 0},
    {L"ROTATE3d", 63047, L"ROTATE3d", 0x2000002},
    {L"3DROTATE", 63048, L"3DROTATE", 0x10042},
    {L"Mirror3d", 63085, L"Mirror3d", 0x2000002},
    {L"LiveSection", 64392, L"LiveSection", 0x6},
    {L"SectionPlaneJog", 64391, L"SectionPlaneJog", 0x6},
    {L"Mesh", 63340, L"Mesh", 0},
    {L"SectionPlane", 63284, L"SectionPlane", 0x40},
    {L"SECTIONPLANETOBLOCK", 64400, L"SECTIONPLANETOBLOCK", 0x42},
    {L"Thicken", 63279, L"Thicken", 0x6},
    {L"XEdges", 63286, L"XEdges", 0x10002},
    {L"CHAMFEREDGE", 64416, L"CHAMFEREDGE", 0},
    {L"INTERFERE", 63017, L"INTERFERE", 0x40},
    {L"-INTERFERE", 63230, L"-INTERFERE", 0x40},
    {L"FILLETEDGE", 63044, L"FILLETEDGE", 0},
    {L"Massprop", 63270, L"Massprop", 0x90000},
    {L"Dxbin", 63256, L"Dxbin", 0},
    {L"CONVTONURBS", 64429, L"CONVTONURBS", 0x2},
    {L"CONVTOSOLID", 64430, L"CONVTOSOLID", 0x2},
    {L"SURFOFFSET", 64431, L"SURFOFFSET", 0x6},
    {L"CONVTOSURFACE", 64434, L"CONVTOSURFACE", 0x2},
    {L"PLANESURF", 64435, L"PLANESURF", 0x6},
    {L"CONVTOMESH", 64437, L"CONVTOMESH", 0x2},
    {L"REGEN3", 64438, L"REGEN3", 0x2010014},
    {L"CVREMOVE", 64445, L"CVREMOVE", 0x6},
    {L"CVSHOW", 64447, L"CVSHOW", 0x6},
    {L"CVHIDE", 64448, L"CVHIDE", 0x6},
    {L"CVADD", 64439, L"CVADD", 0x6},
    {L"-VPoint", 63207, L"-VPoint", 0x10040},
    {L"VPoint", 64426, L"VPoint", 0x40},
    {L"POINTCLOUDATTACH", 64449, L"POINTCLOUDATTACH", 0x4},
    {L"POINTCLOUDSTYLIZE", 64450, L"POINTCLOUDSTYLIZE", 0x4},
    {L"POINTCLOUDMANAGER", 64452, L"POINTCLOUDMANAGER", 0x4},
};

// Taken from the array's size, so it follows when a row is added or removed; it is 68 for the rows
// above.
inline constexpr size_t kExpectedCommandCount = sizeof(kExpectedCommandRows) / sizeof(kExpectedCommandRows[0]);
