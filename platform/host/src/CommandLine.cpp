#include <host/CommandLine.h>

#include <host/EditorInput.h>

#include <win32/Format.h>
#include <win32/Utf16.h>

#include <cstdio>

namespace {

int printFormatted(const wchar_t* format, va_list args)
{
    if (!format)
        return -1;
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

}  // namespace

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
    if (text.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_quiet)
        return;
    if (m_lineEndPending && text[0] != L'\n') {
        emit(L"\n");
        m_prompt.clear();
    }
    m_lineEndPending = false;
    emit(text);
    const size_t lineBreak = text.rfind(L'\n');
    if (lineBreak == std::wstring::npos)
        m_prompt += text;
    else
        m_prompt = text.substr(lineBreak + 1);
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
        m_transcript += answer;
        m_atLineStart = false;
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
    m_transcript += text;
    m_atLineStart = text.back() == L'\n';
    if (m_echo) {
        // Standard output does not open with an empty line, nor repeats
        // the line end the terminal showed.
        std::string bytes = zarnToUtf8(text);
        if ((!m_echoed || m_shownLineEnd) && bytes[0] == '\n')
            bytes.erase(0, 1);
        m_shownLineEnd = false;
        m_echoed = m_echoed || !bytes.empty();
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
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

void ZarnCommandLine::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.clear();
    m_prompt.clear();
    m_lineEndPending = false;
    m_atLineStart = true;
}

void ZarnCommandLine::setEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echo = echo;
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
