/*
 * Decides whether two table or dictionary records, one from each drawing, say the same. The four
 * public comparisons pass their field tests to compareRecords, which opens, checks and closes both
 * records around them. Records can lead to others: a layer compares its linetype in full, while a
 * multiline style compares the linetypes of its elements only by sameReferent. That function goes
 * by name first, because ids and handles of two drawings need not agree, and falls back on the
 * handle where a name is lacking.
 */
#include "RecordCompare.h"

#include "CompareKit.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbTextStyleTable.h>

#include <cmath>

namespace {

constexpr double kRecordTolerance = 1e-10;

// The bound itself counts as different, and so does a NaN on either side, since the test is a
// strict less-than.
bool near(double a, double b, double tolerance = kRecordTolerance) {
  return std::fabs(a - b) < tolerance;
}

// Both objects open for read, the new one first, closed on every path:
// two null ids are equal; one that cannot be opened, or is no T, differs.
template <class T, class Compare>
bool compareRecords(const OdDbObjectId& newId, const OdDbObjectId& oldId, Compare compare) {
  if (newId.isNull() && oldId.isNull())
    return true;
  OdDbObject* newObject = nullptr;
  if (oddbOpenObject(newObject, newId, OdDb::kForRead) != eOk)
    return false;
  OdDbObject* oldObject = nullptr;
  if (oddbOpenObject(oldObject, oldId, OdDb::kForRead) != eOk) {
    // The new object is already open at this point and must be closed before leaving.
    newObject->close();
    return false;
  }
  bool equal = false;
  // The class is checked on both objects before the casts, which check nothing themselves.
  if (newObject->isKindOf(T::desc()) && oldObject->isKindOf(T::desc()))
    equal = compare(static_cast<const T*>(newObject), static_cast<const T*>(oldObject));
  newObject->close();
  oldObject->close();
  return equal;
}

// The dashes one by one: a pattern reshaped with its count and length kept
// is another linetype.
bool sameDashes(const OdDbLinetypeTableRecord* a, const OdDbLinetypeTableRecord* b) {
  // Counts by the first record alone, so the caller must have found numDashes equal;
  // compareLinetypes tests that earlier in its chain. Lengths may differ by less than 0.001: 0.5
  // and 0.5004 match, 0.5 and 0.502 do not.
  for (int i = 0; i < a->numDashes(); ++i)
    if (!near(a->dashLengthAt(i), b->dashLengthAt(i), 0.001))
      return false;
  return true;
}

// The lines of two multiline styles of as many elements: offset, colour
// and linetype of each.
bool sameElements(const OdDbMlineStyle* a, const OdDbMlineStyle* b) {
  for (int i = 0; i < a->numElements(); ++i) {
    double offsetA = 0.0, offsetB = 0.0;
    OdCmColor colorA, colorB;
    OdDbObjectId linetypeA, linetypeB;
    if (a->getElementAt(i, offsetA, colorA, linetypeA) != eOk || b->getElementAt(i, offsetB, colorB, linetypeB) != eOk)
      return false;
    // The linetype ids belong to different drawings and cannot be compared directly, so
    // sameReferent compares what they refer to.
    if (!near(offsetA, offsetB) || colorA != colorB || !sameReferent(linetypeA, linetypeB))
      return false;
  }
  return true;
}

}  // namespace

// Returns false when the object has no usable name, which tells sameReferent to go by handle
// instead.
bool nameOfReferent(const OdDbObjectId& id, OdString& name) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
    return false;
  bool named = true;
  // This must come before the symbol table test, because a block record is a symbol table record
  // too. An anonymous block's name is generated within its drawing, so it says nothing about a
  // match in another.
  if (object->isKindOf(OdDbBlockTableRecord::desc()) && static_cast<OdDbBlockTableRecord*>(object)->isAnonymous())
    named = false;
  else if (object->isKindOf(OdDbSymbolTableRecord::desc()))
    name = static_cast<OdDbSymbolTableRecord*>(object)->getName();
  else if (object->isKindOf(OdDbMaterial::desc()))
    name = static_cast<OdDbMaterial*>(object)->name();
  else if (object->isKindOf(OdDbMlineStyle::desc()))
    name = static_cast<OdDbMlineStyle*>(object)->name();
  else {
    // An object of a dictionary (a multileader or table style): the name
    // of its entry.
    OdDbDictionary* dictionary = nullptr;
    // The object does not know its own name here; its owner, the dictionary, finds it by the
    // object's id.
    named = oddbOpenObject(dictionary, object->ownerId(), OdDb::kForRead) == eOk;
    if (named) {
      named = dictionary->nameAt(id, name) == eOk;
      dictionary->close();
    }
  }
  object->close();
  return named;
}

