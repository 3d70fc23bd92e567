/*
 * Feeds prompts with answers cut from queued lines or, once the queue is empty, from an optional
 * line source. One line at a time is current: startNextLine loads it, nextAnswer eats it piece by
 * piece, and the peek methods look without consuming. An interrupt is only a flag until the reader
 * notices it, and then it empties the queue and the current line. The take methods for the
 * interrupted, ran-out and shown states report each of these once and then reset.
 */
#include <host/EditorInput.h>

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <win32/Format.h>

#include <atomic>

namespace {

std::atomic<bool> g_interruptPending{false};

}  // namespace

void zarnInterrupt()
{
    // Only the atomic flag is touched here; the queues are emptied later by whoever reads the
    // input, so this needs no lock on them.
    g_interruptPending.store(true);
}

bool ZarnEditorInput::takePendingInterrupt()
{
    // The exchange reads and clears in one step, so one interrupt can't cancel twice. The line
    // source stays set.
    if (!g_interruptPending.exchange(false))
        return false;
    m_lines.clear();
    m_current.clear();
    m_position = 0;
    m_reading = false;
    m_interrupted = true;
    return true;
}

bool ZarnEditorInput::takeAnswerShown()
{
    const bool shown = m_lastAnswerShown;
    m_lastAnswerShown = false;
    return shown;
}

bool ZarnEditorInput::takeInterrupted()
{
    const bool interrupted = m_interrupted;
    m_interrupted = false;
    return interrupted;
}

bool ZarnEditorInput::takeRanOut()
{
    // Reports running out once; it can be reported again only after startNextLine has taken
    // another line.
    if (!m_ranOut || m_ranOutTaken)
        return false;
    m_ranOutTaken = true;
    return true;
}

std::wstring ZarnEditorInput::lineText() const
{
    return m_lineNumber > 0 ? zarnFormat(ZarnHostText{41082, L" (line %d)"}, m_lineNumber) : std::wstring();
}

void ZarnEditorInput::queue(const wchar_t* text)
{
    std::wstring all = text ? text : L"";
    size_t start = 0;
    for (;;) {
        const size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos) {
            // Empty text queues one empty line, an empty answer, while a closing newline adds
            // none: "a\n" gives "a", and "a\n\nb" gives "a", "" and "b".
            if (start < all.size() || start == 0)
                queueLine(all.substr(start));
            return;
        }
        queueLine(all.substr(start, end - start));
        start = end + 1;
        if (start == all.size())
            return;
    }
}

void ZarnEditorInput::queueLine(const std::wstring& line)
{
    queueLine(std::wstring(line));
}

void ZarnEditorInput::queueLine(std::wstring&& line)
{
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    m_lines.push_back(std::move(line));
}

// Puts lines ahead of the queue but leaves the current line alone, so its remaining answers come
// first. Unlike queue, empty text adds nothing.
void ZarnEditorInput::queueNext(const wchar_t* text)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (const wchar_t* c = text ? text : L""; *c; ++c) {
        if (*c == L'\n') {
            lines.push_back(line);
            line.clear();
        } else if (*c != L'\r') {
            line += *c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
}

void ZarnEditorInput::setLineSource(LineSource source)
{
    m_source = std::move(source);
}

void ZarnEditorInput::queueFront(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L'\n', start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos || end + 1 == text.size())
            break;
        start = end + 1;
    }
    if (m_reading) {
        const size_t rest = m_current.find_first_not_of(L" \t", m_position);
        if (rest != std::wstring::npos)
            lines.push_back(m_current.substr(rest));
        m_reading = false;
        m_current.clear();
        m_position = 0;
    }
    m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
}

// Also drops the line source and any pending interrupt, so a source has to be set again
// afterwards.
void ZarnEditorInput::clear()
{
    m_lineNumber = 0;
    m_interrupted = false;
    m_readingCommand = false;
    m_ranOut = false;
    m_ranOutTaken = false;
    m_lastAnswerShown = false;
    m_currentFromSource = false;
    m_sourceEchoes = false;
    g_interruptPending.store(false);
    m_lines.clear();
    m_current.clear();
    m_position = 0;
    m_reading = false;
    m_source = nullptr;
}

