#pragma once
// A subdivision mesh: vertices, faces given as count-prefixed lists of
// vertex indexes, and the smoothing level it is shown at. A new mesh is
// empty.
#include <drawing/DbEntity.h>
#include <drawing/KeptDxfItem.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>

#include <memory>

typedef OdArray<OdInt32> OdInt32Array;

class OdDb3dSolid;
class OdDbSurface;

class OdDbSubDMesh : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSubDMesh);

  // A box centred on the origin with its edges along the axes, each side
  // cut into a grid of divX x divY, divY x divZ or divZ x divX quads.
  // eInvalidInput (the mesh unchanged) for a length that is not a positive
  // finite number, a division below 1 or a negative level.
  OdResult setBox(double xLen, double yLen, double zLen, int divX, int divY, int divZ,
                  int subDLevel);
  // An elliptical cylinder centred on the origin with its axis along Z:
  // axisDivisions vertices round the axis (3 at least), heightDivisions
  // bands along the side and baseDivisions rings in each cap round one
  // centre vertex (triangles at the centre, quads outside). eInvalidInput
  // (the mesh unchanged) for a size that is not a positive finite number,
  // divisions below those limits or a negative level.
  OdResult setCylinder(double xRadius, double yRadius, double height, int axisDivisions, int heightDivisions,
                       int baseDivisions, int subDLevel);
  // The same with a top whose radii are the base's times radiusRatio (a
  // finite number of 0 or more); 0 ends the side in one apex vertex
  // instead of a top cap.
  OdResult setCone(double xRadius, double yRadius, double height, int axisDivisions, int heightDivisions,
                   int baseDivisions, double radiusRatio, int subDLevel);
  // A wedge centred on the origin as the solid wedge lies (length along X,
  // width along Y, height along Z, tall at its -X end): each triangular
  // side runs lengthDivisions steps along its base, slopeDivisions up the
  // slope and heightDivisions down its back, and is baseDivisions rings
  // round its centre; the base, slope and back are cut widthDivisions times
  // across. eInvalidInput (the mesh unchanged) for a size that is not a
  // positive finite number, a division outside 1 to 64 or a negative level.
  OdResult setWedge(double length, double width, double height, int lengthDivisions, int widthDivisions,
                    int heightDivisions, int slopeDivisions, int baseDivisions, int subDLevel);
  // A sphere centred on the origin, its poles on the Z axis: a vertex at
  // each pole and heightDivisions - 1 rings of axisDivisions vertices
  // evenly spaced in latitude between them; triangles round the poles,
  // quads between the rings: axisDivisions * (heightDivisions - 1) + 2
  // vertices, axisDivisions * heightDivisions faces. eInvalidInput (the
  // mesh unchanged) for a radius that is not a positive finite number,
  // axisDivisions outside 3 to 512, heightDivisions outside 2 to 1024 or a
  // negative level.
  OdResult setSphere(double radius, int axisDivisions, int heightDivisions, int subDLevel);
  // A torus centred on the origin round the Z axis, its tube of radius
  // majorRadius * radiusRatio: pathDivisions sections round the axis, each
  // a ring of sectionDivisions vertices, the first turned sectionTurn
  // radians from the outermost point towards +Z; one quad between each
  // pair of neighbouring sections and rings (sectionDivisions *
  // pathDivisions vertices and quads). eInvalidInput (the mesh unchanged)
  // for a radius or ratio that is not a positive finite number, divisions
  // outside 3 to 512, a turn that is not finite or a negative level.
  OdResult setTorus(double majorRadius, int sectionDivisions, int pathDivisions, double radiusRatio,
                    double sectionTurn, int subDLevel);
  // A pyramid of 3 to 32 sides centred on the origin, its axis along Z,
  // base at -height / 2: the base corners at radius from the axis, the
  // first on +X, each base edge cut into lengthDivisions steps; the side
  // runs heightDivisions bands up; the base (and the top) is baseDivisions
  // rings round a centre vertex, quads outside, triangles at the centre.
  // topRatio 0 ends in an apex vertex, otherwise the top is the base
  // scaled by it (a frustum). Every face lies in one of the solid's flat
  // faces, so the mesh closes on the solid's volume. eInvalidInput (the
  // mesh unchanged) for a size that is not a positive finite number,
  // divisions outside 1 to 256, sides outside 3 to 32, a negative or
  // infinite ratio or a negative level.
  OdResult setPyramid(double radius, double height, int lengthDivisions, int heightDivisions, int baseDivisions,
                      int sides, double topRatio, int subDLevel);
  // Any mesh: faceArray holds, for each face, its vertex count and then its
  // vertex indexes. eInvalidInput for a face of fewer than 3 vertices, an
  // index out of range, a list that ends inside a face, or a negative level.
  OdResult setSubDMesh(const OdGePoint3dArray& vertexArray, const OdInt32Array& faceArray,
                       int subDLevel);

  OdResult numOfVertices(OdInt32& count) const;
  OdResult numOfFaces(OdInt32& count) const;
  OdInt32 subDLevel() const;
  OdResult getVertices(OdGePoint3dArray& vertexArray) const;
  OdResult getFaceArray(OdInt32Array& faceArray) const;
  // The mesh as it is shown and measured: its faces subdivided by
  // Catmull-Clark to its smoothing level (each face of n corners becomes n
  // quads a level; a level beyond a million faces is not applied). Level 0
  // gives the mesh itself. Made once and kept until the mesh changes.
  OdResult getSubDividedVertices(OdGePoint3dArray& vertexArray) const;
  OdResult getSubDividedFaceArray(OdInt32Array& faceArray) const;

  // Whether the mesh closes: every edge is shared by exactly two faces
  // that run along it in opposite directions. eInvalidInput for an empty
  // mesh.
  OdResult isWatertight(bool& watertight) const;
  // The mesh as a new solid or surface outside the database (made with
  // new, the caller's to delete), with the mesh's properties. Faceted
  // (convertAsSmooth false): one planar face per mesh face (a face that is
  // not flat split into triangles from its first corner), sewn; a closed
  // shell becomes a solid facing outwards. optimize merges neighbouring
  // faces of one plane. The smooth form does the same with the faces
  // subdivided to the smoothing level (at least 1): a faceted approximation
  // of the smooth surface. eInvalidInput for an empty mesh,
  // eGeneralModelingFailure when the faces do not sew into a closed shell
  // (a solid) or into valid faces (a surface).
  OdResult convertToSolid(bool convertAsSmooth, bool optimize, OdDb3dSolid*& solid) const;
  OdResult convertToSurface(bool convertAsSmooth, bool optimize, OdDbSurface*& surface) const;

  // Of the subdivided mesh; eInvalidExtents for an empty mesh.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Each face as a 3D face (a triangle with its last corner doubled); a
  // face of more corners as a fan of triangles from its first corner.
  // eInvalidInput for an empty mesh.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Its faces as a shell (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  // Filed data, checked; eBadDxfSequence for a face list that does not fit.
  OdResult take(const OdGePoint3dArray& vertices, const OdInt32Array& faces, OdInt32 level,
                const OdInt32Array& edges, const OdArray<double>& creases);

  // The subdivided mesh and its extents, made when first asked for (every
  // drawing and every selection's trace of a smoothed mesh asks) and
  // dropped when the mesh changes.
  struct Subdivision;
  const Subdivision& subdivision() const;
  void dropSubdivision() { m_subdivision.reset(); }

  OdGePoint3dArray m_vertices;
  OdInt32Array m_faces;
  OdInt32 m_faceCount = 0;
  OdInt32 m_subDLevel = 0;
  // The edges a file listed (pairs of vertex indexes) and their creases,
  // kept while the faces stay as read; a new face list drops them.
  OdInt32Array m_edges;
  OdArray<double> m_creases;
  // Whether creases blend (72), and the faces' and edges' own colours,
  // materials, transparencies and mappers a file gave (its groups from
  // their count on), kept as read while the faces stay as read.
  OdInt16 m_blendCrease = 0;
  oddb::KeptItemList m_overrides;
  mutable std::shared_ptr<const Subdivision> m_subdivision;

 public:
  // The volume a closed mesh encloses (its faces as they are, unsmoothed);
  // 0 for an open mesh.
  OdResult computeVolume(double& volume) const;
};
typedef OdSmartPtr<OdDbSubDMesh> OdDbSubDMeshPtr;

// How many times a mesh was subdivided to a smoothing level of 1 or more
// since the process began (for tests).
OdUInt64 oddbMeshSubdivisions();
