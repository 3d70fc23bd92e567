/*
 * Works on the node list in place. evaluateSegment hands each outermost bracket pair to
 * evaluateGroup or evaluatePoint, which call it again for what stands between their separators, so
 * inner brackets are reduced before outer ones. With the brackets gone it puts in the last point,
 * folds signs into their operands and applies operators until one node is left. The nodes given as
 * bounds stay in the list, so callers can keep using them. A failure stores its text in m_error
 * and stops the evaluation, leaving the list partly reduced.
 */
#include "CalcEvaluator.h"

#include "CalcOperators.h"
#include "CalcPoints.h"
#include "CalcTexts.h"

#include <vector>

namespace {

// Brackets nest this deep at most: each level is evaluated a call deeper.
constexpr int kDeepestNesting = 100;

bool isOpening(int type)
{
  return type == CKvElement::kOpenParen || type == CKvElement::kOpenBracket;
}

bool isClosing(int type)
{
  return type == CKvElement::kCloseParen || type == CKvElement::kCloseBracket;
}

bool isOperator(int type)
{
  return calcOperatorPriority(type) >= 0;
}

bool isRealOrPoint(const CalcNode* node)
{
  const CKvElementNum* value = node->value();
  return value && (value->isDouble() || value->isPoint());
}

}  // namespace

// Gives false so that the bool methods can fail in one statement; the methods returning nodes call
// it and then return null.
bool CalcEvaluator::fail(const CString& error)
{
  m_error = error;
  return false;
}

bool CalcEvaluator::evaluateSegment(CalcNode* before, CalcNode* after)
{
  // Only the outermost bracket pairs are evaluated here; their contents
  // take care of the pairs inside.
  std::vector<CalcNode*> open;
  for (CalcNode* node = before->next; node != after; node = node->next) {
    const int type = node->type();
    if (isOpening(type)) {
      open.push_back(node);
      // An outermost pair closes after all the pairs inside it were counted here, so the limit is
      // enforced before the recursion into that pair starts.
      if (open.size() > kDeepestNesting)
        return fail(calcText(kCalcNestingText, kDeepestNesting));
      continue;
    }
    if (!isClosing(type))
      continue;
    // Kinds must match at inner depths too: "(1]" is a syntax error, as is a closing bracket with
    // nothing open.
    const int expectedOpening = type == CKvElement::kCloseParen ? CKvElement::kOpenParen : CKvElement::kOpenBracket;
    if (open.empty() || open.back()->type() != expectedOpening)
      return fail(calcText(kCalcSyntaxErrorText));
    if (open.size() == 1) {
      CalcNode* opening = open.back();
      // The pair's nodes are freed, so the walk goes on from the node that took their place. For a
      // function call that node replaces the name as well.
      node = type == CKvElement::kCloseParen ? evaluateGroup(opening->previous, node->next)
                                             : evaluatePoint(opening->previous, node->next);
      if (!node)
        return false;
    }
    open.pop_back();
  }
  if (!open.empty())
    return fail(open.back()->type() == CKvElement::kOpenParen ? calcText(kCalcMissingParenText, L")")
                                                              : calcText(kCalcMissingBracketText, L"]"));

  // The order matters: a sign can only be folded into a last point that is already a value, and a
  // leading minus left to reduceOperators would fail for want of a left operand.
  if (!replaceLastPoints(before, after))
    return false;
  applySigns(before, after);
  return reduceOperators(before, after);
}

