// The small prompts end to end: queued answers, the prompt log, the
// command line.
#include "EditorSessionTest.h"

#include <kitbase/utils/SimplePrompts.h>

#include <host/LispControl.h>

#include <cmath>
#include <string>

namespace {

using namespace jwutads;

constexpr double kPiRadians = 3.14159265358979323846;

class SimplePrompts : public EditorSessionTest {
 protected:
  // Valid only after a prompt has been made, since an empty log has no last record.
  static const ZarnPromptRecord& lastPrompt() { return zarnPromptLog().back(); }
};

// Angles -------------------------------------------------------------------

TEST_F(SimplePrompts, GetAngleAsksForTheDirectionWithoutBitsOrKeywords) {
  // The typed text is read in degrees and the result is in radians, so 30 becomes pi / 6.
  input(L"30");
  double angle = 0.0;
  EXPECT_EQ(getAngle(L"\nRotation angle: ", angle), RTNORM);
  EXPECT_NEAR(angle, kPiRadians / 6, 1e-12);
  EXPECT_EQ(lastPrompt().function, L"kvedGetRawAngle");
  EXPECT_EQ(lastPrompt().prompt, L"\nRotation angle: ");
  EXPECT_EQ(lastPrompt().flags, 0);
  EXPECT_EQ(lastPrompt().keywords, L"");

  // The angle comes back raw: neither ANGBASE nor ANGDIR applies, and a
  // negative angle stays negative.
  ASSERT_EQ(setReal(L"ANGBASE", kPiRadians / 2), RTNORM);
  ASSERT_EQ(setShort(L"ANGDIR", 1), RTNORM);
  input(L"30");
  EXPECT_EQ(getAngle(L"Angle: ", angle), RTNORM);
  EXPECT_NEAR(angle, kPiRadians / 6, 1e-12);
  // The result is -pi / 6 and is not brought into the range from 0 to 2 pi.
  input(L"-30");
  EXPECT_EQ(getAngle(L"Angle: ", angle), RTNORM);
  EXPECT_NEAR(angle, -kPiRadians / 6, 1e-12);
}

TEST_F(SimplePrompts, GetAngleWithKeywordsAndALongPrompt) {
  // One letter is enough, because the capital in "Left" marks the shortest form accepted.
  input(L"L");
  double angle = 1.0;
  EXPECT_EQ(getAngle(L"Angle or [Left/Right]: ", L"Left Right", angle), RTKWORD);
  EXPECT_EQ(lastPrompt().keywords, L"Left Right");
  wchar_t keyword[32] = L"";
  // The prompt only reports that a keyword was typed. The word itself is fetched by this second
  // call, spelled out as in the list, and the angle keeps the 1.0 it had.
  EXPECT_EQ(kvedGetInput(keyword), RTNORM);
  EXPECT_STREQ(keyword, L"Left");
  EXPECT_EQ(angle, 1.0);

  const std::wstring longPrompt(400, L'p');
  input(L"45");
  EXPECT_EQ(getAngle(longPrompt.c_str(), angle), RTNORM);
  // Of the 400 characters only the first 259 reach the prompt. The rest is dropped without an
  // error.
  EXPECT_EQ(lastPrompt().prompt, std::wstring(259, L'p'));

  EXPECT_EQ(getAngle(L"Angle: ", angle), RTCAN) << "the input ran out";
}

// A point at a distance ------------------------------------------------------

TEST_F(SimplePrompts, Dist2PointGoesAlongTheDirection) {
  const double base[3] = {1, 1, 0};
  const double toward[3] = {4, 5, 0};
  const struct {
    double distance;
    double x, y;
  } cases[] = {{10, 7, 9}, {5, 4, 5}, {0, 1, 1}, {-5, -2, -3}};
  for (const auto& c : cases) {
    double result[3] = {};
    EXPECT_EQ(kvedDist2Point(c.distance, base, toward, result), RTNORM);
    EXPECT_NEAR(result[0], c.x, 1e-12) << c.distance;
    EXPECT_NEAR(result[1], c.y, 1e-12) << c.distance;
    EXPECT_NEAR(result[2], 0.0, 1e-12) << c.distance;
  }
}

TEST_F(SimplePrompts, Dist2PointFromLastPointAndFromText) {
  ASSERT_EQ(setPoint(L"LASTPOINT", 0, 0, 2), RTNORM);
  const double up[3] = {0, 0, 10};
  double result[3] = {};
  // A null base stands for LASTPOINT, here at height 2, so 3 further up gives 5.
  EXPECT_EQ(kvedDist2Point(3.0, nullptr, up, result), RTNORM);
  EXPECT_EQ(result[2], 5.0);

  // Typed in the drawing's units: 1'6" is 18 in architectural units.
  ASSERT_EQ(setShort(L"LUNITS", 4), RTNORM);
  const double origin[3] = {0, 0, 0};
  const double east[3] = {100, 0, 0};
  // The text overload reads the distance by LUNITS: one foot and six inches are 12 + 6 = 18.
  EXPECT_EQ(kvedDist2Point(L"1'6\"", origin, east, result), RTNORM);
  EXPECT_EQ(result[0], 18.0);
}

TEST_F(SimplePrompts, Dist2PointFailuresLeaveTheResult) {
  const double base[3] = {1, 2, 3};
  // The result starts at -1 in each coordinate, a value to recognise at the end, when none of the
  // four failed calls may have written to it.
  double result[3] = {-1, -1, -1};
  EXPECT_EQ(kvedDist2Point(5.0, base, base, result), RTERROR) << "no direction";
  EXPECT_EQ(kvedDist2Point(5.0, base, nullptr, result), RTERROR);
  EXPECT_EQ(kvedDist2Point(L"abc", base, base, result), RTERROR) << "the host's code";
  // The cast names the text overload, whose null text is an error and not a distance of zero.
  EXPECT_EQ(kvedDist2Point(static_cast<const wchar_t*>(nullptr), base, base, result), RTERROR);
  EXPECT_EQ(result[0], -1.0);
  EXPECT_EQ(result[1], -1.0);
  EXPECT_EQ(result[2], -1.0);
}

// The yes-or-no question -----------------------------------------------------

TEST_F(SimplePrompts, YesOrNoOffersTheCurrentAnswerAsTheDefault) {
  input(L"\n");
  int answer = 1;
  // The third argument 0 has the choices and the current answer added to the prompt, and 1 leaves
  // the prompt alone. The fourth says what follows other input: 0 asks again, 1 gives up.
  EXPECT_EQ(kvedGetYesOrNoString(L"\n删除源对象吗？", answer, 0, 0), RTNORM);
  EXPECT_EQ(answer, 1) << "Enter keeps the answer";
  EXPECT_EQ(lastPrompt().function, L"kvedGetKword");
  EXPECT_EQ(lastPrompt().prompt, L"\n删除源对象吗？[是(Y)/否(N)] <Y>: ");
  EXPECT_EQ(lastPrompt().flags, 128) << "other input is taken, to answer it";
  // The words before the underscore are the ones a user types, and those after it are their global
  // forms.
  EXPECT_EQ(lastPrompt().keywords, L"Yes No _ Yes No");

  // The letter in the brackets follows the variable passed in, so 0 now offers N, and Enter leaves
  // 0 in place.
  answer = 0;
  input(L"\n");
  EXPECT_EQ(kvedGetYesOrNoString(L"Keep? ", answer, 0, 0), RTNORM);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(lastPrompt().prompt, L"Keep? [是(Y)/否(N)] <N>: ");
}

TEST_F(SimplePrompts, YesOrNoAnswers) {
  // In each row the answer before is the opposite of the one expected, so a call that changed
  // nothing would fail.
  const struct {
    const wchar_t* typed;
    int before;
    int after;
  } cases[] = {{L"Y", 0, 1}, {L"yes", 0, 1}, {L"YES", 0, 1}, {L"n", 1, 0}, {L"No", 1, 0}};
  for (const auto& c : cases) {
    input(c.typed);
    int answer = c.before;
    EXPECT_EQ(kvedGetYesOrNoString(L"Ok? ", answer, 1, 0), RTNORM) << std::wstring(c.typed).size();
    EXPECT_EQ(answer, c.after);
    EXPECT_EQ(lastPrompt().prompt, L"Ok? ") << "the prompt as it stands";
  }
}

TEST_F(SimplePrompts, YesOrNoAsksAgainAfterOtherInput) {
  // Two lines are queued. The first draws the message, and the second answers the repeated
  // question, which the transcript shows on a line of its own.
  input(L"maybe\nN");
  int answer = 1;
  EXPECT_EQ(kvedGetYesOrNoString(L"Ok?", answer, 1, 0), RTNORM);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(transcript(), L"Ok?: maybe\n请回答“是”或“否”。\nOk?: N");
}

TEST_F(SimplePrompts, YesOrNoFailsOnOtherInputWhenAskedTo) {
  // Stands for a running LISP expression while the question is asked.
  ZarnLispExpression lisp;
  const int eaten = zarnEatCommandThroatCount();
  input(L"maybe\nY");
  int answer = 1;
  EXPECT_EQ(kvedGetYesOrNoString(L"Ok?", answer, 1, 1), RTERROR);
  EXPECT_EQ(answer, 1);
  // The question appears only once: the call returns after the message and does not go on to the Y
  // that is queued next.
  EXPECT_EQ(transcript(), L"Ok?: maybe\n请回答“是”或“否”。");
  EXPECT_EQ(zarnEatCommandThroatCount(), eaten + 1) << "the LISP expression was ended";
}

TEST_F(SimplePrompts, YesOrNoPassesCancelOnAndCutsLongPrompts) {
  int answer = 1;
  // With nothing queued the prompt is cancelled, and the code is passed on with the answer
  // untouched. The prompt is cut to 127 characters, so the choices that would follow the 300 are
  // lost as well.
  EXPECT_EQ(kvedGetYesOrNoString(std::wstring(300, L'q').c_str(), answer, 0, 0), RTCAN);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(lastPrompt().prompt, std::wstring(127, L'q'));
}

// Ending a LISP expression ---------------------------------------------------

TEST_F(SimplePrompts, TerminalLspEndsOnlyARunningLispExpression) {
  const int eaten = zarnEatCommandThroatCount();
  EXPECT_EQ(kvedTerminalLsp(0), RTERROR) << "no LISP runs";
  // A refused call must not touch the throat count, which is compared with its value from before.
  EXPECT_EQ(zarnEatCommandThroatCount(), eaten);

  ZarnLispExpression lisp;
  // Bit 0x20 of CMDACTIVE is set while an expression runs. The call clears it, so a second call is
  // refused again, although the object above is still in scope.
  EXPECT_EQ(readShort(L"CMDACTIVE") & 0x20, 0x20);
  EXPECT_EQ(kvedTerminalLsp(0), RTNORM);
  EXPECT_EQ(zarnEatCommandThroatCount(), eaten + 1);
  EXPECT_EQ(readShort(L"CMDACTIVE") & 0x20, 0) << "the expression has ended";
  EXPECT_EQ(kvedTerminalLsp(0), RTERROR);
}

// Result-buffer lists ---------------------------------------------------------

TEST_F(SimplePrompts, WriteResbufPrintsEachElementIndentedByItsLists) {
  const double point2[2] = {1, 2};
  const double point3[3] = {1, 2, 3};
  const long picks[2] = {1, 2};
  const long entity[2] = {3, 4};
  // RTNONE ends the argument list and is not an element. RTLB and RTLE open and close the nested
  // lists, and each value has to have the type its code announces, such as two doubles behind
  // RTPOINT.
  resbuf* list = odutBuildList(RTREAL, 1.5, RTLB, RTSHORT, 3, RTSTR, L"abc", RTLB, RTPOINT, point2, RTLE, RTLE,
                               RT3DPOINT, point3, RTLONG, 42, RTANG, 0.5, RTORINT, 0.25, RTPICKS, picks, RTENAME,
                               entity, RTT, RTNONE);
  ASSERT_NE(list, nullptr);
  writeResbuf(list);
  // Printing leaves the list alone, so the test frees it here, once, with all its elements.
  odutRelRb(list);
  // Each opening line deepens the indent by one tab for what follows, and the closing line is
  // still printed at that deeper level. RTT has no printer of its own and ends in the message with
  // its number.
  EXPECT_EQ(transcript(),
            L"\nRTREAL:1.500000"
            L"\nList Begin ("
            L"\n\tRTSHORT:3"
            L"\n\tRTSTR:abc"
            L"\n\tList Begin ("
            L"\n\t\tRTPOINT:(1.000000,2.000000)"
            L"\n\t\tList End )"
            L"\n\tList End )"
            L"\nRT3DPOINT:(1.000000,2.000000,3.000000)"
            L"\nRTLONG:42"
            L"\nRTANG:0.500000"
            L"\nRTORINT:0.250000"
            L"\nRTPICKS:{1,2}"
            L"\nRTENAME:{3,4}"
            L"\nunknow resbuf type is 5021");

  zarnCommandLine().clear();
  // A null list prints nothing, not even a line break.
  writeResbuf(nullptr);
  EXPECT_EQ(transcript(), L"");
}

}  // namespace
