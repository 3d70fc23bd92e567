#pragma once
// The defining-object and surface options of the commands that build solids
// and surfaces from profiles: DELOBJ, SURFACEASSOCIATIVITY and
// SURFACEMODELINGMODE as they were when the command started, and the
// decisions taken from them once the new objects exist.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

// The key of the last answer to the deletion question (mode 1, short).
extern const wchar_t* const kDeleteOptionKey;

struct SurfaceCreateSettings {
  bool m_hasPrimary = false;    // defining objects of the first group (profiles)
  bool m_hasSecondary = false;  // of the second group (surface-mode profiles, paths)
  bool m_noPrompt = false;      // never ask: a negative DELOBJ counts as positive
  short m_delObj = 0;
  short m_surfaceAssociativity = 0;
  short m_surfaceModelingMode = 0;

  // Stores the group flags and reads the variables, stopping at the first
  // read that fails; that read's status, else 5100.
  int readSystemVariables(bool hasPrimary, bool hasSecondary, bool readAssociativity);
  void setNoPrompt(bool noPrompt) { m_noPrompt = noPrompt; }
  // Hands the curves among ids to the host's draw-order inheritance while
  // the new surfaces stay associated with them.
  void inheritDrawOrder(const OdArray<OdDbObjectId>& ids) const;
  // Which defining objects are erased; asks the user at most once. 5100,
  // or -5002 when the question was cancelled.
  int decideDeletion(bool& deletePrimary, bool& deleteSecondary, bool& deleteOthers);
  // Replaces a procedural surface by its NURBS surfaces while
  // SURFACEMODELINGMODE is 1: all of them posted and the source erased, or
  // nothing changed.
  bool convertToNurbs(OdDbObjectId surfaceId, OdArray<OdDbObjectId>& newIds) const;

 private:
  int decideGroup(bool primary, bool& answer, bool& asked);
};

// Asks whether the defining objects are deleted, offering the last answer
// as default. 5100 (a failed prompt answers No), or -5002 when cancelled.
int askDeleteDefiningObjects(bool& answer);
