/*
 * Records each request to evaluate fields instead of evaluating any: the database, the context and
 * the CTAB value at that moment go into one process-wide list, which grows until it is cleared.
 */
#include <host/FieldEvaluation.h>

#include <host/SysVars.h>

namespace {

std::vector<ZarnFieldEvaluation>& fieldEvaluations() {
  static std::vector<ZarnFieldEvaluation> evaluations;
  return evaluations;
}

OdString ctabOfTheMoment() {
  resbuf value{};
  OdString name;
  // The text is copied into name before the string is released below.
  if (kvedGetVar(L"CTAB", &value) == RTNORM && value.restype == RTSTR && value.resval.rstring)
    name = value.resval.rstring;
  if (value.restype == RTSTR)
    odutDelString(value.resval.rstring);
  return name;
}

}  // namespace

OdResult jwdbEvaluateFields(OdDbDatabase* database, int context, const wchar_t* /*propertyName*/) {
  if (!database)
    return eNoDatabase;
  fieldEvaluations().push_back(ZarnFieldEvaluation{database, context, ctabOfTheMoment()});
  return eOk;
}

const std::vector<ZarnFieldEvaluation>& zarnFieldEvaluations() { return fieldEvaluations(); }

void zarnClearFieldEvaluations() { fieldEvaluations().clear(); }
