#pragma once
// The host's command line: everything the system prints, every prompt and
// what the user typed at it. It is kept as a transcript that tests read and
// clear, and echoed to standard output when the host runs as `zarn`.
#include <mutex>
#include <string>

// Formatted output to the command line, with the Windows run time's format
// semantics ("%s" is a wide string). Returns the number of characters
// printed, or -1 for a bad format.
int kvutPrintf(const wchar_t* format, ...);

// A prompt or message printed as it stands.
int kvedPrompt(const wchar_t* text);
// A prompt or message formatted as kvutPrintf formats.
int kvedPromptF(const wchar_t* format, ...);

class ZarnCommandLine {
public:
    // Appends text to the transcript (and to standard output when echoing).
    void write(const std::wstring& text);

    // A prompt, shown in the one form every prompt takes: on a line of its
    // own after a message (one line end, never an empty line before it),
    // without an empty default ("<>"), and ending with ": " (a colon with
    // no space before it, one space after), whatever its text ends with.
    void writePrompt(const std::wstring& text);

    // Ends the line written so far, if any: the next text starts a line.
    void endLine();

    // What the user typed, followed by the Enter that ended it: the line
    // break is written before the next text unless that text begins with one.
    // An answer the terminal already showed (EditorInput::takeAnswerShown)
    // goes into the transcript only.
    void writeAnswer(const std::wstring& answer);

    std::wstring text() const;
    void clear();

    // The prompt the command line shows: what was written on its last line
    // before the answer typed there ("Command: " while a command typed at
    // it runs, until something else is written on a new line).
    std::wstring promptText() const;

    void setEcho(bool echo);
    bool echo() const;

    // Whether written text is kept in the transcript (the default). A
    // console run echoes it and keeps none: nobody reads it back there.
    void setKeepTranscript(bool keep);

    // While quiet, what is written is dropped (a command run with CMDECHO
    // 0 from inside another shows nothing).
    void setQuiet(bool quiet);
    bool quiet() const;

    // Whether standard output stands in the middle of a line (a prompt
    // waiting for its answer).
    bool echoMidLine() const;
    // Shows the prompt waiting again on standard output, after a line of
    // zarn's own (on standard error, to the same place) broke its line.
    void echoPromptAgain();
    // Ends the line standing on standard output now, if any, so that what
    // comes next there (a line typed at the terminal, a line of zarn's own
    // on standard error) starts a line of its own; a text that begins with a
    // line end then does not leave an empty line.
    void endShownLine();
    // Standard output stands at the start of a line the terminal began (a
    // line typed at it ended): a text that begins with a line end does not
    // leave an empty line there.
    void lineEndShown();

    // Ends the last line on standard output, as a console program should.
    void finish();
    // Hands what was echoed to standard output on. Echoed text is buffered
    // until a command ends or a line is read from outside, so that prompts
    // show before the host waits and a command costs no write per piece.
    void flushEcho();

private:
    void writeLocked(const std::wstring& text);
    void emit(const std::wstring& text);

    mutable std::mutex m_mutex;
    std::wstring m_transcript;
    std::wstring m_prompt;   // the last line as written, without the answer
    bool m_echo = false;
    bool m_keepTranscript = true;
    bool m_written = false;  // anything since clear(), kept or not
    bool m_echoed = false;   // anything written to standard output yet
    bool m_lineEndPending = false;
    bool m_atLineStart = true;
    bool m_quiet = false;
    bool m_shownLineEnd = false;   // standard output stands after a line end the terminal showed
};

ZarnCommandLine& zarnCommandLine();
