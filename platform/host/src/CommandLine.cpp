/*
 * Writes the command line's text to a transcript and, when echo is on, to standard output as
 * UTF-8, while tracking how the current line stands. Messages, prompts and answers reach emit,
 * which updates both outputs. A line end that is due is first held as pending, so that the next
 * text can supply it without leaving an empty line. m_prompt holds the text since the last line
 * break, which lets a prompt continue a line already begun. The shared state is guarded by
 * m_mutex, and the helpers writeLocked and emit expect it to be held already.
 */
#include <host/CommandLine.h>

#include "ShownPaths.h"
#include "TextUtil.h"

#include <host/EditorInput.h>

#include <win32/Format.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <string_view>

namespace {

int printFormatted(const wchar_t* format, va_list args)
{
    if (!format)
        return -1;
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    // A format that cannot be measured returns -1 before anything is written.
    va_list counting;
    va_copy(counting, args);
    const int length = _vscwprintf(format, counting);
    va_end(counting);
    if (length < 0)
        return -1;
    const std::wstring text = zarnFormatV(format, args);
    zarnCommandLine().write(text);
    return static_cast<int>(text.size());
}

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The end of a line that ends a message rather than leading into a prompt.
bool endsAMessage(const std::wstring& line)
{
    if (line.empty())
        return false;
    const wchar_t last = line.back();
    return last == L'.' || last == L'\u3002' || last == L'!' || last == L'\uFF01' || last == L'*';
}

}  // namespace

// A prompt's last line in the one form: no empty default, no blank before
// its colon, and ": " at its end. A full-width colon counts as a colon.
std::wstring zarn::host::promptLineForm(std::wstring line)
{
    // Each "<>" goes together with the blanks before it: "Name <>:" becomes "Name:" here and
    // "Name: " at the end.
    for (size_t at; (at = line.find(L"<>")) != std::wstring::npos;) {
        size_t from = at;
        while (from > 0 && isBlank(line[from - 1]))
            --from;
        line.erase(from, at + 2 - from);
    }
    while (!line.empty() && isBlank(line.back()))
        line.pop_back();
    if (line.empty())
        return line;
    if (line.back() == L'\uFF1A')
        line.back() = L':';
    if (line.back() == L':') {
        line.pop_back();
        // Blanks before the colon go too, so "Name  :" and "Name" both end as "Name: ".
        while (!line.empty() && isBlank(line.back()))
            line.pop_back();
    }
    line += L": ";
    return line;
}

int kvutPrintf(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int printed = printFormatted(format, args);
    va_end(args);
    return printed;
}

int kvedPromptF(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int printed = printFormatted(format, args);
    va_end(args);
    return printed;
}

int kvedPrompt(const wchar_t* text)
{
    if (!text)
        return -1;
    zarnCommandLine().write(text);
    return static_cast<int>(wcslen(text));
}

void ZarnCommandLine::write(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLocked(text);
}

// Call with m_mutex held. The mutex is not recursive, so methods that already hold it must use
// this and not write.
void ZarnCommandLine::writeLocked(const std::wstring& written)
{
    if (written.empty() || m_quiet)
        return;
    const std::wstring text = zarn::host::withNativePaths(written);
    // Text that opens with a line break supplies the pending line end itself; adding another would
    // leave an empty line.
    if (m_lineEndPending && text[0] != L'\n') {
        emit(L"\n");
        m_prompt.clear();
    }
    m_lineEndPending = false;
    emit(text);
    // Only what follows the last break belongs to the current line: "a\nb" leaves "b", and text
    // ending in a break leaves nothing.
    const size_t lineBreak = text.rfind(L'\n');
    if (lineBreak == std::wstring::npos)
        m_prompt += text;
    else
        m_prompt.assign(text, lineBreak + 1, std::wstring::npos);
}

