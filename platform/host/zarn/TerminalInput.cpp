#include "TerminalInput.h"

#include <win32/Utf16.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zarn {

namespace {

termios g_saved{};
volatile sig_atomic_t g_started = 0;
volatile sig_atomic_t g_resumed = 0;
void (*g_showPromptAgain)() = nullptr;

void applyKeyMode()
{
    termios keys = g_saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    // TCSANOW: what was typed ahead stays to be read.
    tcsetattr(STDIN_FILENO, TCSANOW, &keys);
}

void onStop(int);

void catchStop()
{
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// Ctrl-Z: the terminal takes back its own mode while zarn is stopped, and
// key mode again when zarn goes on; the line being typed is shown again.
void onStop(int)
{
    const int saved = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Going on (fg).
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    catchStop();
    if (g_started)
        applyKeyMode();
    g_resumed = 1;
    errno = saved;
}

// Where the terminal shows what zarn echoes: standard output when it is a
// terminal, else the terminal typed at.
int echoTarget()
{
    return isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
}

void show(const std::string& bytes)
{
    const int target = echoTarget();
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(target, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<size_t>(written);
    }
}

// The columns a character takes on a terminal: two for the wide ones of
// East Asian scripts, none for combining marks.
int columnsOf(char32_t c)
{
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F))
        return 0;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

// The length of the UTF-8 character a lead byte starts; 1 for a byte that
// starts none (it stays a character of its own, and the line is no UTF-8).
size_t utf8Length(unsigned char lead)
{
    if (lead < 0xC2)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF5)
        return 4;
    return 1;
}

int columnsOf(const std::string& character)
{
    const std::wstring wide = zarnFromUtf8(character);
    return wide.size() == 1 ? columnsOf(static_cast<char32_t>(wide[0])) : 1;
}

enum class KeyKind {
    kText,
    kEnter,
    kBackspace,
    kDelete,
    kLeft,
    kRight,
    kUp,
    kDown,
    kHome,
    kEnd,
    kEndOfTyping,   // Ctrl-D
    kKillBefore,    // Ctrl-U
    kNone,          // a key that does nothing here (function keys, Escape ...)
};

struct Key {
    KeyKind kind = KeyKind::kNone;
    std::string text;   // kText: one character
};

KeyKind csiKey(const std::string& parameters, char final)
{
    switch (final) {
    case 'A':
        return KeyKind::kUp;
    case 'B':
        return KeyKind::kDown;
    case 'C':
        return KeyKind::kRight;
    case 'D':
        return KeyKind::kLeft;
    case 'H':
        return KeyKind::kHome;
    case 'F':
        return KeyKind::kEnd;
    case '~': {
        const std::string first = parameters.substr(0, parameters.find(';'));
        if (first == "1" || first == "7")
            return KeyKind::kHome;
        if (first == "4" || first == "8")
            return KeyKind::kEnd;
        if (first == "3")
            return KeyKind::kDelete;
        return KeyKind::kNone;
    }
    default:
        return KeyKind::kNone;
    }
}

// The key the bytes start with and how many bytes it takes; 0 when the
// bytes break off inside it and more may come (`more`).
size_t decodeKey(const std::string& bytes, bool more, Key& key)
{
    key = Key();
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first == 0x1B) {
        if (bytes.size() == 1)
            return more ? 0 : 1;   // Escape alone
        const char second = bytes[1];
        if (second == '[') {
            // A control sequence: parameters, intermediates, a final byte.
            size_t at = 2;
            while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3F)
                ++at;
            const std::string parameters = bytes.substr(2, at - 2);
            while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2F)
                ++at;
            if (at == bytes.size())
                return more ? 0 : at;
            if (bytes[at] >= 0x40 && bytes[at] <= 0x7E) {
                key.kind = csiKey(parameters, bytes[at]);
                return at + 1;
            }
            return at;   // broken off by something else: dropped up to it
        }
        if (second == 'O') {
            // A key of the terminal's application mode.
            if (bytes.size() == 2)
                return more ? 0 : 2;
            key.kind = csiKey(std::string(), bytes[2]);
            return 3;
        }
        // Alt and a key: nothing here.
        const size_t length = 1 + utf8Length(static_cast<unsigned char>(second));
        return std::min(length, bytes.size());
    }
    if (first == '\r' || first == '\n') {
        key.kind = KeyKind::kEnter;
        return first == '\r' && bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1;
    }
    switch (first) {
    case 0x7F:
    case 0x08:
        key.kind = KeyKind::kBackspace;
        return 1;
    case 0x04:
        key.kind = KeyKind::kEndOfTyping;
        return 1;
    case 0x15:
        key.kind = KeyKind::kKillBefore;
        return 1;
    case 0x01:
        key.kind = KeyKind::kHome;
        return 1;
    case 0x05:
        key.kind = KeyKind::kEnd;
        return 1;
    case 0x02:
        key.kind = KeyKind::kLeft;
        return 1;
    case 0x06:
        key.kind = KeyKind::kRight;
        return 1;
    case 0x10:
        key.kind = KeyKind::kUp;
        return 1;
    case 0x0E:
        key.kind = KeyKind::kDown;
        return 1;
    case '\t':
        // A tab ends an answer as a space does; shown as one.
        key.kind = KeyKind::kText;
        key.text = " ";
        return 1;
    default:
        break;
    }
    if (first < 0x20)
        return 1;   // another control key: nothing
    const size_t length = utf8Length(first);
    if (bytes.size() < length)
        return more ? 0 : 1;
    key.kind = KeyKind::kText;
    key.text = bytes.substr(0, length);
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            key.text = bytes.substr(0, 1);
            return 1;
        }
    return length;
}

