#include "CalcReader.h"

#include "CalcTexts.h"
#include "CalcTokens.h"
#include "CalcUnits.h"
#include "CalcVariables.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/LispSymbols.h>
#include <host/NumberText.h>
#include <host/SysVars.h>
#include <host/UnitConversion.h>

#include <climits>
#include <drawing/GeAngle.h>

namespace {

constexpr int kDegreesMinutesSeconds = 1;

bool isAsciiLetter(wchar_t c)
{
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool isAsciiDigit(wchar_t c)
{
  return c >= L'0' && c <= L'9';
}

bool isOperatorToken(int type)
{
  switch (type) {
    case CKvElement::kPlus:
    case CKvElement::kMinus:
    case CKvElement::kDivide:
    case CKvElement::kPower:
    case CKvElement::kCross:
    case CKvElement::kTimes:
      return true;
    default:
      return false;
  }
}

// A typed angle as degrees from the drawing's base angle in its direction.
bool readAngleDegrees(const CString& token, double& degrees)
{
  double angle = 0.0;
  if (kvdbRawAngToF(token, kDegreesMinutesSeconds, &angle) != RTNORM)
    return false;
  double base = 0.0;
  short direction = 0;
  if (jwutads::getVar(L"ANGBASE", base, true) != RTNORM)
    base = 0.0;
  if (jwutads::getVar(L"ANGDIR", direction, true) != RTNORM)
    direction = 0;
  degrees = (direction == 1 ? base - angle : angle - base) * 180.0 / kPi;
  return true;
}

bool isLispNumberOrPoint(const resbuf* value)
{
  if (!value)
    return false;
  switch (value->restype) {
    case RTREAL:
    case RTSHORT:
    case RT3DPOINT:
    case RTLONG:
      return true;
    default:
      return false;
  }
}

bool isSystemVariable(const CString& name)
{
  resbuf value{};
  if (kvedGetVar(name, &value) != RTNORM)
    return false;
  if (value.restype == RTSTR)
    odutDelString(value.resval.rstring);
  return true;
}

bool isUnitName(const CString& name)
{
  double converted = 0.0;
  return isAsciiLetter(name[0]) && kvutCvUnit(0.0, name, name, &converted) == RTNORM;
}

}  // namespace

bool CalcReader::read(const CString& expression, CalcElementList& list)
{
  std::vector<CString> tokens = splitCalcTokens(expression);
  joinCalcNumberTokens(tokens);

  CalcNode* last = list.head();
  for (const CString& token : tokens) {
    const int position = calcDelimiterPosition(token);
    if (position >= 0 && position <= CKvElement::kRelativePrefix) {
      last = list.insertAfter(last, makeDelimiter(token, position, last));
      continue;
    }
    if (!readOperand(token, list, last))
      return false;
  }
  if (endsExpression(last))
    return false;
  supplyMissingArgumentLists(list);
  return true;
}

CKvElement* CalcReader::makeDelimiter(const CString& token, int position, const CalcNode* before) const
{
  const int beforeType = before->type();
  if (position == CKvElement::kTimes) {
    const bool worldPrefix =
        beforeType == CKvElement::kOpenBracket || beforeType == CKvElement::kRelativePrefix;
    return new CKvElement(token, worldPrefix ? CKvElement::kWorldPrefix : CKvElement::kTimes);
  }
  if (position == CKvElement::kRelativePrefix) {
    const bool relativePrefix = beforeType == CKvElement::kOpenBracket;
    return new CKvElement(token, relativePrefix ? CKvElement::kRelativePrefix : CKvElement::kLastPoint);
  }
  return new CKvElement(token, position);
}

bool CalcReader::readOperand(const CString& token, CalcElementList& list, CalcNode*& last)
{
  const int invalid = token.FindOneOf(kCalcInvalidCharacters);
  if (invalid >= 0) {
    m_error = calcText(kCalcInvalidCharacterText, CString(token[invalid]));
    return false;
  }

  if (token.CompareNoCase(L"PI") == 0) {
    last = list.insertAfter(last, new CKvElementNum(kPi));
    last->element->setMark(token);
    return true;
  }

  double number = 0.0;
  if (readNumber(token, number)) {
    last = list.insertAfter(last, new CKvElementNum(number));
    last->element->setMark(token);
    const bool integerLiteral = token.Find(L'.') < 0 && token.Find(L'E') < 0;
    if (integerLiteral && (number > INT_MAX || number < INT_MIN)) {
      m_error = calcText(kCalcIntegerRangeText, INT_MAX, INT_MIN);
      return false;
    }
    return true;
  }
  if (token.Find(L'.') >= 0) {
    m_error = calcText(kCalcBadRealText);
    return false;
  }

  CKvElement* element = nullptr;
  const auto function = m_functions.find(token);
  if (function != m_functions.end()) {
    element = new CKvElementFunc(function->second);
  } else if (token.Find(L'$') >= 0) {
    element = readVariable(token);
    if (!element) {
      m_error = calcText(kCalcUndefinedVariableText);
      return false;
    }
  } else {
    resbuf* lispValue = nullptr;
    if (kvedGetSym(token, &lispValue) == RTNORM && isLispNumberOrPoint(lispValue)) {
      element = new CKvElementNum(lispValue);
    } else {
      odutRelRb(lispValue);
      // A system variable or unit name stands for itself: the caller is told
      // that it has no value.
      if (isSystemVariable(token) || isUnitName(token)) {
        element = new CKvElementNum(token);
      } else {
        m_error = isAsciiDigit(token[0]) ? calcText(kCalcSyntaxErrorText) : calcText(kCalcLispNoValueText, token);
        return false;
      }
    }
  }
  element->setMark(token);
  last = list.insertAfter(last, element);
  return true;
}

bool CalcReader::readNumber(const CString& token, double& value)
{
  if (kvdbDisToF(token, kDecimalUnits, &value) == RTNORM)
    return true;
  if (kvdbDisToF(token, kEngineeringUnits, &value) == RTNORM) {
    m_outputUnitMode = kEngineeringUnits;
    return true;
  }
  return readAngleDegrees(token, value);
}

CKvElementNum* CalcReader::readVariable(const CString& token)
{
  if (token[0] != L'$')
    return nullptr;
  const auto found = m_variables.find(token);
  if (found == m_variables.end())
    return nullptr;
  return new CKvElementNum(copyCalcVariableValue(found->second));
}

bool CalcReader::endsExpression(const CalcNode* last)
{
  switch (last->type()) {
    case CKvElement::kOpenParen:
    case CKvElement::kOpenBracket:
    case CKvElement::kRelativePrefix:
    case CKvElement::kWorldPrefix:
      break;
    default:
      if (!isOperatorToken(last->type()))
        return false;
  }
  m_error = calcText(kCalcUnexpectedEndText);
  return true;
}

void CalcReader::supplyMissingArgumentLists(CalcElementList& list) const
{
  for (CalcNode* node = list.head()->next; node; node = node->next) {
    CalcNode* previous = node->previous;
    if (previous->type() != CKvElement::kFunction || node->type() == CKvElement::kOpenParen)
      continue;
    CalcNode* open = list.insertAfter(previous, new CKvElement(L"(", CKvElement::kOpenParen));
    list.insertAfter(open, new CKvElement(L")", CKvElement::kCloseParen));
  }
}
