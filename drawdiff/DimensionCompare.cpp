// Dimensions (the common part, then the kind's points), leaders and
// feature control frames: their own properties and the dimension
// variables they answer, overrides included.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordCompare.h"

#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLinetypeTable.h>

namespace {

// The values of dimension variables: reals within t, the rest equal.
struct DimValueEqual {
  // A reference, so the object must not outlive the tolerance it was made with; it is used only as
  // a local.
  const Within& within;
  // The overload is picked by the variable's type, so one macro serves them all. Reals follow the
  // option's tolerance here, whereas dimension styles are held to a fixed one.
  bool operator()(double a, double b) const { return within(a, b); }
  bool operator()(OdInt16 a, OdInt16 b) const { return a == b; }
  bool operator()(bool a, bool b) const { return a == b; }
  bool operator()(const OdCmColor& a, const OdCmColor& b) const { return a == b; }
  bool operator()(OdDb::LineWeight a, OdDb::LineWeight b) const { return a == b; }
  bool operator()(const OdString& a, const OdString& b) const { return a == b; }
};

// Whether the linetype is the one named "byblock" (any case); one that
// cannot be opened counts as such.
bool isByBlockLinetype(const OdDbObjectId& id) {
  OdDbLinetypeTableRecord* linetype = nullptr;
  if (oddbOpenObject(linetype, id, OdDb::kForRead) != eOk)
    return true;
  const bool byBlock = linetype->getName().iCompare(L"byblock") == 0;
  linetype->close();
  return byBlock;
}

// A linetype override: both set, the same linetype; one set, it must be
// "byblock" (as good as none).
bool sameLinetypeOverride(const OdDbObjectId& a, const OdDbObjectId& b) {
  if (!a.isNull() && !b.isNull())
    return sameReferent(a, b);
  if (a.isNull() && b.isNull())
    return true;
  // Exactly one id is set at this point, and that one is examined. No override against "ByBlock"
  // is the same; no override against a linetype named "DASHED" is a difference.
  return isByBlockLinetype(a.isNull() ? b : a);
}

// An arrowhead block: the same block (the one paired with it, or of its
// name) and, unless none, equal blocks.
bool sameArrowBlock(KindContext& context, const OdDbObjectId& a, const OdDbObjectId& b) {
  // The contents are compared only once the blocks are known to correspond, and the null test
  // keeps compareBlocks from being asked about an arrowhead that is not set.
  return context.impl.sameBlock(a, b) && (a.isNull() || context.impl.compareBlocks(a, b));
}

bool samePoints(const OdGePoint3dArray& a, const OdGePoint3dArray& b) {
  // Equal lengths keep b[i] in range below; two empty arrays are the same.
  if (a.length() != b.length())
    return false;
  for (unsigned i = 0; i < a.length(); ++i) {
    if (!same(a[i], b[i]))
      return false;
  }
  return true;
}

// The variables compared by value, in their order, up to the blocks.
#define DRAWDIFF_DIMENSION_VALUES_1(X)                                                                  \
  X(dimadec) X(dimalt) X(dimaltd) X(dimaltf) X(dimaltrnd) X(dimalttd) X(dimalttz) X(dimaltu) X(dimaltz) \
  X(dimapost) X(dimasz) X(dimatfit) X(dimaunit) X(dimazin)
// After the arrowhead blocks, up to the leader's arrowhead.
#define DRAWDIFF_DIMENSION_VALUES_2(X)                                                               \
  X(dimcen) X(dimclrd) X(dimclre) X(dimclrt) X(dimdec) X(dimdle) X(dimdli) X(dimdsep) X(dimexe)      \
  X(dimexo) X(dimfit) X(dimfrac) X(dimgap) X(dimjust)
// After the leader's arrowhead, up to the text style.
#define DRAWDIFF_DIMENSION_VALUES_3(X)                                                               \
  X(dimlfac) X(dimlim) X(dimlunit) X(dimlwd) X(dimlwe) X(dimpost) X(dimrnd) X(dimsah) X(dimscale)    \
  X(dimsd1) X(dimsd2) X(dimse1) X(dimse2) X(dimsoxd) X(dimtad) X(dimtdec) X(dimtfac) X(dimtih)       \
  X(dimtix) X(dimtm) X(dimtmove) X(dimtofl) X(dimtoh) X(dimtol) X(dimtolj) X(dimtp) X(dimtsz) X(dimtvp)
// After the text style.
#define DRAWDIFF_DIMENSION_VALUES_4(X) X(dimtxt) X(dimtzin) X(dimunit) X(dimupt) X(dimzin)

// The expansion uses the names equal, a and b, so a function that uses it must have all three in
// scope and return bool.
#define DRAWDIFF_DIMENSION_VALUE(name) \
  if (!equal(a->name(), b->name()))    \
    return false;

// Covers what every kind of dimension shares: linetypes, variables, blocks, styles, plane and
// text. The variables are asked of the dimensions themselves, so an override counts even when both
// name the same style. The value lists are split in four because block and text style tests, which
// need more than a plain comparison, stand between them.
bool compareDimensionCommon(KindContext& context, const OdDbDimension* a, const OdDbDimension* b) {
  const Within& within = context.within;
  const DimValueEqual equal{within};
  if (!same(a->dimBlockPosition(), b->dimBlockPosition()) ||
      !sameLinetypeOverride(a->dimltex1(), b->dimltex1()) || !sameLinetypeOverride(a->dimltex2(), b->dimltex2()) ||
      !sameLinetypeOverride(a->dimltype(), b->dimltype()) || a->dimtfill() != b->dimtfill() ||
      a->dimtfillclr() != b->dimtfillclr())
    return false;
  DRAWDIFF_DIMENSION_VALUES_1(DRAWDIFF_DIMENSION_VALUE)
  if (!context.impl.sameBlock(a->dimBlockId(), b->dimBlockId()) || !sameArrowBlock(context, a->dimblk(), b->dimblk()) ||
      !sameArrowBlock(context, a->dimblk1(), b->dimblk1()) || !sameArrowBlock(context, a->dimblk2(), b->dimblk2()))
    return false;
  DRAWDIFF_DIMENSION_VALUES_2(DRAWDIFF_DIMENSION_VALUE)
  if (!sameArrowBlock(context, a->dimldrblk(), b->dimldrblk()))
    return false;
  DRAWDIFF_DIMENSION_VALUES_3(DRAWDIFF_DIMENSION_VALUE)
  if (context.impl.option(&DwgCompareOptions::textStyles) &&
      (!sameReferent(a->dimtxsty(), b->dimtxsty()) ||
       (!a->dimtxsty().isNull() && !compareTextStyles(a->dimtxsty(), b->dimtxsty()))))
    return false;
  DRAWDIFF_DIMENSION_VALUES_4(DRAWDIFF_DIMENSION_VALUE)
  if (!sameReferent(a->dimensionStyle(), b->dimensionStyle()) ||
      (!a->dimensionStyle().isNull() && !context.impl.compareDimStyles(a->dimensionStyle(), b->dimensionStyle())))
    return false;
  // getPlane gives back a planarity along with the plane; only the planes are compared from it,
  // and isPlanar is asked separately.
  OdGePlane planeA, planeB;
  OdDb::Planarity planarityA = OdDb::kNonPlanar, planarityB = OdDb::kNonPlanar;
  a->getPlane(planeA, planarityA);
  b->getPlane(planeB, planarityB);
  // The text and the measurement are both compared: a dimension whose text was typed over can keep
  // that text while the measured length changes.
  if (a->dimensionText() != b->dimensionText() || !within(a->elevation(), b->elevation()) ||
      !coplanar(planeA, planeB) || !within(a->horizontalRotation(), b->horizontalRotation()) ||
      a->isPlanar() != b->isPlanar() || a->isUsingDefaultTextPosition() != b->isUsingDefaultTextPosition() ||
      !within(a->measurement(), b->measurement()) || !parallel(a->normal(), b->normal()) ||
      a->textAttachment() != b->textAttachment() ||
      !within(a->textLineSpacingFactor(), b->textLineSpacingFactor()) ||
      a->textLineSpacingStyle() != b->textLineSpacingStyle() || !same(a->textPosition(), b->textPosition()) ||
      !within(a->textRotation(), b->textRotation()))
    return false;
  // The casts only take off a const added by this file: compareDimensions receives both entities
  // as non-const.
  return compareAnnotative(const_cast<OdDbDimension*>(a), const_cast<OdDbDimension*>(b));
}

#undef DRAWDIFF_DIMENSION_VALUE

// The kind's own points, when both dimensions are of it.
template <class T>
const T* bothOfKind(const OdDbDimension* a, const OdDbDimension* b, const T*& other) {
  // T is deduced from the pointer the caller passes as other. On success the first dimension is
  // returned and the second written to other; otherwise the result is null and other is left as it
  // was. The static casts below are valid because isKindOf has been asked of both.
  if (!a->isKindOf(T::desc()) || !b->isKindOf(T::desc()))
    return nullptr;
  other = static_cast<const T*>(b);
  return static_cast<const T*>(a);
}

// Tries one kind after another, and the first that fits both dimensions gives the answer. isKindOf
// also accepts derived classes, so if a kind derived from another in this list were added, it
// would have to stand before its base. Each block has its own braces because v has another type in
// each.
bool compareDimensionKinds(const Within& within, const OdDbDimension* a, const OdDbDimension* b) {
  {
    const OdDb2LineAngularDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->arcPoint(), v->arcPoint()) && same(u->xLine1End(), v->xLine1End()) &&
             same(u->xLine1Start(), v->xLine1Start()) && same(u->xLine2End(), v->xLine2End()) &&
             same(u->xLine2Start(), v->xLine2Start());
  }
  {
    const OdDb3PointAngularDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->arcPoint(), v->arcPoint()) && same(u->centerPoint(), v->centerPoint()) &&
             same(u->xLine1Point(), v->xLine1Point()) && same(u->xLine2Point(), v->xLine2Point());
  }
  {
    const OdDbAlignedDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->dimLinePoint(), v->dimLinePoint()) && within(u->oblique(), v->oblique()) &&
             same(u->xLine1Point(), v->xLine1Point()) && same(u->xLine2Point(), v->xLine2Point());
  }
  {
    const OdDbDiametricDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->chordPoint(), v->chordPoint()) && same(u->farChordPoint(), v->farChordPoint()) &&
             within(u->leaderLength(), v->leaderLength());
  }
  {
    const OdDbOrdinateDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->definingPoint(), v->definingPoint()) && u->isUsingXAxis() == v->isUsingXAxis() &&
             u->isUsingYAxis() == v->isUsingYAxis() && same(u->leaderEndPoint(), v->leaderEndPoint()) &&
             same(u->origin(), v->origin());
  }
  {
    const OdDbRadialDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->center(), v->center()) && same(u->chordPoint(), v->chordPoint()) &&
             within(u->leaderLength(), v->leaderLength());
  }
  {
    const OdDbRotatedDimension* v = nullptr;
    if (const auto* u = bothOfKind(a, b, v))
      return same(u->dimLinePoint(), v->dimLinePoint()) && within(u->oblique(), v->oblique()) &&
             within(u->rotation(), v->rotation()) && same(u->xLine1Point(), v->xLine1Point()) &&
             same(u->xLine2Point(), v->xLine2Point());
  }
  return true;  // the arc length ends with the common part
}

}  // namespace