// The line being typed, a character a piece, with the cursor among them,
// and the lines typed before.
class LineEditor {
public:
    bool empty() const { return m_characters.empty(); }

    std::string text() const { return joined(0, m_characters.size()); }

    void insert(const std::string& character)
    {
        m_characters.insert(m_characters.begin() + static_cast<long>(m_cursor), character);
        ++m_cursor;
        const std::string after = joined(m_cursor, m_characters.size());
        show(character + after + back(columns(m_cursor, m_characters.size())));
    }

    void backspace()
    {
        if (m_cursor == 0)
            return;
        --m_cursor;
        show(back(columnsOf(m_characters[m_cursor])));
        deleteAtCursor();
    }

    void deleteForward()
    {
        if (m_cursor < m_characters.size())
            deleteAtCursor();
    }

    void left()
    {
        if (m_cursor == 0)
            return;
        --m_cursor;
        show(back(columnsOf(m_characters[m_cursor])));
    }

    void right()
    {
        if (m_cursor == m_characters.size())
            return;
        show(m_characters[m_cursor]);
        ++m_cursor;
    }

    void home()
    {
        show(back(columns(0, m_cursor)));
        m_cursor = 0;
    }

    void end()
    {
        show(joined(m_cursor, m_characters.size()));
        m_cursor = m_characters.size();
    }

    void killBefore()
    {
        if (m_cursor == 0)
            return;
        const int gone = columns(0, m_cursor);
        show(back(gone));
        m_characters.erase(m_characters.begin(), m_characters.begin() + static_cast<long>(m_cursor));
        m_cursor = 0;
        show(text() + std::string(static_cast<size_t>(gone), ' ') + back(columns(0, m_characters.size()) + gone));
    }

    void up()
    {
        if (m_recalled == 0)
            return;
        if (m_recalled == m_history.size())
            m_draft = m_characters;
        --m_recalled;
        replace(split(m_history[m_recalled]));
    }

    void down()
    {
        if (m_recalled >= m_history.size())
            return;
        ++m_recalled;
        replace(m_recalled == m_history.size() ? m_draft : split(m_history[m_recalled]));
    }

    // Enter: the line ends where the terminal shows it, and is remembered.
    std::string finish()
    {
        end();
        show("\n");
        const std::string line = text();
        if (!line.empty() && (m_history.empty() || m_history.back() != line))
            m_history.push_back(line);
        forget();
        return line;
    }

    // The line is dropped (an interrupt).
    void forget()
    {
        m_characters.clear();
        m_draft.clear();
        m_cursor = 0;
        m_recalled = m_history.size();
    }

    // After zarn was stopped: the line again, the cursor where it was.
    void showAgain() const
    {
        show(text() + back(columns(m_cursor, m_characters.size())));
    }

private:
    static std::string back(int count) { return std::string(static_cast<size_t>(count > 0 ? count : 0), '\b'); }

    static std::vector<std::string> split(const std::string& line)
    {
        std::vector<std::string> characters;
        for (size_t at = 0; at < line.size();) {
            Key key;
            const size_t used = decodeKey(line.substr(at), false, key);
            characters.push_back(line.substr(at, used));
            at += used;
        }
        return characters;
    }

    std::string joined(size_t from, size_t to) const
    {
        std::string text;
        for (size_t i = from; i < to; ++i)
            text += m_characters[i];
        return text;
    }

    int columns(size_t from, size_t to) const
    {
        int count = 0;
        for (size_t i = from; i < to; ++i)
            count += columnsOf(m_characters[i]);
        return count;
    }

    void deleteAtCursor()
    {
        const int gone = columnsOf(m_characters[m_cursor]);
        m_characters.erase(m_characters.begin() + static_cast<long>(m_cursor));
        const std::string after = joined(m_cursor, m_characters.size());
        show(after + std::string(static_cast<size_t>(gone), ' ') + back(columns(m_cursor, m_characters.size()) + gone));
    }

    void replace(const std::vector<std::string>& characters)
    {
        const int before = columns(0, m_characters.size());
        home();
        m_characters = characters;
        m_cursor = m_characters.size();
        const int now = columns(0, m_characters.size());
        const int left = before > now ? before - now : 0;
        show(text() + std::string(static_cast<size_t>(left), ' ') + back(left));
    }

