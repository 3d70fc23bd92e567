// Distances and angles as programs convert them (Converter) against the
// host's own formatting and reading, the host's file search, selection-set
// names across the marshaler, and the utilities (tests/data/EditorCases.cs).
#include "ManagedHostTest.h"

#include <host/NumberText.h>
#include <host/Selection.h>
#include <win32/Utf16.h>

#include <drawing/GeAngle.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <cstdio>

namespace {

// The program's answer: the last quoted line, unescaped as LISP echoes it.
std::wstring answerOf(const std::wstring& transcript)
{
    // Searches backwards, first for the closing quote before a line end, then for the opening
    // quote after one. An empty answer works too: start + 2 then equals end and the loop below
    // does not run.
    const size_t end = transcript.rfind(L"\"\n");
    const size_t start = end == std::wstring::npos ? std::wstring::npos : transcript.rfind(L"\n\"", end);
    if (start == std::wstring::npos)
        return L"<no answer> " + transcript;
    std::wstring text;
    for (size_t i = start + 2; i < end; ++i) {
        // Skips the backslash and takes the character after it literally, so an inch mark echoed
        // as \" comes back as a plain quote, as the host's feet-and-inches texts need.
        if (transcript[i] == L'\\' && i + 1 < end)
            ++i;
        text += transcript[i];
    }
    return text;
}

std::wstring number(double value)
{
    wchar_t text[64];
    // Seventeen significant digits carry a double through text and back unchanged, so program and
    // host convert exactly the same value.
    std::swprintf(text, 64, L"%.17g", value);
    return text;
}

// Adds nothing to its base; it gives these tests a suite of their own, with its own suite set-up.
class ManagedConversions : public ManagedPrograms {};

TEST_F(ManagedConversions, DistancesAndAnglesReadAsTheHostFormatsThemInEveryMode)
{
    // The base angle is moved off zero for all the comparisons, since with a zero base a
    // conversion that ignored it would look the same as one that applied it. The last line sets it
    // back.
    run(L"SETVAR ANGBASE 90");
    const double distances[] = {0.0, 1.5, -15.5, 1234.5678};
    // Five units, three precisions and four values give 60 distances. The expected text comes from
    // the host each time, so no format is spelled out here.
    for (int unit = 1; unit <= 5; ++unit) {
        for (const int precision : {0, 2, 4}) {
            for (const double value : distances) {
                wchar_t expected[1024];
                ASSERT_EQ(kvdbRToS(value, unit, precision, expected), RTNORM);
                EXPECT_EQ(answerOf(run(L"(to-text \"distance\" " + number(value) + L" " + std::to_wstring(unit) + L" " +
                                       std::to_wstring(precision) + L")")),
                          expected)
                    << unit << " " << precision << " " << value;
            }
        }
    }
    // In radians; the angles make 60 combinations as well, each compared both as "angle" and as
    // "raw".
    const double angles[] = {0.0, 0.5, kHalfPi, 4.0};
    for (int unit = 0; unit <= 4; ++unit) {
        for (const int precision : {0, 2, 4}) {
            for (const double value : angles) {
                wchar_t expected[1024];
                ASSERT_EQ(kvdbAngToS(value, unit, precision, expected), RTNORM);
                const std::wstring tail = L" " + number(value) + L" " + std::to_wstring(unit) + L" " + std::to_wstring(precision) + L")";
                EXPECT_EQ(answerOf(run(L"(to-text \"angle\"" + tail)), expected) << unit << " " << precision << " " << value;
                // Reuses the buffer, so it must stay after the "angle" check that still needs the
                // earlier text.
                ASSERT_EQ(kvdbRawAngToS(value, unit, precision, expected, 1024), RTNORM);
                EXPECT_EQ(answerOf(run(L"(to-text \"raw\"" + tail)), expected) << unit << " " << precision << " " << value;
            }
        }
    }
    run(L"SETVAR ANGBASE 0");
}

TEST_F(ManagedConversions, TextsReadBackAsTheHostReadsThem)
{
    const struct {
        const wchar_t* kind;
        const wchar_t* text;
        int unit;
    } cases[] = {
        {L"distance", L"1234.5678", 2}, {L"distance", L"1.2346E+03", 1}, {L"distance", L"102'-10.5678", 3},
        {L"distance", L"1234 1/2", 5},  {L"angle", L"90", 0},            {L"angle", L"100g", 2},
        {L"angle", L"N45dE", 4},        {L"raw", L"90", 0},
    };
    for (const auto& c : cases) {
        double expected = 0.0;
        const std::wstring kind = c.kind;
        // The kind picks the host function that gives the expected number; any kind but the first
        // two falls to the raw reading.
        const int status = kind == L"distance" ? kvdbDisToF(c.text, c.unit, &expected)
                           : kind == L"angle"  ? kvdbAngToF(c.text, c.unit, &expected)
                                               : kvdbRawAngToF(c.text, c.unit, &expected);
        ASSERT_EQ(status, RTNORM) << c.text;
        const std::wstring answer =
            answerOf(run(L"(from-text \"" + kind + L"\" \"" + c.text + L"\" " + std::to_wstring(c.unit) + L")"));
        // The program's number travels as text, hence the tolerance. An answer such as "status
        // ..." makes stod throw, which also fails the test.
        EXPECT_NEAR(std::stod(answer), expected, 1e-9) << c.text;
    }
    // A text that is no angle must come back as the host's error status, not as a number.
    EXPECT_EQ(answerOf(run(L"(from-text \"angle\" \"abc\" 0)")), L"status " + std::to_wstring(RTERROR));
    EXPECT_EQ(answerOf(run(L"(from-text \"distance\" \"1'3\" 2)")), L"status " + std::to_wstring(RTERROR))
        << "decimal units take no feet";
}

TEST_F(ManagedConversions, WithoutUnitsTheDrawingsSettingsApply)
{
    run(L"SETVAR LUNITS 4\nSETVAR LUPREC 3\nSETVAR AUNITS 3");
    wchar_t distance[1024], angle[1024];
    // -1 for unit and precision makes the host take the drawing's current settings, those set just
    // above.
    ASSERT_EQ(kvdbRToS(1.5, -1, -1, distance), RTNORM);
    ASSERT_EQ(kvdbAngToS(1.5, -1, -1, angle), RTNORM);
    EXPECT_EQ(answerOf(run(L"(to-text \"current\" 1.5 0 0)")), std::wstring(distance) + L" " + angle);
    // Puts the units back for the tests that share this host.
    run(L"SETVAR LUNITS 2\nSETVAR LUPREC 4\nSETVAR AUNITS 0");
}

TEST_F(ManagedConversions, AFileIsFoundAsTheHostFindsIt)
{
    // The first check gives a bare name and the second the full path, so both ways of finding the
    // same file are covered.
    ASSERT_TRUE(zarnWriteFile(s_host->folder + "/present.txt", "here\n"));
    const std::string absolute = s_host->folder + "/present.txt";
    EXPECT_EQ(lisp(L"(file-exists \"present.txt\")"), L"T") << "the current folder";
    EXPECT_EQ(lisp(L"(file-exists \"" + zarnFromUtf8(absolute) + L"\")"), L"T");
    EXPECT_EQ(lisp(L"(file-exists \"absent.txt\")"), L"nil");
}

TEST_F(ManagedConversions, SelectionSetNamesCrossTheMarshalerAndEverySetIsFreed)
{
    run(L"CIRCLE 200,200 1");
    // Both counts are taken before the program runs and compared afterwards: a selection set or
    // result buffer left unfreed shows as a higher number.
    const long sets = zarnSelectionSetCount();
    const long buffers = odutRbLiveCount();
    const std::wstring answer = answerOf(run(L"(marshal-cases)"));
    // The first 11 characters are the fixed words; the name that follows is not compared, only the
    // results after it.
    EXPECT_EQ(answer.substr(0, 11), L"round trip ") << answer;
    EXPECT_NE(answer.find(L" True; empty 3; null 3"), std::wstring::npos) << answer;
    EXPECT_EQ(zarnSelectionSetCount(), sets);
    EXPECT_EQ(odutRbLiveCount(), buffers);
}

TEST_F(ManagedConversions, UtilitiesServeWhatTheHostOffersAndRefuseTheRest)
{
    run(L"CIRCLE 210,210 1");
    const long sets = zarnSelectionSetCount();
    // One string covers every call in order, so a call that starts or stops being supported
    // changes it and must be updated here.
    EXPECT_EQ(answerOf(run(L"(utility-cases)")),
              L"select True 2; active False; zoom ran; LockFile status 1; ReleaseFile status 1; ReleaseFile2 status 1; "
              L"ConsistencyCheck status 1; ConsistencyCheck2 status 1; ConsistencyCheckLocal status 1; ReloadFile status 1; "
              L"ReloadFile2 status 1; ReloadFile3 status 1; ReloadFile4 status 1; GetXloadCtlType status 1; "
              L"OutOfSyncBlockIds status 1; XloadCtlType status 1; IsPinned status 1; IsPinned= status 1; Path ran");
    EXPECT_EQ(zarnSelectionSetCount(), sets);
}

TEST_F(ManagedConversions, TheRunningCommandIsActiveByName)
{
    // The extra line end finishes LINE, so it is a past command by the time EDACTIVE runs and asks
    // about both names.
    run(L"LINE 0,0 1,1\n");
    const std::wstring out = run(L"EDACTIVE");
    EXPECT_NE(out.find(L"EDACTIVE active True, LINE active False"), std::wstring::npos) << out;
}

}  // namespace

