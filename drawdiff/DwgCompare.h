#pragma once
// drawdiff's interface with the host: the comparison object behind ICompare,
// made by GetDwgCompareJet and freed by FreeDwgCompareJet, and the three
// records exchanged with it. The records' layouts are part of the binary
// interface: options 96 bytes, colours 24, statistics 32 counters.
//
// The host hands the object an old drawing (A) and a new one (C), by path
// or as open databases, and asks it to compare: objects are matched by
// handle and class, compared by kind, their differences coloured in both
// drawings, both drawings saved in place, and the counters added up.
// Slot B is kept and handed back, nothing more.
//
// Ownership: a drawing that an open operation read belongs to the object
// until that slot is opened again; freeing the object deletes no drawing,
// so the caller takes the drawings out with the get operations and
// deletes them.
#include <drawing/OdResult.h>

#include <win32/Types.h>

#include <cstddef>
#include <cstdint>

class OdDbDatabase;

// What to compare: a non-zero word switches a comparison on.
struct DwgCompareOptions {
  int32_t unused0 = 0;
  int32_t unused4 = 0;
  // For real-valued properties; the comparisons use at least 1e-10.
  double tolerance = 0.0;
  int32_t unused16 = 0;
  // The entities of model space: collected, compared and coloured.
  int32_t entities = 0;
  // In a block comparison, the entities of a layout's block too.
  int32_t layoutContents = 0;
  // The layer table, and the layer of each pair of entities.
  int32_t layers = 0;
  // The text style table, and the text style of texts, multiline texts,
  // dimensions, leaders and dimension styles.
  int32_t textStyles = 0;
  // The linetype table, and the linetype of each pair of entities.
  int32_t linetypes = 0;
  int32_t dimensionStyles = 0;
  int32_t multilineStyles = 0;
  int32_t unused48 = 0;
  // The lineweight of each pair of entities.
  int32_t lineweights = 0;
  int32_t unused56 = 0;
  int32_t unused60 = 0;
  // The colour of each pair of entities.
  int32_t colors = 0;
  int32_t unused68 = 0;
  int32_t unused72 = 0;
  int32_t unused76 = 0;
  // Changes no result.
  int32_t noEffect80 = 0;
  int32_t unused84 = 0;
  // Blocks also by their entities, and block references by their blocks.
  int32_t blockContents = 0;
  // The geometric kinds by their recorded data instead of their geometry.
  int32_t recordedGeometry = 0;
};
static_assert(sizeof(DwgCompareOptions) == 96, "the options record is 96 bytes");
static_assert(offsetof(DwgCompareOptions, tolerance) == 8 && offsetof(DwgCompareOptions, entities) == 20 &&
                  offsetof(DwgCompareOptions, colors) == 64 && offsetof(DwgCompareOptions, blockContents) == 88 &&
                  offsetof(DwgCompareOptions, recordedGeometry) == 92,
              "the options' words lie where the host puts them");

// Red, green and blue, then a byte not read: a Windows COLORREF.
struct DwgCompareColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t unused = 0;
};

struct DwgCompareColors {
  DwgCompareColor unused;
  DwgCompareColor added;        // in drawing C
  DwgCompareColor deleted;      // in drawing A
  DwgCompareColor modifiedNew;  // the new object, in drawing C
  DwgCompareColor modifiedOld;  // the old object, in drawing A
  DwgCompareColor unchanged;    // in both drawings
};
static_assert(sizeof(DwgCompareColors) == 24, "the colours record is 24 bytes");

// The states a compared object ends in, in counter order after kAdded.
enum DwgCompareState : int32_t { kAdded = 1, kDeleted = 2, kModified = 3, kUnchanged = 4, kPending = 5 };

// Counter 4 × group + column: columns added, deleted, modified, unchanged;
// groups 0 entities of model space, 1 layers, 2 text styles, 3 linetypes,
// 4 dimension styles, 5 multiline styles, 6 none, 7 block definitions.
struct DwgCompareStatistics {
  int32_t counters[32] = {};

  static constexpr int index(int group, DwgCompareState state) { return 4 * group + (state - kAdded); }
};
static_assert(sizeof(DwgCompareStatistics) == 128, "the statistics record is 32 counters");

// The operations in the order of their virtual table; the interface has
// no destructor of its own: FreeDwgCompareJet frees the object.
class ICompare {
 public:
  virtual void OpenDwgA(const wchar_t* path) = 0;
  virtual void SetDatabaseA(OdDbDatabase* database) = 0;
  virtual OdResult GetFileNameA(const wchar_t*& name) = 0;
  virtual OdDbDatabase* GetDatabaseA() = 0;
  virtual void OpenDwgB(const wchar_t* path) = 0;
  virtual void SetDatabaseB(OdDbDatabase* database) = 0;
  virtual OdResult GetFileNameB(const wchar_t*& name) = 0;
  virtual OdDbDatabase* GetDatabaseB() = 0;
  virtual void OpenDwgC(const wchar_t* path) = 0;
  virtual void SetDatabaseC(OdDbDatabase* database) = 0;
  virtual OdResult GetFileNameC(const wchar_t*& name) = 0;
  virtual OdDbDatabase* GetDatabaseC() = 0;
  // 1 when both drawings were compared and saved; the last two arguments
  // are not read.
  virtual int32_t Compare(const DwgCompareOptions* options, const DwgCompareColors* colors, int32_t, int32_t) = 0;
  virtual void GetStatistics(DwgCompareStatistics* out) = 0;
};

// The exports, looked up by name in "drawdiff.dll".
extern "C" {
DECLSPEC_EXPORT ICompare* GetDwgCompareJet();
DECLSPEC_EXPORT void FreeDwgCompareJet(ICompare* object);
}
typedef ICompare* (*GetDwgCompareJetFunc)();
typedef void (*FreeDwgCompareJetFunc)(ICompare*);
