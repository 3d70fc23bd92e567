#pragma once
// Reducing a read expression to one value: bracketed groups and function
// calls, points in bracket notation, signs, then the operators by
// priority, each grouping to the left.
#include "CalcElementList.h"

#include <mfc/CString.h>

class CalcEvaluator {
 public:
  CalcEvaluator(CalcElementList& list, CString& error) : m_list(list), m_error(error) {}

  // Replaces the nodes strictly between `before` and `after` by one
  // element; false with the error text set.
  bool evaluateSegment(CalcNode* before, CalcNode* after);

 private:
  // Each takes the nodes around the brackets and gives the node of the
  // value that took their place, or null on failure.
  CalcNode* evaluateGroup(CalcNode* before, CalcNode* after);
  CalcNode* evaluatePoint(CalcNode* before, CalcNode* after);

  bool replaceLastPoints(CalcNode* before, CalcNode* after);
  void applySigns(CalcNode* before, CalcNode* after);
  bool reduceOperators(CalcNode* before, CalcNode* after);

  bool fail(const CString& error);

  CalcElementList& m_list;
  CString& m_error;
};