bool compareDimensions(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbDimension*>(newEntity);
  const auto* b = static_cast<const OdDbDimension*>(oldEntity);
  // The kind's own points are looked at only when the common part is equal.
  return compareDimensionCommon(context, a, b) && compareDimensionKinds(context.within, a, b);
}

// A leader is compared by a shorter list of variables than a dimension, those tested below,
// followed by its style, annotation type and vertices.
bool compareLeaders(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbLeader*>(newEntity);
  const auto* b = static_cast<const OdDbLeader*>(oldEntity);
  const Within& within = context.within;
  // The vertex counts are compared here so that the loop at the end can index both leaders with
  // one counter.
  if (!parallel(a->normal(), b->normal()) || a->isSplined() != b->isSplined() ||
      a->numVertices() != b->numVertices() || a->hasHookLine() != b->hasHookLine() ||
      a->hasArrowHead() != b->hasArrowHead() || !within(a->dimasz(), b->dimasz()) || a->dimclrd() != b->dimclrd() ||
      !within(a->dimgap(), b->dimgap()) || !sameArrowBlock(context, a->dimldrblk(), b->dimldrblk()) ||
      a->dimlwd() != b->dimlwd() || a->dimsah() != b->dimsah() || !within(a->dimscale(), b->dimscale()) ||
      a->dimtad() != b->dimtad())
    return false;
  // The text style matters only with its option on, as for dimensions.
  if (context.impl.option(&DwgCompareOptions::textStyles) && !compareTextStyles(a->dimtxsty(), b->dimtxsty()))
    return false;
  // The dimension style is compared whatever the dimension style option says. compareDimStyles
  // takes two null ids as equal, so no null test is needed first.
  if (!within(a->dimtxt(), b->dimtxt()) || !context.impl.compareDimStyles(a->dimensionStyle(), b->dimensionStyle()) ||
      a->annoType() != b->annoType())
    return false;
  // Vertices are compared in order, so a leader with the same points listed from the other end is
  // different.
  for (int i = 0; i < a->numVertices(); ++i) {
    if (!same(a->vertexAt(i), b->vertexAt(i)))
      return false;
  }
  return true;
}

