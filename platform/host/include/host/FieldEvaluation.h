#pragma once
// Fields of a drawing evaluated by the host for an occasion (the context:
// 1 open, 2 save, 4 plot, 8 transmit, 16 regeneration, 32 on demand).
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#include <vector>

class OdDbDatabase;

// Evaluates the fields of the database for the context, those of one
// property when propertyName is given. The drawings of the stand-in hold no
// field objects, so there is nothing to evaluate: eOk, or eNoDatabase for
// a null database; each call is recorded for tests.
OdResult jwdbEvaluateFields(OdDbDatabase* database, int context, const wchar_t* propertyName = nullptr);

// What jwdbEvaluateFields was asked, in order, with the system variable
// CTAB of the moment (the layout whose fields would have been evaluated).
struct ZarnFieldEvaluation {
  OdDbDatabase* database;
  int context;
  OdString currentLayout;
};
const std::vector<ZarnFieldEvaluation>& zarnFieldEvaluations();
void zarnClearFieldEvaluations();
