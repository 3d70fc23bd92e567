// Jigs as a program drags them (tests/data/JigCases.cs): the host's drag
// loop asks the program's sampler at each pointer position, updates the
// entity or draws the program's picture, and the drag's result comes back.
#include "JigCasesProgram.h"

#include <host/Jig.h>

namespace {

// Each case types one LISP call with its pointer answers and then checks two separate accounts of
// the same drag. One is the string the program returns, which jigAnswerOf takes out of the
// transcript; the other is the host's record, read through zarnLastDrag. That record belongs to
// the latest drag, so it is read before the next run. In the answers a point written with ~ is a
// position passed on the way, and a plain point ends the drag.
size_t occurrences(const std::wstring& text, const std::wstring& part)
{
    size_t found = 0;
    // The search goes on behind the whole match, so overlapping matches count once. The part must
    // not be empty, since the position would then not advance.
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

using ManagedJigs = JigCasesPrograms;

TEST_F(ManagedJigs, AnEntityJigUpdatesItsEntityAtEachPointerMove)
{
    // In the first row the three positions 1,1, 2,2 and 3,4 give three samples and three updates,
    // and the circle ends at the last of them. A drag ended by a keyword, by Enter or by the end
    // of the answers updates nothing.
    const struct {
        const wchar_t* settings;
        const wchar_t* answers;
        const wchar_t* result;
        int updates;
    } cases[] = {
        {L"", L"~1,1 ~2,2 3,4",
         L"OK|(3,4,0)||OK (1,1,0);OK (2,2,0);OK (3,4,0)|(3,4,0)", 3},
        // What the sampler answers is not the host's business: the last
        // acquisition's status is.
        {L"", L"~1,1 1,1", L"OK|(1,1,0)||OK (1,1,0);OK (1,1,0)|(1,1,0)", 2},
        {L"cancel", L"~1,1 3,4", L"OK|(3,4,0)||OK (1,1,0);OK (3,4,0)|(0,0,0)", 2},
        {L"kw=Base,Radius", L"R", L"Keyword|-|Radius|Keyword (0,0,0) Radius|(0,0,0)", 0},
        // Enter ends the drag with the default; there is nothing to update.
        {L"null default=7,8,0", L"", L"OK|(7,8,0)||OK (7,8,0)|(0,0,0)", 0},
        {L"null", L"", L"None|-||None (0,0,0)|(0,0,0)", 0},
        {L"", L"", L"Cancel|-||None (0,0,0);Cancel (0,0,0)|(0,0,0)", 0},
        // Never acquiring: the host hears "no change" and nothing is taken.
        {L"none", L"~1,1 3,4", L"None|-|||(0,0,0)", 0},
    };
    for (const auto& c : cases) {
        // The answers start on the line after the call. For an empty answer the newline that run
        // appends leaves one empty line.
        const std::wstring out = run(std::wstring(L"(jig-circle \"") + c.settings + L"\")\n" + c.answers);
        EXPECT_EQ(jigAnswerOf(out), c.result) << c.settings << L" / " << c.answers;
        EXPECT_EQ(zarnLastDrag().updates, c.updates) << c.settings;
        // With no update there may be no drawn entity to look at, so back() is read only after an
        // update and a check for emptiness.
        if (c.updates > 0) {
            ASSERT_FALSE(zarnLastDrag().drawnClasses.empty());
            EXPECT_EQ(zarnLastDrag().drawnClasses.back(), L"OdDbCircle") << "the host draws the program's circle";
        }
    }
}

TEST_F(ManagedJigs, ThePromptIsShownOnceWhateverItsLetterCase)
{
    const std::wstring out = run(L"(jig-circle \"case\")\n~1,1 ~2,2 ~3,3 4,4");
    EXPECT_EQ(occurrences(out, L"Center of circle: "), 1u) << out;
    EXPECT_EQ(occurrences(out, L"CENTER"), 0u) << out;
}

TEST_F(ManagedJigs, ASamplerThatThrowsEndsTheDragAndIsReported)
{
    const std::wstring out = run(L"(jig-circle \"throw\")\n~1,1 ~2,2 3,3");
    EXPECT_EQ(jigAnswerOf(out), L"Cancel|-||OK (1,1,0)|(1,1,0)");
    // The host counts three samples, while the program's own list stops after (1,1,0): the throw
    // comes at the second position.
    EXPECT_EQ(zarnLastDrag().samples, 3) << "the program is not asked again";
    // The message holds a percent sign, so the text matches only if it is printed literally and
    // not used as a format.
    EXPECT_NE(out.find(L"System.InvalidOperationException: sampler at 100%"), std::wstring::npos) << out;
}

TEST_F(ManagedJigs, ADrawJigDrawsItsOwnPicture)
{
    EXPECT_EQ(jigAnswerOf(run(L"(jig-ray \"line\")\n~1,1 5,0")), L"OK|(5,0,0)||OK (1,1,0);OK (5,0,0)");
    // The record is copied here, so the runs further down cannot change what these checks compare.
    const ZarnDragRecord drag = zarnLastDrag();
    EXPECT_EQ(drag.updates, 2);
    ASSERT_EQ(drag.lastPicture.size(), 1u);
    EXPECT_EQ(drag.lastPicture[0].what, L"polyline");
    ASSERT_EQ(drag.lastPicture[0].points.size(), 2u);
    EXPECT_EQ(drag.lastPicture[0].points[1], OdGePoint3d(5, 0, 0));
    EXPECT_EQ(drag.drawnClasses.back(), L"CJigMEntity");

    run(L"(jig-ray \"plain\")\n~1,1 5,0");
    EXPECT_TRUE(zarnLastDrag().lastPicture.empty()) << "the base class draws nothing";

    run(L"(jig-ray \"viewport\")\n~1,1 5,0");
    ASSERT_EQ(zarnLastDrag().lastPicture.size(), 1u) << "an incomplete world picture is drawn in the viewport";
    EXPECT_EQ(zarnLastDrag().lastPicture[0].what, L"circle");
    EXPECT_EQ(zarnLastDrag().lastPicture[0].points[0], OdGePoint3d(5, 0, 0));
}

TEST_F(ManagedJigs, DistancesAnglesAndTextsAreAcquiredWithTheirDefaults)
{
    // The distances are measured from the origin: 3,4 gives 5 and 6,8 gives 10.
    EXPECT_EQ(jigAnswerOf(run(L"(jig-ray \"distance\")\n~3,4 6,8")), L"OK|10||OK 5;OK 10");
    // From 0,0 to 0,1 the direction is a quarter turn, 1.5707963267949. The sample list shows the
    // same value with six decimals.
    EXPECT_EQ(jigAnswerOf(run(L"(jig-ray \"angle\")\n~0,0 0,1")), L"OK|1.5707963267949||OK 0;OK 1.570796")
        << "from the first point of the drag";
    EXPECT_EQ(jigAnswerOf(run(L"(jig-ray \"text\")\nhello")), L"OK|-|hello|OK 'hello'");
}

TEST_F(ManagedJigs, DroppedJigsAreCollected)
{
    EXPECT_EQ(jigAnswerOf(run(L"(jig-churn)")), L"done");
}

}  // namespace