void ZarnCommandLine::writePrompt(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_quiet)
        return;
    // One line end before it at most, none where a line has just begun.
    std::wstring_view prompt(text);
    size_t breaks = 0;
    while (breaks < prompt.size() && prompt[breaks] == L'\n')
        ++breaks;
    prompt.remove_prefix(breaks);
    // True when the cursor already stands at the start of a line after some output, so a further
    // break would show as an empty line.
    const bool lineBegun = m_atLineStart && !m_lineEndPending && m_written;
    // A prompt starts a new line if it asked for one, if a line end is due, or if the current line
    // reads as a finished message, such as one ending in a full stop.
    const bool newLine = breaks > 0 || m_lineEndPending || endsAMessage(m_prompt);
    const bool lineEnd = newLine && !lineBegun;
    // Its last line: begun here, or going on with the line written so far.
    const size_t lineBreak = prompt.rfind(L'\n');
    if (!lineEnd && lineBreak == std::wstring_view::npos) {
        // The form is applied to the whole line, but only the part not yet shown is written:
        // "Point" followed by " :" gives "Point: ", so ": " is added. With "Point " already shown,
        // the form would change shown text, so the new piece is formed alone.
        const std::wstring whole = zarn::host::promptLineForm(m_prompt + std::wstring(prompt));
        // What was shown of the line already stays; what follows takes the form.
        writeLocked(whole.compare(0, m_prompt.size(), m_prompt) == 0
                        ? whole.substr(m_prompt.size())
                        : zarn::host::promptLineForm(std::wstring(prompt)));
        return;
    }
    const size_t lastBegins = lineBreak == std::wstring_view::npos ? 0 : lineBreak + 1;
    std::wstring written;
    // Room for the leading line break and the ": ".
    written.reserve(prompt.size() + 3);
    if (lineEnd)
        written += L'\n';
    written.append(prompt.substr(0, lastBegins));
    // Only the last line takes the prompt form; lines before it are written as given. In the
    // middle of a line, "\n\nPick <>:" comes out as "\nPick: ".
    written += zarn::host::promptLineForm(std::wstring(prompt.substr(lastBegins)));
    writeLocked(written);
}

void ZarnCommandLine::endLine()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only noted, not written: the next text decides whether a break must be added.
    if (!m_atLineStart)
        m_lineEndPending = true;
}

void ZarnCommandLine::writeAnswer(const std::wstring& answer)
{
    // What the terminal showed as it was typed, with its line end, is not
    // shown again: it only goes into the transcript.
    const bool shown = zarnEditorInput().takeAnswerShown();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_quiet)
        return;
    if (shown) {
        if (m_keepTranscript)
            m_transcript += answer;
        m_written = true;
        m_atLineStart = false;
        // The next write still emits the pending break, which the transcript needs, and this flag
        // makes emit drop it from standard output, where the terminal has already moved on.
        m_shownLineEnd = true;
    } else {
        emit(answer);
    }
    m_lineEndPending = true;
}

void ZarnCommandLine::emit(const std::wstring& text)
{
    if (text.empty())
        return;
    if (m_keepTranscript)
        m_transcript += text;
    m_written = true;
    m_atLineStart = text.back() == L'\n';
    if (m_echo) {
        // Standard output does not open with an empty line, nor repeats
        // the line end the terminal showed.
        std::string bytes = zarnToUtf8(text);
        // Drops one leading break at most, and from the echo only. If nothing remains, m_echoed
        // stays false until real text is echoed.
        if ((!m_echoed || m_shownLineEnd) && bytes[0] == '\n')
            bytes.erase(0, 1);
        m_shownLineEnd = false;
        m_echoed = m_echoed || !bytes.empty();
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
}

bool ZarnCommandLine::echoMidLine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_echo && m_echoed && !m_atLineStart && !m_shownLineEnd;
}

void ZarnCommandLine::echoPromptAgain()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_echo || m_prompt.empty())
        return;
    // Goes straight to standard output, so the transcript and the line state do not record the
    // prompt twice.
    const std::string bytes = zarnToUtf8(m_prompt);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void ZarnCommandLine::endShownLine()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_echo || m_quiet || !m_echoed || m_shownLineEnd)
        return;
    if (!m_atLineStart || m_lineEndPending) {
        // Opening with a break, this also settles a pending line end without doubling it.
        writeLocked(L"\n");
        std::fflush(stdout);
    }
    // Set after the write, because emit clears it; the next text's leading break is then dropped
    // from the echo.
    m_shownLineEnd = true;
}

void ZarnCommandLine::lineEndShown()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lineEndPending = false;
    m_shownLineEnd = true;
}

void ZarnCommandLine::flushEcho()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_echo)
        std::fflush(stdout);
}

std::wstring ZarnCommandLine::promptText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_prompt;
}

std::wstring ZarnCommandLine::text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transcript;
}

// Resets the transcript and the line state but not m_echoed or m_shownLineEnd, which describe what
// standard output has already received.
void ZarnCommandLine::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.clear();
    m_written = false;
    m_prompt.clear();
    m_lineEndPending = false;
    m_atLineStart = true;
}

void ZarnCommandLine::setEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echo = echo;
}

void ZarnCommandLine::setKeepTranscript(bool keep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepTranscript = keep;
    // Turning the transcript off also discards what was collected so far.
    if (!keep)
        m_transcript.clear();
}

bool ZarnCommandLine::echo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_echo;
}

void ZarnCommandLine::setQuiet(bool quiet)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quiet = quiet;
}

bool ZarnCommandLine::quiet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quiet;
}

void ZarnCommandLine::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_atLineStart || m_lineEndPending)
        emit(L"\n");
    m_lineEndPending = false;
    if (m_echo)
        std::fflush(stdout);
}

ZarnCommandLine& zarnCommandLine()
{
    static ZarnCommandLine commandLine;
    return commandLine;
}
