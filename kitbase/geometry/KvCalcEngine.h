#pragma once
// The command-line expression calculator: one line of text to a real or a
// 3D point. Reals, distances and angles in the drawing's unit formats, PI,
// points in square brackets ([x,y,z], [d<a], [d<a<b], [@...], [*...]), the
// last point @, LISP variables and the calculator's own $ variables, with
// + - * / ^ & (vector product) and parentheses; "name=expression" assigns.
//
// One engine per process, used on the host's UI thread.
#include <kitbase/geometry/KvCalcElement.h>
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>
#include <drawing/ResBuf.h>

#include <map>

class CalcElementList;

// Functions by upper-cased name; $ variables by upper-cased name, "$"
// included, each with its own buffer.
using CalcFunctionTable = std::map<CString, struFuncInfo*>;
using CalcVariableTable = std::map<CString, resbuf*>;

class KITBASE_API CKvCalcEngine {
 public:
  // The engine, created on first use.
  static CKvCalcEngine& instance();
  // The same; null only when it cannot be allocated.
  static CKvCalcEngine* instancePtr();
  // Destroys the engine with its variables and functions; the next
  // instance() starts with empty tables.
  static void ReleaseInstance();

  // Evaluates the expression (or assignment). On success `result` is the
  // value's buffer, owned by the engine and valid until the next
  // getResult, execute or ReleaseInstance. On failure `result` is left as
  // it was and getErrStr() tells why (empty for an empty expression or a
  // refused character).
  bool getResult(const CString& expression, resbuf*& result);
  CString& getErrStr();

  // Evaluates and writes the result as text: a real as "%s\n", a point as
  // "%s,%s,%s\n". On failure with a message, the message wrapped in the
  // error text "错误：\n%s\n". A LISP integer result gives true and leaves
  // `output` alone.
  bool execute(const CString& expression, CString& output);

  CKvCalcEngine(const CKvCalcEngine&) = delete;
  CKvCalcEngine& operator=(const CKvCalcEngine&) = delete;

 private:
  CKvCalcEngine();
  ~CKvCalcEngine();

  void registerFunctions();
  void resetEvaluation();
  bool runStatement(const CString& statement);
  bool assign(const CString& name);
  bool isValidVariableName(const CString& name) const;
  CString formatReal(double value) const;

  int m_outputUnitMode = 2;
  CalcElementList* m_elements = nullptr;
  CalcFunctionTable m_functions;
  CalcVariableTable m_variables;
  CString m_errorText;
  bool m_busy = false;
};