// Compares the frame's own values first, then the corners of its outline, then its styles, and
// last the annotative properties.
bool compareFcfs(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbFcf*>(newEntity);
  const auto* b = static_cast<const OdDbFcf*>(oldEntity);
  const Within& within = context.within;
  if (a->dimclrd() != b->dimclrd() || a->dimclrt() != b->dimclrt() || !within(a->dimgap(), b->dimgap()) ||
      !within(a->dimscale(), b->dimscale()) || !within(a->dimtxt(), b->dimtxt()) ||
      !parallel(a->direction(), b->direction()) || !parallel(a->normal(), b->normal()) ||
      !same(a->location(), b->location()) || a->text() != b->text())
    return false;
  // The corners are read into arrays because their number is not assumed; samePoints compares the
  // lengths before the points.
  OdGePoint3dArray cornersA, cornersB;
  a->getBoundingPoints(cornersA);
  b->getBoundingPoints(cornersB);
  // Both styles are compared by sameReferent alone, whatever the options say; their contents are
  // not looked at here.
  if (!samePoints(cornersA, cornersB) || !sameReferent(a->dimtxsty(), b->dimtxsty()) ||
      !sameReferent(a->dimensionStyle(), b->dimensionStyle()))
    return false;
  return compareAnnotative(newEntity, oldEntity);
}
