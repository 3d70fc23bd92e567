#pragma once
// The elements an expression is read into: delimiters, function names and
// values. A value owns its result buffer.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>
#include <drawing/GePoint3d.h>
#include <drawing/ResBuf.h>

#include <vector>

class CKvElement;
class CKvElementNum;

// A calculator function: called with its argument values in order; sets
// `result` (a new element the engine takes over) and returns 0, or returns
// non-zero with `error` set.
using CalcFunction = int (*)(const std::vector<CKvElementNum*>& arguments, CKvElement*& result,
                             CString& error);

struct struFuncInfo {
  CString name;  // upper-cased
  CalcFunction callback = nullptr;
};

class KITBASE_API CKvElement {
 public:
  // Type codes 0 to 14 are the positions of the delimiters in "<()[],+-/^&*@= ".
  enum Type {
    kAngle = 0,
    kOpenParen = 1,
    kCloseParen = 2,
    kOpenBracket = 3,
    kCloseBracket = 4,
    kComma = 5,
    kPlus = 6,
    kMinus = 7,
    kDivide = 8,
    kPower = 9,
    kCross = 10,
    kTimes = 11,
    kRelativePrefix = 12,
    kEquals = 13,
    kSpace = 14,
    kWorldPrefix = 15,
    kFunction = 16,
    kValue = 17,
    kLastPoint = 18,
    kEmpty = 19,
  };

  CKvElement(const CString& mark = CString(), int type = kEmpty) : m_mark(mark), m_type(type) {}
  virtual ~CKvElement() = default;
  CKvElement(const CKvElement&) = delete;
  CKvElement& operator=(const CKvElement&) = delete;

  CString mark() const { return m_mark; }
  void setMark(const CString& mark) { m_mark = mark; }
  int type() const { return m_type; }

 protected:
  CString m_mark;
  int m_type;
};

class KITBASE_API CKvElementNum : public CKvElement {
 public:
  explicit CKvElementNum(double value);
  // Takes the buffer over; a null buffer gives an empty element (type 19).
  explicit CKvElementNum(resbuf* value);
  explicit CKvElementNum(const CString& text);
  explicit CKvElementNum(const OdGePoint3d& point);
  ~CKvElementNum() override;

  double getD() const;
  OdGePoint3d getP() const;
  CString getA() const;
  // Stays owned by the element.
  resbuf* getValue() const { return m_value; }
  bool isDouble() const;
  bool isPoint() const;
  bool isString() const;
  // Replaces the buffer pointer; the previous buffer is not released.
  void setValue(resbuf* value) { m_value = value; }

  // The text a value is marked with: reals and point coordinates in
  // decimal with the drawing's precision, a string as it stands, other
  // types empty.
  static CString formatBuffer(const resbuf* value);

 private:
  resbuf* m_value = nullptr;
};

class KITBASE_API CKvElementFunc : public CKvElement {
 public:
  explicit CKvElementFunc(struFuncInfo* function);
  struFuncInfo* function() const { return m_function; }

 private:
  struFuncInfo* m_function;  // owned by the engine's function table
};