CalcNode* CalcEvaluator::evaluateGroup(CalcNode* before, CalcNode* after)
{
  CalcNode* opening = before->next;
  CalcNode* closing = after->previous;

  // The arguments between commas at the group's own depth.
  CalcNode* separator = opening;
  int depth = 0;
  for (CalcNode* node = opening->next; node != after; node = node->next) {
    const int type = node->type();
    if (node != closing && isOpening(type)) {
      ++depth;
    } else if (node != closing && isClosing(type)) {
      --depth;
    } else if (depth == 0 && (type == CKvElement::kComma || node == closing)) {
      // Nothing between two separators is an error, as in "(1,,2)" or "(1,)"; only "()" goes on,
      // with no arguments.
      if (separator->next == node) {
        if (node == closing && separator == opening)
          break;  // an empty group
        fail(calcText(kCalcSyntaxErrorText));
        return nullptr;
      }
      if (!evaluateSegment(separator, node))
        return nullptr;
      separator = node;
    }
  }

  std::vector<CKvElementNum*> arguments;
  for (CalcNode* node = opening->next; node != closing; node = node->next) {
    if (CKvElementNum* value = node->value())
      arguments.push_back(value);
    else if (node->type() != CKvElement::kComma) {
      fail(calcText(kCalcSyntaxErrorText));
      return nullptr;
    }
  }

  if (before->type() == CKvElement::kFunction) {
    const struFuncInfo* function = static_cast<CKvElementFunc*>(before->element)->function();
    CKvElement* result = nullptr;
    CString error;
    // Success takes both status 0 and a result. A result that comes with another status is deleted
    // here, since the list has not taken it over.
    const int status = function->callback ? function->callback(arguments, result, error) : -1;
    if (status != 0 || !result) {
      delete result;
      fail(error);
      return nullptr;
    }
    return m_list.replace(before, closing, result);
  }

  // Without a function name the group must hold one value, so "()" and "(1,2)", which a call may
  // have, are refused here.
  if (arguments.size() != 1 || opening->next->next != closing) {
    fail(calcText(kCalcSyntaxErrorText));
    return nullptr;
  }
  CalcNode* value = opening->next;
  // Only the brackets are removed; the value keeps its node and element.
  m_list.removeAfter(before, opening);
  m_list.removeAfter(value, closing);
  return value;
}

CalcNode* CalcEvaluator::evaluatePoint(CalcNode* before, CalcNode* after)
{
  CalcNode* opening = before->next;
  CalcNode* closing = after->previous;

  // Components end at "<", "," and the closing bracket; an empty one is 0.
  CString prefix;
  CalcNode* start = opening;
  int depth = 0;
  for (CalcNode* node = opening->next; node != after; node = node->next) {
    const int type = node->type();
    if (node != closing && isOpening(type)) {
      ++depth;
      continue;
    }
    if (node != closing && isClosing(type)) {
      --depth;
      continue;
    }
    if (depth != 0)
      continue;
    // A prefix moves the start of the component past itself, so that it is not evaluated as part
    // of the number.
    if (type == CKvElement::kRelativePrefix || type == CKvElement::kWorldPrefix) {
      prefix += type == CKvElement::kRelativePrefix ? L'A' : L'W';
      start = node;
    } else if (type == CKvElement::kAngle || type == CKvElement::kComma || node == closing) {
      // The zero becomes a real node, so the pass below sees a full component: "[5,,7]" gives the
      // pattern NCNCN with 5, 0 and 7, and "[2<45]" gives NLN with 2 and 45.
      if (start->next == node)
        m_list.insertAfter(start, new CKvElementNum(0.0));
      else if (!evaluateSegment(start, node))
        return nullptr;
      start = node;
    }
  }

  CString pattern;
  std::vector<double> reals;
  for (CalcNode* node = opening->next; node != closing; node = node->next) {
    const int type = node->type();
    if (type == CKvElement::kAngle) {
      pattern += L'L';
    } else if (type == CKvElement::kComma) {
      pattern += L'C';
    } else if (const CKvElementNum* value = node->value()) {
      // A component may be an expression, but it must come out as a real: in "[[1,2],3]" the first
      // one is a point and is refused.
      if (!value->isDouble()) {
        fail(calcText(kCalcComponentNotRealText));
        return nullptr;
      }
      pattern += L'N';
      reals.push_back(value->getD());
    } else if (type != CKvElement::kRelativePrefix && type != CKvElement::kWorldPrefix) {
      fail(calcText(kCalcSyntaxErrorText));
      return nullptr;
    }
  }

  OdGePoint3d point;
  CString error;
  if (!calcPointFromPattern(pattern, reals, point, error)) {
    fail(error);
    return nullptr;
  }
  return m_list.replace(opening, closing, new CKvElementNum(applyCalcPointPrefix(prefix, point)));
}

