// System variables through jwutads: accepted types, outputs left alone on
// failure, the enabled flag that keeps the host from being asked.
#include "EditorSessionTest.h"

#include <kitbase/utils/SystemVariables.h>

#include <cwchar>
#include <functional>
#include <vector>

namespace {

using namespace jwutads;

// A computed variable of a module whose reads are counted and whose value
// and type a test chooses.
struct ProbeVariable {
  // The fixture registers get() under this name.
  static constexpr const wchar_t* kName = L"KBPROBE";
  // Static because the registry is handed a plain function pointer, which carries no object. The
  // values therefore outlive a test.
  static inline int reads = 0;
  static inline short type = RTSHORT;
  static inline double real = 0.0;

  // Counts the request first, then builds a buffer of the chosen type. Types other than RTSHORT
  // get their value through rreal, so a test may choose only types stored as a real; a text type
  // would leave a number where a pointer is expected.
  static resbuf* get() {
    ++reads;
    resbuf* value = odutNewRb(type);
    if (type == RTSHORT)
      value->resval.rint = 7;
    else
      value->resval.rreal = real;
    return value;
  }
};

// Registers the probe for each test and resets its counter and type, which are static and would
// otherwise carry over from the test before. The value in real is not reset, so a test that reads
// it has to set it first.
class SystemVariables : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    ProbeVariable::reads = 0;
    ProbeVariable::type = RTSHORT;
    ASSERT_TRUE(CJwSystem::instance()->sysVarRegistry().addReadOnlyVariable(ProbeVariable::kName, &ProbeVariable::get));
  }
};

TEST_F(SystemVariables, WithTheEnabledFlagFalseEveryCallFailsWithoutAskingTheHost) {
  // Start values differ from the 7 the probe returns, so an output written by mistake would show.
  short s = 11;
  double d = 2.5;
  CString text = L"kept";
  OdGePoint2d p2(1, 2);
  OdGePoint3d p3(1, 2, 3);
  OdGeVector3d v(4, 5, 6);
  wchar_t buffer[16] = L"kept";
  // One entry per read overload, all capturing the outputs by reference so they can be checked
  // after the loop. A new overload needs a row here to be covered.
  const std::vector<std::function<int()>> reads = {
      [&] { return getVar(ProbeVariable::kName, s, false); },
      [&] { return getVar(ProbeVariable::kName, d, false); },
      [&] { return getVar(ProbeVariable::kName, text, false); },
      [&] { return getVar(ProbeVariable::kName, p2, false); },
      [&] { return getVar(ProbeVariable::kName, p3, false); },
      [&] { return getVar(ProbeVariable::kName, v, false); },
      [&] { return getVarS(ProbeVariable::kName, buffer, false); },
      [&] { return getVarS(ProbeVariable::kName, buffer, 16, false); },
  };
  for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i](), RTERROR) << "read overload " << i;
  // Untouched outputs alone would not prove this: a read could ask the host and drop the result.
  // The counter settles it.
  EXPECT_EQ(ProbeVariable::reads, 0) << "the host was asked";
  EXPECT_EQ(s, 11);
  EXPECT_EQ(d, 2.5);
  EXPECT_STREQ(text, L"kept");
  EXPECT_EQ(p2, OdGePoint2d(1, 2));
  EXPECT_EQ(p3, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(v, OdGeVector3d(4, 5, 6));
  EXPECT_STREQ(buffer, L"kept");

  // The same read enabled does reach the host.
  EXPECT_EQ(getVar(ProbeVariable::kName, s, true), RTNORM);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(ProbeVariable::reads, 1);
}

TEST_F(SystemVariables, WithTheEnabledFlagFalseNothingIsWritten) {
  short dimzin = 8;
  double fillet = 3.5;
  CString layer = L"Walls";
  OdGePoint2d limit(100, 50);
  OdGePoint3d last(7, 8, 9);
  // Each row pairs a write, which takes the enabled flag, with a read-back that goes through
  // getVar() enabled. The value has to differ from what the variable holds at the start, or the
  // check after the refused write would fail; LIMMAX, for one, starts at (12, 9) and is set to
  // (100, 50).
  const struct {
    const char* what;
    std::function<int(bool)> write;
    std::function<bool()> written;
  } cases[] = {
      {"short", [&](bool on) { return setVar(L"DIMZIN", dimzin, on); },
       [&] { short now = 0; getVar(L"DIMZIN", now, true); return now == 8; }},
      {"real", [&](bool on) { return setVar(L"FILLETRAD", fillet, on); },
       [&] { double now = 0; getVar(L"FILLETRAD", now, true); return now == 3.5; }},
      {"text", [&](bool on) { return setVar(L"HYPERLINKBASE", layer, on); },
       [&] { CString now; getVar(L"HYPERLINKBASE", now, true); return now == L"Walls"; }},
      {"2D point", [&](bool on) { return setVar(L"LIMMAX", limit, on); },
       [&] { OdGePoint2d now; getVar(L"LIMMAX", now, true); return now == OdGePoint2d(100, 50); }},
      {"3D point", [&](bool on) { return setVar(L"LASTPOINT", last, on); },
       [&] { OdGePoint3d now; getVar(L"LASTPOINT", now, true); return now == OdGePoint3d(7, 8, 9); }},
  };
  for (const auto& c : cases) {
    // The refused write comes first, while the old value is still there to be seen. The enabled
    // write then shows that the same row can succeed.
    EXPECT_EQ(c.write(false), RTERROR) << c.what;
    EXPECT_FALSE(c.written()) << c.what;
    EXPECT_EQ(c.write(true), RTNORM) << c.what;
    EXPECT_TRUE(c.written()) << c.what;
  }
}

