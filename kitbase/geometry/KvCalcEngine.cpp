/*
 * Evaluates one statement at a time and keeps its state in a single engine object. getResult
 * upper-cases the text and runStatement splits off an assignment name, reads the expression into a
 * list of elements and reduces that list until the value stands right after its head. The value
 * stays in the list, which is why a result lasts only until the next evaluation clears it. execute
 * adds the conversion to output text.
 */
#include <kitbase/geometry/KvCalcEngine.h>

#include "CalcElementList.h"
#include "CalcEvaluator.h"
#include "CalcFunctionSlots.h"
#include "CalcReader.h"
#include "CalcResultText.h"
#include "CalcTexts.h"
#include "CalcTokens.h"
#include "CalcVariables.h"

#include <host/LispSymbols.h>

#include <cmath>
#include <new>

namespace {

CKvCalcEngine* g_instance = nullptr;

// Characters that may not stand in the name of an assigned variable.
constexpr const wchar_t kNameExtraInvalidCharacters[] = L".'\"";

// A real or point out of range; other values are not numbers here.
bool isOutOfRange(const resbuf* value)
{
  // Strings, integers and null report false, so only real numbers and points can be turned down as
  // overflow.
  if (!value)
    return false;
  if (value->restype == RTREAL)
    return !std::isfinite(value->resval.rreal);
  if (value->restype != RT3DPOINT)
    return false;
  for (double coordinate : value->resval.rpoint)
    if (!std::isfinite(coordinate))
      return true;
  return false;
}

}  // namespace

CKvCalcEngine::CKvCalcEngine()
{
  registerFunctions();
}

CKvCalcEngine::~CKvCalcEngine()
{
  for (auto& variable : m_variables)
    odutRelRb(variable.second);
  for (auto& function : m_functions)
    delete function.second;
  delete m_elements;
}

CKvCalcEngine& CKvCalcEngine::instance()
{
  return *instancePtr();
}

CKvCalcEngine* CKvCalcEngine::instancePtr()
{
  if (!g_instance)
    g_instance = new (std::nothrow) CKvCalcEngine;
  return g_instance;
}

void CKvCalcEngine::ReleaseInstance()
{
  delete g_instance;
  g_instance = nullptr;
}

void CKvCalcEngine::registerFunctions()
{
  for (const CalcFunctionSlot* slot : kCalcFunctionSlots) {
    if (!slot || !slot->name)
      continue;
    CString name(slot->name);
    name.MakeUpper();
    // The first slot with a given name wins; later ones are ignored. Keys are upper-cased to match
    // the upper-cased statement.
    if (m_functions.count(name))
      continue;
    m_functions[name] = new struFuncInfo{name, slot->callback};
  }
}

CString& CKvCalcEngine::getErrStr()
{
  return m_errorText;
}

// Deletes the elements of the previous statement, and with them the buffer handed out as its
// result.
void CKvCalcEngine::resetEvaluation()
{
  m_outputUnitMode = 2;
  m_errorText.Empty();
  delete m_elements;
  m_elements = nullptr;
}

bool CKvCalcEngine::getResult(const CString& expression, resbuf*& result)
{
  // A nested call, for instance from a calculator function, would delete the elements the outer
  // evaluation is still using, so it is refused.
  if (m_busy) {
    m_errorText = calcText(kCalcBusyText);
    return false;
  }
  m_busy = true;
  resetEvaluation();

  CString statement(expression);
  // Makes names case-insensitive: "$a=2" stores $A, and "$A" or "$a" finds it.
  statement.MakeUpper();
  bool succeeded = false;
  // Empty text and refused characters fail with the error text still empty after the reset, which
  // execute uses to stay silent.
  if (!statement.IsEmpty() && statement.FindOneOf(kCalcRefusedCharacters) < 0 && runStatement(statement)) {
    if (CKvElementNum* value = m_elements->head()->next->value()) {
      result = value->getValue();
      succeeded = true;
    }
  }
  m_busy = false;
  return succeeded;
}