bool ZarnEditorInput::hasQueuedInput() const
{
    if (m_reading)
        return true;
    // Lines starting with a semicolon are comments that yield no answer, so a queue of only those
    // counts as empty. The line source is not asked.
    for (const std::wstring& line : m_lines)
        if (line.empty() || line[0] != L';')
            return true;
    return false;
}

bool ZarnEditorInput::startNextLine()
{
    for (;;) {
        std::wstring line;
        bool fromSource = false;
        m_skippedLine = false;
        if (!m_lines.empty()) {
            line = std::move(m_lines.front());
            m_lines.pop_front();
        } else {
            if (!m_source)
                return false;
            // The prompt is out before a line is waited for.
            zarnCommandLine().flushEcho();
            if (!m_source(line)) {
                // An interrupt may have ended the wait; taking it now lets nextAnswer tell a
                // cancel from input that ran out.
                takePendingInterrupt();
                return false;
            }
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            fromSource = true;
        }
        // Comment lines count too, so the number in lineText matches the position in the input.
        ++m_lineNumber;
        m_ranOutTaken = false;
        if (!line.empty() && line[0] == L';')
            continue;
        m_current = std::move(line);
        m_position = 0;
        m_reading = true;
        m_currentFromSource = fromSource;
        m_currentAfterSkippedLine = m_skippedLine;
        return true;
    }
}

// Returns nothing when interrupted or out of input; m_interrupted and m_ranOut tell which. An
// empty string is a real answer.
std::optional<std::wstring> ZarnEditorInput::nextAnswer(bool spacesAllowed)
{
    m_interrupted = false;
    m_ranOut = false;
    m_lastAnswerShown = false;
    m_lastFromSource = false;
    if (takePendingInterrupt())
        return std::nullopt;
    if (!m_reading && !startNextLine()) {
        m_ranOut = !m_interrupted;
        return std::nullopt;
    }

    // The first answer of a line the terminal showed as it was typed.
    m_lastAnswerShown = m_currentFromSource && m_sourceEchoes && m_position == 0;
    m_lastFromSource = m_currentFromSource;
    m_lastAfterSkippedLine = m_currentAfterSkippedLine;
    if (!spacesAllowed) {
        const size_t space = m_current.find_first_of(L" \t", m_position);
        if (space != std::wstring::npos) {
            std::wstring answer = m_current.substr(m_position, space - m_position);
            // With "10 20" the first call returns "10" and leaves the position at 3, the next
            // returns "20". Two spaces in a row give an empty answer between them.
            m_position = space + 1;   // the rest of the line, even if empty, is still to come
            return answer;
        }
    }
    std::wstring answer = m_current.substr(m_position);
    m_reading = false;
    m_current.clear();
    m_position = 0;
    return answer;
}

// Never loads a line, so it returns nothing between lines even when more are queued.
std::optional<std::wstring> ZarnEditorInput::peekAnswerOnLine() const
{
    if (!m_reading)
        return std::nullopt;
    const size_t space = m_current.find_first_of(L" \t", m_position);
    return m_current.substr(m_position, space == std::wstring::npos ? std::wstring::npos : space - m_position);
}

// Loads the next line if none is current but consumes nothing from it; takeLine then discards what
// was seen.
std::optional<std::wstring> ZarnEditorInput::peekLine()
{
    if (!m_reading)
        m_interrupted = false;
    if (!m_reading && !startNextLine())
        return std::nullopt;
    return m_current.substr(m_position);
}

void ZarnEditorInput::takeLine()
{
    m_reading = false;
    m_current.clear();
    m_position = 0;
}

ZarnEditorInput& zarnEditorInput()
{
    static ZarnEditorInput input;
    return input;
}
