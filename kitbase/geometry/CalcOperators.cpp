#include "CalcOperators.h"

#include "CalcTexts.h"

#include <cmath>

namespace {

// A divisor this close to zero is taken as zero.
constexpr double kZeroDivisor = 1e-11;

OdGeVector3d calcVectorOf(const CKvElementNum& value)
{
  return value.getP().asVector();
}

OdGePoint3d calcPointOf(const OdGeVector3d& v)
{
  return OdGePoint3d(v.x, v.y, v.z);
}

CKvElementNum* fail(CString& error, const CString& text)
{
  error = text;
  return nullptr;
}

CKvElementNum* add(const CKvElementNum& left, const CKvElementNum& right, double sign, CString& error)
{
  if (left.isDouble() && right.isDouble())
    return new CKvElementNum(left.getD() + sign * right.getD());
  if (left.isPoint() && right.isPoint()) {
    const OdGeVector3d r = calcVectorOf(right);
    return new CKvElementNum(left.getP() + OdGeVector3d(sign * r.x, sign * r.y, sign * r.z));
  }
  return fail(error, calcText(kCalcTypeMismatchText));
}

CKvElementNum* multiply(const CKvElementNum& left, const CKvElementNum& right, CString& error)
{
  if (left.isDouble() && right.isDouble()) {
    const double product = left.getD() * right.getD();
    if (!std::isfinite(product))
      return fail(error, calcText(kCalcOverflowText));
    return new CKvElementNum(product);
  }
  if (left.isPoint() && right.isPoint())
    return new CKvElementNum(calcVectorOf(left).dotProduct(calcVectorOf(right)));
  if (left.isDouble() && right.isPoint())
    return new CKvElementNum(calcPointOf(calcVectorOf(right) * left.getD()));
  if (left.isPoint() && right.isDouble())
    return new CKvElementNum(calcPointOf(calcVectorOf(left) * right.getD()));
  return fail(error, calcText(kCalcSyntaxErrorText));
}

CKvElementNum* divide(const CKvElementNum& left, const CKvElementNum& right, CString& error)
{
  if (right.isDouble() && std::fabs(right.getD()) <= kZeroDivisor)
    return fail(error, calcText(kCalcDivideByZeroText));
  if (left.isDouble() && right.isDouble())
    return new CKvElementNum(left.getD() / right.getD());
  if (left.isPoint() && right.isDouble())
    return new CKvElementNum(calcPointOf(calcVectorOf(left) / right.getD()));
  return fail(error, calcText(kCalcDivideOperandsText));
}

CKvElementNum* power(const CKvElementNum& left, const CKvElementNum& right, CString& error)
{
  if (!left.isDouble() || !right.isDouble())
    return fail(error, calcText(kCalcPowerOperandsText));
  const double result = std::pow(left.getD(), right.getD());
  if (!std::isfinite(result))
    return fail(error, calcText(kCalcOverflowText));
  return new CKvElementNum(result);
}

CKvElementNum* cross(const CKvElementNum& left, const CKvElementNum& right, CString& error)
{
  if (!left.isPoint() || !right.isPoint())
    return fail(error, calcText(kCalcCrossOperandsText));
  return new CKvElementNum(calcPointOf(calcVectorOf(left).crossProduct(calcVectorOf(right))));
}

}  // namespace

int calcOperatorPriority(int type)
{
  switch (type) {
    case CKvElement::kPower:
      return 2;
    case CKvElement::kTimes:
    case CKvElement::kDivide:
    case CKvElement::kCross:
      return 1;
    case CKvElement::kPlus:
    case CKvElement::kMinus:
      return 0;
    default:
      return -1;
  }
}

CKvElementNum* applyCalcOperator(int type, const CKvElementNum& left, const CKvElementNum& right,
                                 CString& error)
{
  switch (type) {
    case CKvElement::kPlus:
      return add(left, right, 1.0, error);
    case CKvElement::kMinus:
      return add(left, right, -1.0, error);
    case CKvElement::kTimes:
      return multiply(left, right, error);
    case CKvElement::kDivide:
      return divide(left, right, error);
    case CKvElement::kPower:
      return power(left, right, error);
    case CKvElement::kCross:
      return cross(left, right, error);
    default:
      return fail(error, calcText(kCalcSyntaxErrorText));
  }
}