bool CalcEvaluator::replaceLastPoints(CalcNode* before, CalcNode* after)
{
  for (CalcNode* node = before->next; node != after; node = node->next) {
    const int type = node->type();
    // Separators inside brackets were used up with their pair, so one found here stands where no
    // list is allowed, as in a bare "1,2".
    if (type == CKvElement::kAngle || type == CKvElement::kComma)
      return fail(calcText(kCalcSyntaxErrorText));
    if (type == CKvElement::kLastPoint)
      node = m_list.replace(node, node, new CKvElementNum(calcLastPoint()));
  }
  return true;
}

void CalcEvaluator::applySigns(CalcNode* before, CalcNode* after)
{
  for (CalcNode* node = before->next; node != after; node = node->next) {
    const int type = node->type();
    if (type != CKvElement::kPlus && type != CKvElement::kMinus)
      continue;
    CalcNode* operand = node->next;
    // The sign stays in the list when no real or point follows it; reduceOperators then treats it
    // as an operator.
    if (operand == after || !isRealOrPoint(operand))
      continue;
    // A sign counts as one only at the start of the segment or after an operator: in "2*-3" the
    // minus is folded into the 3, in "2-3" it stays as subtraction.
    if (node->previous != before && !isOperator(node->previous->type()))
      continue;
    if (type == CKvElement::kMinus) {
      CKvElementNum* value = operand->value();
      resbuf* buffer = value->getValue();
      if (value->isDouble())
        buffer->resval.rreal = -buffer->resval.rreal;
      else
        for (double& coordinate : buffer->resval.rpoint)
          coordinate = -coordinate;
      value->setMark(L"-" + value->mark());
    }
    // The sign's node is freed here, so the walk resumes at the operand.
    m_list.removeAfter(node->previous, node);
    node = operand;
  }
}

bool CalcEvaluator::reduceOperators(CalcNode* before, CalcNode* after)
{
  for (;;) {
    if (before->next == after)
      return fail(calcText(kCalcSyntaxErrorText));
    // A single node ends the reduction whatever its type; evaluateGroup and evaluatePoint check
    // for themselves that it is a value.
    if (before->next->next == after)
      return true;

    CalcNode* chosen = nullptr;
    for (CalcNode* node = before->next; node != after; node = node->next) {
      if (!isOperator(node->type()))
        continue;
      // Every operator is checked on each pass, not just the one to be applied, so a misplaced one
      // fails before any further calculation.
      if (node->previous == before || node->next == after || !node->previous->value() || !node->next->value())
        return fail(calcText(kCalcSyntaxErrorText));
      // The strict comparison keeps the leftmost of equal priorities: "8-3-2" becomes 5-2 and then
      // 3, where taking the last one would give 7.
      if (!chosen || calcOperatorPriority(node->type()) > calcOperatorPriority(chosen->type()))
        chosen = node;
    }
    // Several nodes without an operator between them, such as two values side by side, cannot be
    // reduced.
    if (!chosen)
      return fail(calcText(kCalcSyntaxErrorText));

    CalcNode* left = chosen->previous;
    CalcNode* right = chosen->next;
    CKvElementNum* result = applyCalcOperator(chosen->type(), *left->value(), *right->value(), m_error);
    if (!result)
      return false;
    // Three nodes become one, so each pass shortens the segment by two and the loop ends. The
    // operands are freed here, after the result was computed from them.
    m_list.replace(left, right, result);
  }
}
