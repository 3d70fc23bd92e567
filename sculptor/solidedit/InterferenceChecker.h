#pragma once
// The engine of INTERFERE and -INTERFERE: block references replaced by
// invisible copies of the solids and surfaces nested in them, every
// candidate pair asked of the kernel, one pair per interference object it
// gives; then the objects added to the drawing in INTERFERECOLOR, stepped
// through with highlighting and zooming, erased when not wanted, and the
// copies removed at the end.
#include <drawing/DbEntity.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>

#include <utility>
#include <vector>

#pragma GCC visibility push(hidden)

class CKvInterferenceChecker {
 public:
  // One per interference object. The object is the kernel's until it is
  // added to the drawing; from then on it is held open for write here.
  struct Pair {
    OdDbObjectId first;
    OdDbObjectId second;
    OdDbEntityPtr object;
  };
  // A solid or surface of a set, and the block references that hold it,
  // outermost first (empty for a top-level object).
  struct Record {
    OdDbObjectId id;
    OdArray<OdDbObjectId> path;
    OdGeMatrix3d transform;
  };

  CKvInterferenceChecker() = default;
  // Restores highlighting; objects kept in the drawing take the current
  // colour and are closed, objects never added are deleted; the temporary
  // copies are erased.
  ~CKvInterferenceChecker();
  CKvInterferenceChecker(const CKvInterferenceChecker&) = delete;
  CKvInterferenceChecker& operator=(const CKvInterferenceChecker&) = delete;

  // 0, or 3 when nothing could be tested.
  int checkSetAgainstItself(const OdArray<OdDbObjectId>& set);
  int checkSets(const OdArray<OdDbObjectId>& first, const OdArray<OdDbObjectId>& second);

  // Block references replaced by the solids and surfaces in them, nested
  // ones included; with transforms, each record gets the product of its
  // references' block transforms. eOk, or the failure to read a selected
  // reference or its block.
  static OdResult expandSet(const OdArray<OdDbObjectId>& ids, bool withTransforms, std::vector<Record>& records);

  // Distinct interfering objects of the first and of the second set.
  std::pair<int, int> countInterferingObjects() const;
  bool addInterferenceObjects(OdArray<OdDbObjectId>& ids);
  // 0; 2 when no objects were added.
  int eraseInterferenceObjects();
  // 0; 3 without pairs; 2 when the objects are not in the drawing.
  int stepPair(int step, bool zoom);
  void clearHighlight();
  void eraseTemporaryCopies();
  // Fits the current view to the objects' extents.
  static void zoomToObjects(const OdArray<OdDbObjectId>& ids);

  const std::vector<Pair>& pairs() const { return m_pairs; }
  const OdArray<OdDbObjectId>& temporaryCopies() const { return m_temporaryCopies; }
  int current() const { return m_current; }
  bool objectsAdded() const { return m_objectsAdded; }

  bool highlightPairs = false;
  int comparedFirst = 0;
  int comparedSecond = 0;

 private:
  int makeCheckList(const OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& checkList,
                    OdArray<OdDbObjectId>& copies);
  int testPairs(const std::vector<std::pair<OdDbObjectId, OdDbObjectId>>& candidates);
  void highlightPair(const Pair& pair);
  void restoreHeld(OdDbEntityPtr& held, OdDb::Visibility visibility);

  std::vector<Pair> m_pairs;
  OdArray<OdDbObjectId> m_temporaryCopies;
  OdDbEntity* m_highlightedObject = nullptr;  // held by its pair
  OdDbEntityPtr m_heldFirst;
  OdDbEntityPtr m_heldSecond;
  OdDb::Visibility m_savedVisibilityFirst = OdDb::kVisible;
  OdDb::Visibility m_savedVisibilitySecond = OdDb::kVisible;
  int m_current = -1;
  bool m_objectsAdded = false;
  // Said once that a nested object could not be placed where it is drawn.
  bool m_unplacedReported = false;
};

#pragma GCC visibility pop
