// A function table for the engine built into this test program: the
// functions with which the tests reach function calls and re-entry.
#include <kitbase/geometry/KvCalcEngine.h>

#include "CalcFunctionSlots.h"
#include "CalcTestFunctions.h"

#include <moduleframe/ResText.h>

namespace {

int sum(const std::vector<CKvElementNum*>& arguments, CKvElement*& result, CString& error) {
  double total = 0.0;
  for (const CKvElementNum* argument : arguments) {
    if (!argument->isDouble()) {
      error = L"需要实数";
      return 1;
    }
    total += argument->getD();
  }
  result = new CKvElementNum(total);
  return 0;
}

int failSlot(const std::vector<CKvElementNum*>&, CKvElement*& result, CString& error) {
  result = new CKvElementNum(1.0);  // not taken on failure
  error = L"函数失败";
  return 1;
}

int noResult(const std::vector<CKvElementNum*>&, CKvElement*&, CString&) {
  return 0;
}

// Evaluates again while the engine is busy with the call.
int nested(const std::vector<CKvElementNum*>& arguments, CKvElement*& result, CString&) {
  resbuf* inner = nullptr;
  CKvCalcEngine& engine = CKvCalcEngine::instance();
  calcNestedCall().succeeded = engine.getResult(L"1+1", inner);
  calcNestedCall().error = engine.getErrStr();
  result = new CKvElementNum(static_cast<double>(arguments.size()));
  return 0;
}

const CalcFunctionSlot kSum{L"sum", &sum};
const CalcFunctionSlot kFail{L"FAIL", &failSlot};
const CalcFunctionSlot kNoResult{L"NORESULT", &noResult};
const CalcFunctionSlot kNested{L"NESTED", &nested};

}  // namespace

CalcNestedCall& calcNestedCall() {
  static CalcNestedCall call;
  return call;
}

const CalcFunctionSlot* const kCalcFunctionSlots[kCalcFunctionSlotCount] = {
    nullptr, &kSum, nullptr, &kFail, &kNoResult, &kNested,
};

// Built-in texts: no resource library.
HINSTANCE moduleResourceHandle() {
  return nullptr;
}