namespace {

TEST_F(ManagedConversions, FilesCompareByTheirFullPathsAsTheHostComparesThem)
{
    const std::wstring folder = zarnFromUtf8(s_host->folder);
    // The rows cover a folded ".." with different letter case, a bare name against a full path,
    // and a different extension. Two empty names count as different although their texts are
    // equal.
    const struct {
        std::wstring first, second, answer;
    } cases[] = {
        {folder + L"/plan.dwg", folder + L"/old/../PLAN.DWG", L"same"},
        {L"plan.dwg", folder + L"\\\\plan.dwg", L"same"},
        {folder + L"/plan.dwg", folder + L"/plan.dxf", L"different"},
        {L"", L"", L"different"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lisp(L"(same-files \"" + c.first + L"\" \"" + c.second + L"\")"), L"\"" + c.answer + L"\"")
            << c.first << " " << c.second;
}

TEST_F(ManagedConversions, ZoomObjectsShowsThePickedObjectsOrTheExtentsAndFreesEverySet)
{
    // Empties the drawing first, as the extents checked below must come from these two circles
    // alone.
    run(L"ERASE ALL\n\nCIRCLE 100,50 2\nCIRCLE -40,-20 1");
    const long sets = zarnSelectionSetCount();
    const long buffers = odutRbLiveCount();
    const std::wstring before = lisp(L"(zoom-objects 0 1)");
    // The answer ends in a space and the closing quote: the place where "view-changed" would stand
    // is blank.
    EXPECT_EQ(before.substr(before.size() - 2), L" \"") << "nothing moves without 3D: " << before;
    // The picked circle has radius 1 around -40,-20, so the view is centred there with a height of
    // 2, its diameter.
    EXPECT_EQ(lisp(L"(zoom-objects 1 1)"), L"\"-40,-20 2 view-changed\"");
    // The circles span x from -41 to 102 and y from -21 to 52, so the centre is 30.5,15.5. The
    // width of 143 decides, not the height of 73: at a screen ratio of 1.6 it needs a height of
    // 143 / 1.6 = 89.375.
    EXPECT_EQ(lisp(L"(zoom-objects 1 0)"), L"\"30.5,15.5 89.375 view-changed\"") << "nothing picked: the extents, as wide as the screen shows them";
    EXPECT_EQ(zarnSelectionSetCount(), sets);
    EXPECT_EQ(odutRbLiveCount(), buffers);
}

}  // namespace