bool CKvCalcEngine::runStatement(const CString& statement)
{
  CString name;
  CString expression = statement;
  // "X=2*3" splits into the name X and the expression 2*3. "X=1=2" is refused because a second
  // equals sign remains in the expression.
  const int equals = statement.Find(L'=');
  if (equals >= 0) {
    name = statement.Left(equals);
    name.Trim();
    expression = statement.Mid(equals + 1);
    if (name.IsEmpty() || expression.IsEmpty() || expression.Find(L'=') >= 0 || !isValidVariableName(name)) {
      m_errorText = calcText(kCalcSyntaxErrorText);
      return false;
    }
  }

  m_elements = new CalcElementList;
  CalcReader reader(m_functions, m_variables, m_outputUnitMode, m_errorText);
  if (!reader.read(expression, *m_elements))
    return false;
  CalcEvaluator evaluator(*m_elements, m_errorText);
  if (!evaluator.evaluateSegment(m_elements->head(), m_elements->tail()))
    return false;
  // A sum or difference may run out of range without being checked: such
  // a value is no result and is assigned to nothing.
  const CKvElementNum* value = m_elements->head()->next->value();
  if (value && isOutOfRange(value->getValue())) {
    m_errorText = calcText(kCalcOverflowText);
    return false;
  }
  return name.IsEmpty() || assign(name);
}

bool CKvCalcEngine::assign(const CString& name)
{
  const CKvElementNum* value = m_elements->head()->next->value();
  if (!value) {
    m_errorText = calcText(kCalcSyntaxErrorText);
    return false;
  }
  // A name standing for itself (a system variable or unit) has no value to
  // assign: the variable keeps the one it had, or stays undefined.
  if (value->isString())
    return true;
  // Names with a $ live in the engine's own table, others go to the host's LISP symbols. The table
  // needs a copy because the element list and its buffers are deleted at the next evaluation.
  if (name[0] == L'$') {
    resbuf* copy = copyCalcVariableValue(value->getValue());
    if (!copy)
      return true;
    // A new name starts out with a null buffer here. The old value is released only once the copy
    // exists, so a value that cannot be copied leaves the variable as it was.
    resbuf*& stored = m_variables[name];
    odutRelRb(stored);
    stored = copy;
    return true;
  }
  if (kvedPutSym(name, value->getValue()) != RTNORM) {
    m_errorText = calcText(kCalcSyntaxErrorText);
    return false;
  }
  return true;
}

bool CKvCalcEngine::isValidVariableName(const CString& name) const
{
  if (name.FindOneOf(kCalcInvalidCharacters) >= 0 || name.FindOneOf(kCalcDelimiters) >= 0 ||
      name.FindOneOf(kNameExtraInvalidCharacters) >= 0)
    return false;
  // Function names and PI are reserved. The name is already upper-cased and not empty when
  // runStatement asks, so testing A to Z on its first character is enough.
  if (m_functions.count(name) || name.CompareNoCase(L"PI") == 0)
    return false;
  return name[0] == L'$' || (name[0] >= L'A' && name[0] <= L'Z');
}

CString CKvCalcEngine::formatReal(double value) const
{
  return formatCalcReal(value, m_outputUnitMode);
}

bool CKvCalcEngine::execute(const CString& expression, CString& output)
{
  resbuf* value = nullptr;
  if (!getResult(expression, value)) {
    // No message means there is nothing to report, and output is left as it was.
    if (m_errorText.IsEmpty())
      return false;
    output = calcText(kCalcErrorWrapperText, m_errorText);
    return false;
  }

  switch (value->restype) {
    case RT3DPOINT:
    case RTREAL:
      if (value->restype == RTREAL)
        output.Format(L"%s\n", formatReal(value->resval.rreal));
      else
        output.Format(L"%s,%s,%s\n", formatReal(value->resval.rpoint[0]), formatReal(value->resval.rpoint[1]),
                      formatReal(value->resval.rpoint[2]));
      return true;
    case RTSTR: {
      const wchar_t* text = value->resval.rstring ? value->resval.rstring : L"";
      // A string result is a name that stood for itself. One starting with a digit, such as 3X, is
      // reported as a syntax error, any other as a symbol without a value.
      m_errorText = (text[0] >= L'0' && text[0] <= L'9') ? calcText(kCalcSyntaxErrorText)
                                                         : calcText(kCalcLispNoValueText, text);
      output = calcText(kCalcErrorWrapperText, m_errorText);
      return false;
    }
    default:
      return true;
  }
}
