/*
 * Keeps elements in heap nodes linked both ways, with a pointer to each end and a count, and hands
 * out node addresses as POSITION values. Insertion makes a node that already points at its
 * neighbours and passes it to link; removal goes through unlink, which also deletes the node. The
 * end pointers and the count change only in those two. A position stays valid until its own node
 * is removed, and must be used only with the list it came from.
 */
#pragma once
// MFC's CList: a doubly linked list walked by POSITION. A null position or
// an empty list where an element is needed throws CInvalidArgException.
#include <mfc/CollectionHelpers.h>
#include <mfc/Exceptions.h>
#include <mfc/Object.h>
#include <win32/Types.h>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  CList() = default;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // The reference points into the node, so it lasts only until that element is removed.
  TYPE& GetHead() { return nonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return nonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return nonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return nonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* node = nonEmpty(m_pNodeHead);
    // The value is copied out first, because unlink deletes the node that holds it.
    TYPE value(node->data);
    unlink(node);
    return value;
  }
  TYPE RemoveTail() {
    CNode* node = nonEmpty(m_pNodeTail);
    TYPE value(node->data);
    unlink(node);
    return value;
  }

  // On an empty list the head position is null; InsertBefore then finds no neighbours and the new
  // node becomes both ends.
  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(position(m_pNodeHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(position(m_pNodeTail), newElement); }
  void AddHead(CList* pNewList) {
    // A list of two or more elements added to itself would never finish: the walk would keep
    // meeting the nodes it had just added.
    ENSURE(pNewList && pNewList != this);
    // Walk backwards so the elements keep their order in front of ours.
    for (POSITION pos = pNewList->GetTailPosition(); pos;) AddHead(pNewList->GetPrev(pos));
  }
  void AddTail(CList* pNewList) {
    ENSURE(pNewList && pNewList != this);
    for (POSITION pos = pNewList->GetHeadPosition(); pos;) AddTail(pNewList->GetNext(pos));
  }

  void RemoveAll() {
    while (m_pNodeHead) unlink(m_pNodeHead);
  }

  POSITION GetHeadPosition() const { return position(m_pNodeHead); }
  POSITION GetTailPosition() const { return position(m_pNodeTail); }

  // Returns the element at rPosition and moves rPosition on (null after the last).
  TYPE& GetNext(POSITION& rPosition) {
    CNode* node = at(rPosition);
    // The position moves on before the element is returned, so a loop may remove that element and
    // still continue.
    rPosition = position(node->pNext);
    return node->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* node = at(rPosition);
    rPosition = position(node->pNext);
    return node->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* node = at(rPosition);
    rPosition = position(node->pPrev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* node = at(rPosition);
    rPosition = position(node->pPrev);
    return node->data;
  }

  TYPE& GetAt(POSITION position) { return at(position)->data; }
  const TYPE& GetAt(POSITION position) const { return at(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { at(pos)->data = newElement; }
  void RemoveAt(POSITION position) { unlink(at(position)); }

  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION pos, ARG_TYPE newElement) {
    // With the list a, b a null position gives next = a, so the new node goes in front of a.
    CNode* next = pos ? at(pos) : m_pNodeHead;
    // The element is copied before any link or the count changes, so a copy that throws leaves the
    // list as it was.
    CNode* node = new CNode{next ? next->pPrev : nullptr, next, TYPE(newElement)};
    link(node);
    return position(node);
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE newElement) {
    CNode* prev = pos ? at(pos) : m_pNodeTail;
    CNode* node = new CNode{prev, prev ? prev->pNext : nullptr, TYPE(newElement)};
    link(node);
    return position(node);
  }

  // The first match after startAfter (from the head when null), or null.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    // The search begins after startAfter, so passing the last result back finds the next duplicate
    // instead of the same node again.
    for (CNode* node = startAfter ? at(startAfter)->pNext : m_pNodeHead; node; node = node->pNext) {
      if (CompareElements(&node->data, &searchValue)) return position(node);
    }
    return nullptr;
  }
  // Null for an index outside the list.
  POSITION FindIndex(INT_PTR nIndex) const {
    // With three elements, index 2 follows two links from the head and index 3 gives null.
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0) node = node->pNext;
    return position(node);
  }

 private:
  // The insert methods fill this by brace initialisation, so the order of the members matters.
  struct CNode {
    CNode* pPrev;
    CNode* pNext;
    TYPE data;
  };

  static POSITION position(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* at(POSITION pos) {
    ENSURE(pos);
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* nonEmpty(CNode* end) {
    ENSURE(end);
    return end;
  }

  // Expects pPrev and pNext to be set. Where a neighbour is null the node is at that end, so the
  // list's own head or tail pointer is set instead.
  void link(CNode* node) {
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node;
    ++m_nCount;
  }
  // The neighbours are joined around the node before it is deleted; every position and reference
  // to it is invalid afterwards.
  void unlink(CNode* node) {
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    --m_nCount;
    delete node;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};
