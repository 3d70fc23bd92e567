#pragma once
// Reading an expression into the element list: tokens, then an element
// for each (delimiters, the roles of @ and *, numbers, distances, angles,
// PI, functions, $ and LISP variables, system variable and unit names).
#include <kitbase/geometry/KvCalcEngine.h>

#include "CalcElementList.h"

class CalcReader {
 public:
  CalcReader(const CalcFunctionTable& functions, const CalcVariableTable& variables,
             int& outputUnitMode, CString& error)
      : m_functions(functions), m_variables(variables), m_outputUnitMode(outputUnitMode), m_error(error)
  {
  }

  // Fills the list after its head; false with the error text set.
  bool read(const CString& expression, CalcElementList& list);

 private:
  CKvElement* makeDelimiter(const CString& token, int position, const CalcNode* before) const;
  // Inserts the operand's element after `last` and moves `last` to it.
  bool readOperand(const CString& token, CalcElementList& list, CalcNode*& last);
  bool readNumber(const CString& token, double& value);
  CKvElementNum* readVariable(const CString& token);
  bool endsExpression(const CalcNode* last);
  void supplyMissingArgumentLists(CalcElementList& list) const;

  const CalcFunctionTable& m_functions;
  const CalcVariableTable& m_variables;
  int& m_outputUnitMode;
  CString& m_error;
};
