#pragma once
// The selection filter a command hangs on the host's selection while it
// asks for objects (RxCommand::startSSGetFilterReactor). Each time the host
// is about to add picked objects it:
// - keeps out the objects the command refuses (RxCommand::isSSGetFilterObject)
//   and the filter's own temporary copies;
// - turns a pick that went into a block reference (a nested pick) into a
//   temporary copy of the nested entity, transformed into place and posted
//   to the current space, which takes the reference's place in the
//   selection (an attribute becomes a text); a second pick of the same
//   nested entity only takes the reference out again;
// - tells the command the outcome (notifyFilterResult), and passes on picks
//   that found nothing (notifyWhenAddFailed).
// The copies live as long as the filter: deleting it erases them.
#include <spacekit/SpacekitApi.h>

#include <host/SSGetFilter.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdAlloc.h>
#include <drawing/OdArray.h>

#include <map>

class RxCommand;

class SPACEKIT_API CCommandSSGetFilterReactor : public KvEdSSGetFilter {
 public:
  explicit CCommandSSGetFilterReactor(RxCommand* command);
  // Erases every temporary copy that still opens.
  ~CCommandSSGetFilterReactor() override;
  CCommandSSGetFilterReactor(const CCommandSSGetFilterReactor&) = delete;
  CCommandSSGetFilterReactor& operator=(const CCommandSSGetFilterReactor&) = delete;

  // On the drawing library's heap, as everything the plug-ins allocate.
  static void* operator new(size_t size);
  static void operator delete(void* block);

  void ssgetAddFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                      const OdDbObjectIdArray& subSelectionSet) override;
  void ssgetAddFailed(int flags, int selectionMode, KvEdSelectionSetService& service,
                      const OdDbObjectIdArray& selectionSet, resbuf* points) override;

  // The copies posted so far, oldest first.
  const OdArray<OdDbObjectId>& temporaryCopies() const { return m_copies; }

 private:
  // Copies the nested entity of the pick at `index`; true when the pick went
  // into a block reference and the reference must leave the selection.
  bool replaceNestedPick(KvEdSelectionSetService& service, int index, const OdDbObjectId& blockRef);
  bool isTemporaryCopy(const OdDbObjectId& id) const;

  OdArray<OdDbObjectId> m_copies;
  std::map<OdDbObjectId, OdArray<OdDbObjectId>> m_copiedNested;  // block reference -> nested entities
  RxCommand* m_command;                                           // not owned
};
