#pragma once
// A fresh host with decimal units for each calculator test, the engine
// released before the host checks that no result buffer is left.
#include "../EditorSessionTest.h"

#include <kitbase/geometry/KvCalcEngine.h>

#include <string>

class CalcTest : public EditorSessionTest {
 protected:
  struct Outcome {
    bool succeeded;
    std::wstring output;
  };

  void SetUp() override {
    EditorSessionTest::SetUp();
    ASSERT_EQ(setShort(L"LUNITS", 2), RTNORM);
    ASSERT_EQ(setShort(L"LUPREC", 4), RTNORM);
    ASSERT_EQ(setShort(L"DIMZIN", 0), RTNORM);
  }
  void TearDown() override {
    CKvCalcEngine::ReleaseInstance();
    EditorSessionTest::TearDown();
  }

  static CKvCalcEngine& engine() { return *CKvCalcEngine::instancePtr(); }

  static Outcome execute(const wchar_t* expression) {
    CString output = L"untouched";
    const bool succeeded = engine().execute(expression, output);
    return {succeeded, output.GetString()};
  }
  static std::wstring errorOutput(const std::wstring& message) { return L"错误：\n" + message + L"\n"; }
};