TEST_F(SystemVariables, EachReaderTakesOnlyItsTypes) {
  short s = -1;
  EXPECT_EQ(getVar(L"LUPREC", s, true), RTNORM);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(getVar(L"FILLETRAD", s, true), RTERROR) << "a real into a short";
  EXPECT_EQ(s, 4) << "untouched on failure";

  // Reals, angles and orientations all read as a double.
  for (short type : {RTREAL, RTANG, RTORINT}) {
    ProbeVariable::type = type;
    ProbeVariable::real = 0.75;
    double d = 0.0;
    EXPECT_EQ(getVar(ProbeVariable::kName, d, true), RTNORM) << type;
    EXPECT_EQ(d, 0.75) << type;
  }
  double d = 9.0;
  // There is no widening: a short is refused even though a double could hold it.
  EXPECT_EQ(getVar(L"LUNITS", d, true), RTERROR) << "a short into a double";
  EXPECT_EQ(d, 9.0);

  CString text = L"kept";
  EXPECT_EQ(getVar(L"LUNITS", text, true), RTERROR);
  EXPECT_STREQ(text, L"kept");
  EXPECT_EQ(getVar(L"CLAYER", text, true), RTNORM);
  EXPECT_STREQ(text, L"0");

  OdGePoint2d p2(-1, -1);
  OdGePoint3d p3(-1, -1, -1);
  OdGeVector3d v(-1, -1, -1);
  // Reads do not convert between dimensions in either direction. Writes are more lenient, as
  // WritesReportTheHostsCode shows with a 2D point stored in LASTPOINT.
  EXPECT_EQ(getVar(L"LASTPOINT", p2, true), RTERROR) << "a 3D point into a 2D one";
  EXPECT_EQ(getVar(L"LIMMAX", p3, true), RTERROR) << "a 2D point into a 3D one";
  EXPECT_EQ(p2, OdGePoint2d(-1, -1));
  EXPECT_EQ(p3, OdGePoint3d(-1, -1, -1));
  EXPECT_EQ(getVar(L"LIMMAX", p2, true), RTNORM);
  EXPECT_EQ(p2, OdGePoint2d(12, 9));
  // Gives the variable three different coordinates, so a swapped or dropped one would show in the
  // read below.
  ASSERT_EQ(setPoint(L"LASTPOINT", 1, 2, 3), RTNORM);
  EXPECT_EQ(getVar(L"LASTPOINT", p3, true), RTNORM);
  EXPECT_EQ(p3, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(getVar(L"VIEWDIR", v, true), RTNORM);
  EXPECT_EQ(v, OdGeVector3d(0, 0, 1));
}

TEST_F(SystemVariables, BadNamesFailWithoutTouchingTheOutput) {
  // The cast gives all three items the type const wchar_t*. A bare nullptr would be deduced as
  // std::nullptr_t, clash with the two literals and not compile.
  for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"", L"NOSUCHVARIABLE"}) {
    short s = 5;
    CString text = L"kept";
    EXPECT_EQ(getVar(name, s, true), RTERROR);
    EXPECT_EQ(getVar(name, text, true), RTERROR);
    EXPECT_EQ(s, 5);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(setVar(name, s, true), RTERROR);
  }
}

TEST_F(SystemVariables, TextsCopyIntoTheCallersBuffer) {
  CString base = L"http://example.org/";
  ASSERT_EQ(setVar(L"HYPERLINKBASE", base, true), RTNORM);

  // The unsized form is told no capacity, so the caller has to provide enough room itself.
  wchar_t large[64] = L"";
  EXPECT_EQ(getVarS(L"HYPERLINKBASE", large, true), RTNORM);
  EXPECT_STREQ(large, L"http://example.org/");
  EXPECT_EQ(getVarS(L"HYPERLINKBASE", nullptr, true), RTERROR);
  EXPECT_EQ(getVarS(L"LUNITS", large, true), RTERROR) << "not a text";

  // The sized form: the text and its terminator must fit.
  wchar_t exact[20] = L"";
  EXPECT_EQ(getVarS(L"HYPERLINKBASE", exact, 20, true), RTNORM);
  EXPECT_STREQ(exact, L"http://example.org/");
  wchar_t small[19] = L"kept";
  EXPECT_EQ(getVarS(L"HYPERLINKBASE", small, 19, true), RTERROR);
  EXPECT_STREQ(small, L"kept");
}

TEST_F(SystemVariables, WritesReportTheHostsCode) {
  // The host's RTREJ is passed on for a value or a variable it refuses, while a value of the wrong
  // type gives RTERROR. Callers can tell the two apart.
  EXPECT_EQ(setVar(L"DIMZIN", static_cast<short>(99), true), RTREJ) << "out of range";
  EXPECT_EQ(setVar(L"VIEWSIZE", 10.0, true), RTREJ) << "read-only";
  OdGePoint3d point(1, 2, 3);
  EXPECT_EQ(setVar(L"LUNITS", point, true), RTERROR) << "a point into a short";
  OdGePoint2d corner(3, 4);
  EXPECT_EQ(setVar(L"LASTPOINT", corner, true), RTNORM);
  OdGePoint3d last;
  EXPECT_EQ(getVar(L"LASTPOINT", last, true), RTNORM);
  EXPECT_EQ(last, OdGePoint3d(3, 4, 0)) << "a 2D point lies at z 0";
}

}  // namespace
