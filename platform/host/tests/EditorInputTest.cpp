/*
 * Tests how queued text is cut into the answers that commands ask for. Each nextAnswer call takes
 * either the next word or, when spaces are allowed, the rest of the line, and a line source
 * supplies more once the queued lines are used up. An empty optional means the input has ended,
 * while an empty string is a plain Enter. The queue is shared by the whole process, so the fixture
 * clears it before and after each test.
 */
#include <host/EditorInput.h>

#include <gtest/gtest.h>

#include <deque>

namespace {

class EditorInputTest : public ::testing::Test {
protected:
    void SetUp() override { zarnEditorInput().clear(); }
    void TearDown() override { zarnEditorInput().clear(); }

    // Every answer until the input runs out, read as answers without spaces.
    static std::vector<std::wstring> answers()
    {
        std::vector<std::wstring> all;
        while (std::optional<std::wstring> answer = zarnEditorInput().nextAnswer(false))
            all.push_back(*answer);
        return all;
    }
};

using Answers = std::vector<std::wstring>;

struct QueueCase {
    const wchar_t* text;
    Answers expected;
};

class QueuedText : public EditorInputTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedText, SplitsIntoAnswersAsACadScript)
{
    zarnEditorInput().queue(GetParam().text);
    EXPECT_EQ(answers(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueuedText,
    ::testing::Values(QueueCase{L"LINE 0,0 1,1", {L"LINE", L"0,0", L"1,1"}},
                      // A final line break ends the last line and adds no Enter.
                      QueueCase{L"a\n", {L"a"}},
                      QueueCase{L"a\n\n", {L"a", L""}},
                      QueueCase{L"", {L""}},
                      // Every space answers: two in a row make an Enter, as does a trailing one.
                      QueueCase{L"a  b", {L"a", L"", L"b"}},
                      QueueCase{L"a ", {L"a", L""}},
                      QueueCase{L"a\tb", {L"a", L"b"}},
                      QueueCase{L"a\r\nb\r\n", {L"a", L"b"}},
                      QueueCase{L"; comment\nx\n;more\ny", {L"x", L"y"}}));

TEST_F(EditorInputTest, TextWithSpacesTakesTheRestOfTheLine)
{
    zarnEditorInput().queue(L"TEXT hello big world\nnext");
    EXPECT_EQ(zarnEditorInput().nextAnswer(false), L"TEXT");
    EXPECT_EQ(zarnEditorInput().nextAnswer(true), L"hello big world");
    EXPECT_EQ(zarnEditorInput().nextAnswer(true), L"next");
    EXPECT_FALSE(zarnEditorInput().nextAnswer(true).has_value());
}

TEST_F(EditorInputTest, LineSourceFollowsTheQueuedLines)
{
    std::deque<std::wstring> lines{L"; skipped", L"from source\r"};
    zarnEditorInput().queue(L"queued");
    zarnEditorInput().setLineSource([&lines](std::wstring& line) {
        // Returning false tells the input that the source has no more lines.
        if (lines.empty())
            return false;
        line = lines.front();
        lines.pop_front();
        return true;
    });
    EXPECT_TRUE(zarnEditorInput().hasQueuedInput());
    // Lines from the source are treated like queued ones: the comment line is skipped and the
    // trailing carriage return dropped.
    EXPECT_EQ(answers(), (Answers{L"queued", L"from", L"source"}));
    EXPECT_FALSE(zarnEditorInput().hasQueuedInput());
}

TEST_F(EditorInputTest, ClearDropsEverything)
{
    zarnEditorInput().queue(L"a b\nc");
    // Leaves a half-read line and a whole one, so that clear has both to drop.
    EXPECT_EQ(zarnEditorInput().nextAnswer(false), L"a");
    zarnEditorInput().clear();
    EXPECT_FALSE(zarnEditorInput().hasQueuedInput());
    EXPECT_FALSE(zarnEditorInput().nextAnswer(false).has_value());
}

}  // namespace