bool sameReferent(const OdDbObjectId& a, const OdDbObjectId& b) {
  // A null id matches only another null id.
  if (a.isNull() || b.isNull())
    return a.isNull() && b.isNull();
  OdString nameA, nameB;
  if (nameOfReferent(a, nameA) && nameOfReferent(b, nameB))
    return nameA == nameB;
  // Reached when at least one side gave no name, even if the other did.
  return sameHandle(a, b);
}

bool compareTextStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  return compareRecords<OdDbTextStyleTableRecord>(
      newId, oldId, [](const OdDbTextStyleTableRecord* a, const OdDbTextStyleTableRecord* b) {
        if (a->getName() != b->getName() || a->flagBits() != b->flagBits())
          return false;
        OdString typefaceA, typefaceB;
        bool boldA = false, boldB = false, italicA = false, italicB = false;
        int charsetA = 0, charsetB = 0, pitchA = 0, pitchB = 0;
        // The typeface data counts only when both styles report it; otherwise the font files and
        // the remaining fields decide.
        if (a->getFont(typefaceA, boldA, italicA, charsetA, pitchA) == eOk &&
            b->getFont(typefaceB, boldB, italicB, charsetB, pitchB) == eOk) {
          if (typefaceA != typefaceB || boldA != boldB || italicA != italicB || charsetA != charsetB ||
              pitchA != pitchB)
            return false;
        }
        // The font files draw the text: another one is another style
        // (file names in any case name one file).
        if (a->fileName().iCompare(b->fileName()) != 0 || a->bigFontFileName().iCompare(b->bigFontFileName()) != 0)
          return false;
        return a->isShapeFile() == b->isShapeFile() && a->isVertical() == b->isVertical() &&
               near(a->obliquingAngle(), b->obliquingAngle()) && near(a->priorSize(), b->priorSize()) &&
               near(a->textSize(), b->textSize()) && near(a->xScale(), b->xScale());
      });
}

bool compareLayers(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  return compareRecords<OdDbLayerTableRecord>(
      newId, oldId, [](const OdDbLayerTableRecord* a, const OdDbLayerTableRecord* b) {
        // The linetype is compared by content, so two layers alike in all else differ if their
        // linetypes have the same name but other dashes.
        return a->getName() == b->getName() && a->color() == b->color() && a->isFrozen() == b->isFrozen() &&
               a->isOff() == b->isOff() && a->isPlottable() == b->isPlottable() &&
               a->transparency() == b->transparency() &&
               compareLinetypes(a->linetypeObjectId(), b->linetypeObjectId()) &&
               a->lineWeight() == b->lineWeight() && a->plotStyleName() == b->plotStyleName();
      });
}

bool compareLinetypes(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  return compareRecords<OdDbLinetypeTableRecord>(
      newId, oldId, [](const OdDbLinetypeTableRecord* a, const OdDbLinetypeTableRecord* b) {
        // The order matters: numDashes is found equal before sameDashes walks both patterns with
        // one index.
        return a->getName() == b->getName() && a->comments() == b->comments() &&
               a->isScaledToFit() == b->isScaledToFit() && a->numDashes() == b->numDashes() &&
               near(a->patternLength(), b->patternLength(), 0.001) && sameDashes(a, b);
      });
}

bool compareMlineStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  return compareRecords<OdDbMlineStyle>(newId, oldId, [](const OdDbMlineStyle* a, const OdDbMlineStyle* b) {
    // The fill is compared by colour index only, the element colours as whole colours. numElements
    // must come before sameElements, which takes its count from the first style.
    return a->name() == b->name() && a->description() == b->description() &&
           near(a->startAngle(), b->startAngle()) && near(a->endAngle(), b->endAngle()) &&
           a->startInnerArcs() == b->startInnerArcs() && a->endInnerArcs() == b->endInnerArcs() &&
           a->startRoundCap() == b->startRoundCap() && a->endRoundCap() == b->endRoundCap() &&
           a->startSquareCap() == b->startSquareCap() && a->endSquareCap() == b->endSquareCap() &&
           a->fillColor().colorIndex() == b->fillColor().colorIndex() && a->filled() == b->filled() &&
           a->numElements() == b->numElements() && a->showMiters() == b->showMiters() && sameElements(a, b);
  });
}
