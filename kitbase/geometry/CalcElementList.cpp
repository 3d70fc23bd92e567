/*
 * Links and unlinks nodes between two fixed end nodes, so insertions and removals have no null
 * neighbour to test for, and callers may read the type of either end.
 */
#include "CalcElementList.h"

CKvElementNum* CalcNode::value() const
{
  return element->type() == CKvElement::kValue ? static_cast<CKvElementNum*>(element) : nullptr;
}

CalcElementList::CalcElementList() : m_head(new CalcNode), m_tail(new CalcNode)
{
  m_head->element = new CKvElement;
  m_tail->element = new CKvElement;
  m_head->next = m_tail;
  m_tail->previous = m_head;
}

CalcElementList::~CalcElementList()
{
  for (CalcNode* node = m_head; node;) {
    CalcNode* next = node->next;
    delete node->element;
    delete node;
    node = next;
  }
}

CalcNode* CalcElementList::insertAfter(CalcNode* node, CKvElement* element)
{
  CalcNode* inserted = new CalcNode{node, element, node->next};
  node->next->previous = inserted;
  node->next = inserted;
  return inserted;
}

void CalcElementList::removeAfter(CalcNode* node, CalcNode* last)
{
  // `last` must be `node` itself, which removes nothing, or a later node before the tail.
  CalcNode* after = last->next;
  for (CalcNode* removed = node->next; removed != after;) {
    CalcNode* next = removed->next;
    delete removed->element;
    delete removed;
    removed = next;
  }
  node->next = after;
  after->previous = node;
}

CalcNode* CalcElementList::replace(CalcNode* first, CalcNode* last, CKvElement* element)
{
  // Taken first, because removeAfter frees `first`; the new element must not belong to a node in
  // the range.
  CalcNode* before = first->previous;
  removeAfter(before, last);
  return insertAfter(before, element);
}
