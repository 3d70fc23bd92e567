#pragma once
// The list an expression is read into and reduced in: nodes between a head
// and a tail whose elements are empty (type 19). The list owns its nodes
// and their elements.
#include <kitbase/geometry/KvCalcElement.h>

struct CalcNode {
  CalcNode* previous = nullptr;
  CKvElement* element = nullptr;
  CalcNode* next = nullptr;

  int type() const { return element->type(); }
  // The value element, or null when the node holds something else.
  CKvElementNum* value() const;
};

class CalcElementList {
 public:
  CalcElementList();
  ~CalcElementList();
  CalcElementList(const CalcElementList&) = delete;
  CalcElementList& operator=(const CalcElementList&) = delete;

  CalcNode* head() const { return m_head; }
  CalcNode* tail() const { return m_tail; }

  // Takes the element over; the new node.
  CalcNode* insertAfter(CalcNode* node, CKvElement* element);
  // Removes the nodes after `node` up to and including `last`, with their
  // elements.
  void removeAfter(CalcNode* node, CalcNode* last);
  // Puts the element in place of the nodes from `first` to `last`; its node.
  CalcNode* replace(CalcNode* first, CalcNode* last, CKvElement* element);

 private:
  CalcNode* m_head;
  CalcNode* m_tail;
};
