// Dimension styles: every dimension variable, the linetypes and arrowhead
// blocks they name and, with the text style option, their text styles.
#include "CompareKit.h"
#include "DwgCompareImpl.h"
#include "RecordCompare.h"

#include <drawing/DbDimStyleTable.h>

#include <cmath>

namespace {

// Fixed, so the tolerance the host passes in its options does not loosen the comparison of styles.
// The test is strict: a difference of exactly this size already counts.
constexpr double kDimStyleTolerance = 1e-10;

// One overload for each type of variable, so that the macro below can compare any of them with the
// same call.
bool equalValue(double a, double b) { return std::fabs(a - b) < kDimStyleTolerance; }
bool equalValue(OdInt16 a, OdInt16 b) { return a == b; }
bool equalValue(bool a, bool b) { return a == b; }
bool equalValue(const OdCmColor& a, const OdCmColor& b) { return a == b; }
bool equalValue(OdDb::LineWeight a, OdDb::LineWeight b) { return a == b; }
bool equalValue(const OdString& a, const OdString& b) { return a == b; }

// The variables compared by value, in their order: blocks, text styles and
// linetypes are compared otherwise, dimfit and dimunit first.
#define DRAWDIFF_STYLE_VALUES(X)                                                                          \
  X(dimadec) X(dimalt) X(dimaltd) X(dimaltf) X(dimaltrnd) X(dimalttd) X(dimalttz) X(dimaltu) X(dimaltz)   \
  X(dimapost) X(dimarcsym) X(dimasz) X(dimatfit) X(dimaunit) X(dimazin) X(dimcen) X(dimclrd) X(dimclre)  \
  X(dimclrt) X(dimdec) X(dimdle) X(dimdli) X(dimdsep) X(dimexe) X(dimexo) X(dimfrac) X(dimlfac) X(dimgap) \
  X(dimjogang) X(dimjust) X(dimlunit) X(dimlwd) X(dimlwe) X(dimpost) X(dimrnd) X(dimsah) X(dimscale)      \
  X(dimsd1) X(dimsd2) X(dimse1) X(dimse2) X(dimsoxd) X(dimtad) X(dimtdec) X(dimtfac) X(dimtfill)           \
  X(dimtfillclr) X(dimtih) X(dimtix) X(dimtm) X(dimtmove) X(dimtofl) X(dimtoh) X(dimtol) X(dimtolj)       \
  X(dimtp) X(dimtsz) X(dimtvp) X(dimtxt) X(dimlim) X(dimtzin) X(dimupt) X(dimzin)

// Both records must be open for reading; closing them is left to the caller, which lets each test
// here return at once.
bool equalStyles(const OdDbDimStyleTableRecord* a, const OdDbDimStyleTableRecord* b, bool textStyles) {
  if (a->getName() != b->getName() || a->dimfit() != b->dimfit() || a->dimunit() != b->dimunit() ||
      a->isModifiedForRecompute() != b->isModifiedForRecompute())
    return false;
#define DRAWDIFF_COMPARE_VALUE(name)        \
  if (!equalValue(a->name(), b->name())) \
    return false;
  // Expands to one test per variable, returning false at the first that differs. A variable added
  // to the list is compared with no other change, as long as equalValue takes its type.
  DRAWDIFF_STYLE_VALUES(DRAWDIFF_COMPARE_VALUE)
#undef DRAWDIFF_COMPARE_VALUE
  if (!compareLinetypes(a->dimltex1(), b->dimltex1()) || !compareLinetypes(a->dimltex2(), b->dimltex2()) ||
      !compareLinetypes(a->dimltype(), b->dimltype()))
    return false;
  // The arrowheads by the names of their blocks: another writer gives
  // the same arrowhead another handle.
  if (!sameReferent(a->dimblk(), b->dimblk()) || !sameReferent(a->dimblk1(), b->dimblk1()) ||
      !sameReferent(a->dimblk2(), b->dimblk2()) || !sameReferent(a->dimldrblk(), b->dimldrblk()))
    return false;
  // With the option off, styles that differ only in their text style are equal.
  return !textStyles || compareTextStyles(a->dimtxsty(), b->dimtxsty());
}

}  // namespace

// Two null ids are equal without opening anything; a record that cannot be opened on either side
// makes the pair different.
bool CDwgCompareImpl::compareDimStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  if (newId.isNull() && oldId.isNull())
    return true;
  OdDbDimStyleTableRecord* a = nullptr;
  if (oddbOpenObject(a, newId, OdDb::kForRead) != eOk)
    return false;
  OdDbDimStyleTableRecord* b = nullptr;
  if (oddbOpenObject(b, oldId, OdDb::kForRead) != eOk) {
    // The first record is already open here and must be closed on this path too, or it would stay
    // open for reading and block a later opening for writing.
    a->close();
    return false;
  }
  // The answer is kept in a variable so that both records are closed before returning.
  const bool equal = equalStyles(a, b, option(&DwgCompareOptions::textStyles));
  a->close();
  b->close();
  return equal;
}
