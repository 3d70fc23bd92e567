/*
 * Implements the value and function elements of an expression. Each value constructor wraps its
 * input in a result buffer that the element owns until its destructor releases it, and sets the
 * mark, the value's text form. The type tests read the buffer's restype, and the getters rely on
 * them, so asking for the wrong kind yields a neutral default.
 */
#include <kitbase/geometry/KvCalcElement.h>

#include "CalcUnits.h"

#include <host/NumberText.h>

namespace {

constexpr int kDrawingPrecision = -1;

// Empty when the host cannot write the number (a value that is not finite).
CString formatNumber(double value)
{
  wchar_t text[256] = L"";
  kvdbRToS(value, kDecimalUnits, kDrawingPrecision, text);
  return CString(text);
}

CString formatPoint(const double coordinates[3])
{
  CString text;
  text.Format(L"%s,%s,%s", formatNumber(coordinates[0]), formatNumber(coordinates[1]),
              formatNumber(coordinates[2]));
  return text;
}

}  // namespace

CString CKvElementNum::formatBuffer(const resbuf* value)
{
  if (!value)
    return CString();
  switch (value->restype) {
    case RTREAL:
      return formatNumber(value->resval.rreal);
    case RT3DPOINT:
      return formatPoint(value->resval.rpoint);
    case RTSTR:
      return CString(value->resval.rstring ? value->resval.rstring : L"");
    default:
      return CString();
  }
}

// The base starts with an empty mark because the buffer is filled only in the body. If allocation
// fails, the element becomes kEmpty instead of throwing.
CKvElementNum::CKvElementNum(double value) : CKvElement(CString(), kValue), m_value(odutNewRb(RTREAL))
{
  if (!m_value) {
    m_type = kEmpty;
    return;
  }
  m_value->resval.rreal = value;
  m_mark = formatBuffer(m_value);
}

CKvElementNum::CKvElementNum(resbuf* value)
    : CKvElement(formatBuffer(value), value ? kValue : kEmpty), m_value(value)
{
}

CKvElementNum::CKvElementNum(const CString& text) : CKvElement(text, kValue), m_value(odutNewRb(RTSTR))
{
  if (!m_value) {
    m_type = kEmpty;
    return;
  }
  // The buffer gets its own copy of the string, independent of the caller's text.
  m_value->resval.rstring = odutNewString(text.GetString());
}

CKvElementNum::CKvElementNum(const OdGePoint3d& point)
    : CKvElement(CString(), kValue), m_value(odutNewRb(RT3DPOINT))
{
  if (!m_value) {
    m_type = kEmpty;
    return;
  }
  m_value->resval.rpoint[0] = point.x;
  m_value->resval.rpoint[1] = point.y;
  m_value->resval.rpoint[2] = point.z;
  m_mark = formatBuffer(m_value);
}

// Ends the life of pointers obtained through getValue.
CKvElementNum::~CKvElementNum()
{
  odutRelRb(m_value);
}

double CKvElementNum::getD() const
{
  // 0.0 is also a legitimate value, so callers need isDouble to tell the cases apart.
  return isDouble() ? m_value->resval.rreal : 0.0;
}

OdGePoint3d CKvElementNum::getP() const
{
  if (!isPoint())
    return OdGePoint3d();
  const double* p = m_value->resval.rpoint;
  return OdGePoint3d(p[0], p[1], p[2]);
}

CString CKvElementNum::getA() const
{
  return isString() && m_value->resval.rstring ? CString(m_value->resval.rstring) : CString();
}

bool CKvElementNum::isDouble() const
{
  return m_value && m_value->restype == RTREAL;
}

bool CKvElementNum::isPoint() const
{
  return m_value && m_value->restype == RT3DPOINT;
}

bool CKvElementNum::isString() const
{
  return m_value && m_value->restype == RTSTR;
}

// Keeps only a pointer, so the function record must outlive the element.
CKvElementFunc::CKvElementFunc(struFuncInfo* function)
    : CKvElement(function ? function->name : CString(), kFunction), m_function(function)
{
}
