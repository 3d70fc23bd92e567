#pragma once
// What the user types, queued as lines: a script file or standard input
// for `zarn`, text queued by a test in-process.
//
// As in CAD scripts, a space or the end of a line ends an answer, so
// "SETVAR PICKADD 0" answers three prompts and an empty line is Enter;
// a prompt that takes text with spaces takes the rest of the line.
// Lines that begin with ";" are comments. When the input runs out every
// prompt is cancelled; an interrupt (Ctrl-C, zarnInterrupt) cancels the
// prompt waiting and drops what the input still held of the script.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ZarnEditorInput {
public:
    // Reads one more line into `line`; false when there is no more.
    using LineSource = std::function<bool(std::wstring& line)>;

    // Queues the lines of `text` ("\n" separates lines; a final line
    // break ends the last line, it adds no empty one).
    void queue(const wchar_t* text);
    void queueLine(const std::wstring& line);
    void queueLine(std::wstring&& line);
    // The same, but the lines come before the rest of the queue (after
    // the line being read): text sent to run next.
    void queueNext(const wchar_t* text);
    // Puts the lines of `text` before everything still to be read; the
    // rest of the line being read follows them as a line of its own.
    void queueFront(const std::wstring& text);

    // Where lines come from once the queued ones are used up.
    void setLineSource(LineSource source);
    bool hasLineSource() const { return static_cast<bool>(m_source); }

    // Drops everything queued, the line being read and the source.
    void clear();

    // Whether an answer is still to come from the queue (the source is
    // not asked).
    bool hasQueuedInput() const;

    // The next answer, or nothing when the input has run out or an
    // interrupt came (takeInterrupted then tells so, once).
    std::optional<std::wstring> nextAnswer(bool spacesAllowed);
    bool takeInterrupted();
    // Whether nextAnswer (or peekLine) gave nothing last because of an
    // interrupt; left as it is.
    bool interrupted() const { return m_interrupted; }
    // Whether nextAnswer gave nothing last because the input ran out (no
    // interrupt), for the first time since the last line was read: a prompt
    // that meets the end of the input so tells it, once.
    bool takeRanOut();

    // Lines the source gives were shown as they were typed (a terminal
    // echoes them): the first answer of such a line is not echoed again.
    void setSourceEchoes(bool echoes) { m_sourceEchoes = echoes; }
    bool sourceEchoes() const { return m_sourceEchoes; }
    // Whether the answer nextAnswer gave last came from the source (typed),
    // not from the queue (a script file, a test's text).
    bool lastAnswerFromSource() const { return m_lastFromSource; }
    // The source tells, while it reads, that it skipped a line it could
    // not use (standard input that is no UTF-8).
    void noteSkippedLine() { m_skippedLine = true; }
    // Whether the line of the answer nextAnswer gave last came right after
    // a skipped line: an Enter there is no Enter meant for "Command: ".
    bool lastAnswerAfterSkippedLine() const { return m_lastAfterSkippedLine; }
    // Whether the answer nextAnswer gave last was shown so; asked once,
    // by the command line as it echoes the answer.
    bool takeAnswerShown();

    // The number of lines taken so far, comments included, as
    // " (line N)" for messages; empty before the first.
    std::wstring lineText() const;

    // The answer nextAnswer(false) gives next when it lies on the line
    // being read (a LISP call at "Command: " takes the rest of its line so);
    // nothing between lines.
    std::optional<std::wstring> peekAnswerOnLine() const;

    // Whole lines, as dialogs, menus, message boxes and pickers take them
    // (mfc/ScriptLines.h): the rest of the line being read, else the next
    // line, left in place; nothing when the input has run out. takeLine
    // takes what peekLine gave.
    std::optional<std::wstring> peekLine();
    void takeLine();
    // Whether the line being read came from the source (typed), not from
    // the queue.
    bool readingLineFromSource() const { return m_reading && m_currentFromSource; }

    // Whether the answer being waited for is a command at "Command: " (the
    // command loop says so while it reads one): at a terminal the end of
    // typing there ends the session, at any other prompt it cancels.
    void setReadingCommand(bool reading) { m_readingCommand = reading; }
    bool readingCommand() const { return m_readingCommand; }

private:
    bool startNextLine();

    bool takePendingInterrupt();

    // Queued, not yet started; each leaves as it starts, so that a long
    // script's lines are not all kept to its end.
    std::deque<std::wstring> m_lines;
    std::wstring m_current;              // the line being read
    size_t m_position = 0;
    bool m_reading = false;
    bool m_currentFromSource = false;
    bool m_sourceEchoes = false;
    bool m_lastAnswerShown = false;
    bool m_lastFromSource = false;
    bool m_skippedLine = false;
    bool m_currentAfterSkippedLine = false;
    bool m_lastAfterSkippedLine = false;
    bool m_interrupted = false;
    bool m_readingCommand = false;
    bool m_ranOut = false;
    bool m_ranOutTaken = false;
    int m_lineNumber = 0;
    LineSource m_source;
};

ZarnEditorInput& zarnEditorInput();

// Asks the input to cancel the prompt waiting, as Ctrl-C does; safe to
// call from a signal handler.
void zarnInterrupt();

// One prompt as the editor asked it, for tests.
struct ZarnPromptRecord {
    std::wstring function;   // "kvedGetPoint", ...
    std::wstring prompt;
    int flags = 0;           // kvedInitGet's bits in force
    std::wstring keywords;   // kvedInitGet's keyword list in force
    int status = 0;          // what the prompt returned
    std::wstring answer;     // the last text typed at it
};

const std::vector<ZarnPromptRecord>& zarnPromptLog();
void zarnClearPromptLog();

// Whether the records kept for tests (the command line's transcript, the
// prompt and drag logs) keep everything, the default, or nothing beyond
// the command running: a console run, whose records nobody reads, would
// otherwise keep a few kilobytes for every command of a long script.
void zarnSetKeepRecords(bool keep);
bool zarnKeepsRecords();