    std::vector<std::string> m_characters;
    size_t m_cursor = 0;
    std::vector<std::string> m_history;
    std::vector<std::string> m_draft;
    size_t m_recalled = 0;
};

enum class Fetched { kBytes, kInterrupted, kEnd, kResumed, kNothingYet };

// More bytes of the terminal into `pending`, waiting at most `waitMs`
// (forever below 0); SIGINT is let through only while waiting.
Fetched fetch(std::string& pending, int waitMs)
{
    sigset_t waitMask;
    pthread_sigmask(SIG_BLOCK, nullptr, &waitMask);
    sigdelset(&waitMask, SIGINT);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    timespec timeout{waitMs / 1000, (waitMs % 1000) * 1000000L};
    const int ready = ppoll(&input, 1, waitMs < 0 ? nullptr : &timeout, &waitMask);
    if (ready < 0) {
        if (errno != EINTR)
            return Fetched::kEnd;
        if (g_resumed) {
            g_resumed = 0;
            return Fetched::kResumed;
        }
        return Fetched::kInterrupted;
    }
    if (ready == 0)
        return Fetched::kNothingYet;
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0) {
        pending.append(buffer, static_cast<size_t>(count));
        return Fetched::kBytes;
    }
    if (count < 0 && errno == EINTR)
        return g_resumed ? (g_resumed = 0, Fetched::kResumed) : Fetched::kInterrupted;
    // A terminal that hung up.
    return Fetched::kEnd;
}

}  // namespace

bool startTerminalInput(void (*showPromptAgain)())
{
    if (g_started || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_saved) != 0)
        return g_started != 0;
    g_showPromptAgain = showPromptAgain;
    applyKeyMode();
    termios now{};
    if (tcgetattr(STDIN_FILENO, &now) != 0 || (now.c_lflag & (ICANON | ECHO)) != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
        return false;
    }
    g_started = 1;
    catchStop();
    std::atexit(restoreTerminal);
    return true;
}

void restoreTerminal()
{
    if (g_started)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
}

void endTerminalInput()
{
    restoreTerminal();
    g_started = 0;
    signal(SIGTSTP, SIG_DFL);
}

bool terminalInputStarted()
{
    return g_started != 0;
}

StandardInputLine readTerminalLine(std::wstring& line)
{
    static std::string pending;   // read, not yet taken: typed ahead
    static LineEditor editor;
    static bool ended = false;
    std::fflush(stdout);
    for (;;) {
        if (pending.empty()) {
            if (ended)
                return StandardInputLine::kEnd;
            switch (fetch(pending, -1)) {
            case Fetched::kBytes:
            case Fetched::kNothingYet:
                continue;
            case Fetched::kInterrupted:
                // The terminal showed nothing of Ctrl-C: its mark is shown
                // as the terminal would, and the line typed so far dropped.
                if (g_saved.c_lflag & ECHOCTL)
                    show("^C");
                editor.forget();
                return StandardInputLine::kInterrupted;
            case Fetched::kResumed:
                if (g_showPromptAgain)
                    g_showPromptAgain();
                editor.showAgain();
                continue;
            case Fetched::kEnd:
                ended = true;
                continue;
            }
        }
        Key key;
        size_t used = decodeKey(pending, !ended, key);
        if (used == 0) {
            // A key broken off: the rest of its bytes come at once, or
            // it was all there was (Escape alone).
            const Fetched more = fetch(pending, 50);
            if (more == Fetched::kBytes)
                continue;
            if (more == Fetched::kInterrupted) {
                pending.clear();
                editor.forget();
                return StandardInputLine::kInterrupted;
            }
            used = decodeKey(pending, false, key);
        }
        pending.erase(0, used);
        switch (key.kind) {
        case KeyKind::kText:
            editor.insert(key.text);
            break;
        case KeyKind::kEnter: {
            const std::string bytes = editor.finish();
            line = zarnFromUtf8(bytes);
            return isValidUtf8(bytes) ? StandardInputLine::kLine : StandardInputLine::kNotUtf8;
        }
        case KeyKind::kBackspace:
            editor.backspace();
            break;
        case KeyKind::kDelete:
            editor.deleteForward();
            break;
        case KeyKind::kLeft:
            editor.left();
            break;
        case KeyKind::kRight:
            editor.right();
            break;
        case KeyKind::kUp:
            editor.up();
            break;
        case KeyKind::kDown:
            editor.down();
            break;
        case KeyKind::kHome:
            editor.home();
            break;
        case KeyKind::kEnd:
            editor.end();
            break;
        case KeyKind::kKillBefore:
            editor.killBefore();
            break;
        case KeyKind::kEndOfTyping:
            if (editor.empty())
                return StandardInputLine::kTypedEnd;
            editor.deleteForward();
            break;
        case KeyKind::kNone:
            break;
        }
    }
}

}  // namespace zarn
