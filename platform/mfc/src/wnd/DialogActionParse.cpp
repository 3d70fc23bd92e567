// Reading a script line as a dialog action (mfc/DialogActions.h).
#include <mfc/DialogActions.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>

#include <climits>
#include <cwctype>
#include <string_view>

namespace {

using Kind = ZarnDialogActionKind;

// Arguments each action word takes after it.
enum class Arguments {
  // The forms that begin with kId share the reading of the control id in zarnParseDialogAction's
  // first switch; its second switch reads what is special to each.
  kNone, kId, kIdState, kIdText, kIdItem, kKey, kIdCell, kIdItemText, kText, kIdPoint, kTurnsPoint, kIdColumn,
  kIdPosition, kDrag
};

struct Word {
  const wchar_t* name;
  Kind kind;
  Arguments arguments;
};

// Names have to be lower case, because the word from the line is lowered before it is compared.
// Several words share a form of arguments and differ only in kind.
const Word kWords[] = {
    {L"click", Kind::kClick, Arguments::kId},
    {L"check", Kind::kCheck, Arguments::kIdState},
    {L"type", Kind::kType, Arguments::kIdText},
    {L"pick", Kind::kPick, Arguments::kIdItem},
    {L"key", Kind::kKey, Arguments::kKey},
    {L"cell", Kind::kCell, Arguments::kIdCell},
    {L"dblclick", Kind::kCellDoubleClick, Arguments::kIdCell},
    {L"rclick", Kind::kCellRightClick, Arguments::kIdCell},
    {L"tree", Kind::kTree, Arguments::kIdItemText},
    {L"treedbl", Kind::kTreeDoubleClick, Arguments::kIdItemText},
    {L"treerclick", Kind::kTreeRightClick, Arguments::kIdItemText},
    {L"label", Kind::kLabel, Arguments::kText},
    {L"picture", Kind::kPicture, Arguments::kIdItemText},
    {L"ok", Kind::kOk, Arguments::kNone},
    {L"cancel", Kind::kCancel, Arguments::kNone},
    {L"clickat", Kind::kClickAt, Arguments::kIdPoint},
    {L"dblclickat", Kind::kDoubleClickAt, Arguments::kIdPoint},
    {L"wheel", Kind::kWheel, Arguments::kTurnsPoint},
    {L"header", Kind::kHeader, Arguments::kIdColumn},
    {L"slide", Kind::kSlide, Arguments::kIdPosition},
    {L"drag", Kind::kDrag, Arguments::kDrag},
    {L"drop", Kind::kDrop, Arguments::kIdItemText},
};

struct NamedKey {
  const wchar_t* name;
  UINT key;
};

// Single letters are not listed, since readKey works out their codes directly. These names must be
// lower case too.
const NamedKey kKeys[] = {
    {L"enter", VK_RETURN}, {L"escape", VK_ESCAPE}, {L"tab", VK_TAB},
    {L"delete", VK_DELETE}, {L"space", VK_SPACE},  {L"f2", VK_F2},
    {L"up", VK_UP},         {L"down", VK_DOWN},
    {L"left", VK_LEFT},     {L"right", VK_RIGHT},
};

bool isActionSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Reads the line word by word; the rest of it is text.
class Reader {
 public:
  explicit Reader(const std::wstring& line) : m_line(line) {}

  // Returns an empty string at the end of the line, which number() and the other callers treat as
  // a missing argument.
  std::wstring word() {
    skipSpaces();
    const size_t start = m_at;
    while (m_at < m_line.size() && !isActionSpace(m_line[m_at])) ++m_at;
    return m_line.substr(start, m_at - start);
  }

  // A decimal number from 0 up; false when the next word is none.
  bool number(int& value) {
    const std::wstring text = word();
    // Ten digits are enough for INT_MAX, 2147483647, and any ten digits fit a long long, so the
    // sum can't overflow before it is compared. A failed read leaves `value` unchanged, though the
    // word has been consumed.
    if (text.empty() || text.size() > 10) return false;
    long long read = 0;
    for (wchar_t c : text) {
      if (c < L'0' || c > L'9') return false;
      read = read * 10 + (c - L'0');
    }
    if (read > INT_MAX) return false;
    value = static_cast<int>(read);
    return true;
  }

  // What follows the one space after the last word, as it stands.
  std::wstring rest() {
    // Only one separator is dropped, so further blanks belong to the text: "type 5", two blanks
    // and "ab" gives the text " ab".
    if (m_at < m_line.size() && isActionSpace(m_line[m_at])) ++m_at;
    std::wstring text = m_line.substr(m_at);
    m_at = m_line.size();
    return text;
  }

  // Moves past blanks as it looks, so calling it ahead of rest() would lose leading blanks of the
  // text.
  bool atEnd() {
    skipSpaces();
    return m_at == m_line.size();
  }

 private:
  void skipSpaces() {
    while (m_at < m_line.size() && isActionSpace(m_line[m_at])) ++m_at;
  }

  // A reference, not a copy: the string has to outlive the Reader and stay unchanged while it
  // reads.
  const std::wstring& m_line;
  size_t m_at = 0;
};

// "Ctrl+Shift+A": the modifiers in any order, then the key.
bool readKey(const std::wstring& text, ZarnDialogAction& action) {
  const std::wstring name = lower(text);
  // Past the modifiers by an index: the line may hold any number of them.
  size_t at = 0;
  // For "ctrl+shift+a" the index goes 0, 5, 11 and leaves "a". A modifier counts only if something
  // follows it, so "ctrl+" alone is left as a key name and matches none.
  for (;;) {
    if (name.compare(at, 5, L"ctrl+") == 0 && name.size() - at > 5) {
      action.control = true;
      at += 5;
    } else if (name.compare(at, 6, L"shift+") == 0 && name.size() - at > 6) {
      action.shift = true;
      at += 6;
    } else {
      break;
    }
  }
  const std::wstring_view key = std::wstring_view(name).substr(at);
  if (key.size() == 1 && key[0] >= L'a' && key[0] <= L'z') {
    // The virtual-key code of a letter is its upper-case character, so "a" gives 0x41.
    action.key = static_cast<UINT>(std::towupper(key[0]));
    return true;
  }
  for (const NamedKey& named : kKeys) {
    if (key == named.name) {
      action.key = named.key;
      return true;
    }
  }
  // Modifier flags may be set by now even though the key is refused; the caller reads into a local
  // action and throws it away.
  return false;
}

// Returns false so that a caller can report and leave in one statement; a null `error` means the
// reason isn't wanted.
bool fail(std::wstring* error, const std::wstring& why) {
  if (error) *error = why;
  return false;
}

// Why a line is no action, in the user's language (the host's resource
// library): `format` is the built-in English, its "%s" the action's name
// or the line's first word.
bool failAs(std::wstring* error, unsigned id, const wchar_t* format, const std::wstring& name = std::wstring()) {
  return fail(error, zarnFormat(zarnHostLibraryText(id, format), name.c_str()));
}

}  // namespace

// Reads the action word, finds its row in kWords and takes the arguments in two switches. The
// result is built in a local and moved to `action` on success alone, so a refused line leaves the
// caller's action as it was; `error` is written only on failure.
bool zarnParseDialogAction(const std::wstring& line, ZarnDialogAction& action, std::wstring* error) {
  Reader reader(line);
  const std::wstring name = reader.word();
  if (name.empty()) return failAs(error, 41010, L"an empty line is no action");
  const std::wstring wanted = lower(name);
  const Word* word = nullptr;
  for (const Word& candidate : kWords)
    if (wanted == candidate.name) word = &candidate;
  if (!word) return failAs(error, 41011, L"\"%s\" is no action", name);

  ZarnDialogAction read;
  read.kind = word->kind;
  // A right click without a cell is one on the window with the focus.
  if (word->kind == Kind::kCellRightClick && reader.atEnd()) {
    read.kind = Kind::kRightClick;
    action = std::move(read);
    return true;
  }
  // Messages quote the table's spelling from here on, whatever case the line used.
  const std::wstring usage = word->name;
  switch (word->arguments) {
    case Arguments::kNone:
      // Just "ok" and "cancel" take no arguments, so the kind settles which button id is meant.
      read.id = word->kind == Kind::kOk ? IDOK : IDCANCEL;
      break;
    case Arguments::kId:
    case Arguments::kIdState:
    case Arguments::kIdText:
    case Arguments::kIdItem:
    case Arguments::kIdCell:
    case Arguments::kIdItemText:
    case Arguments::kIdPoint:
    case Arguments::kIdColumn:
    case Arguments::kIdPosition:
      if (!reader.number(read.id)) return failAs(error, 41012, L"\"%s\" needs a decimal control id", usage);
      break;
    case Arguments::kKey:
      if (!readKey(reader.word(), read))
        return failAs(error, 41013,
                      L"\"%s\" needs Enter, Escape, Tab, Delete, Space, Up, Down, Left, Right, F2 or a letter", usage);
      break;
    case Arguments::kText:
      // Nothing checks for emptiness here, so a bare "label" is accepted with an empty text.
      read.text = reader.rest();
      break;
    case Arguments::kTurnsPoint: {
      // Turns forward are positive, backward negative.
      std::wstring turns = reader.word();
      const bool backward = !turns.empty() && turns[0] == L'-';
      // The sign is taken off because number() accepts digits only: "-3" is read as 3 and negated
      // below.
      if (!turns.empty() && (turns[0] == L'-' || turns[0] == L'+')) turns.erase(0, 1);
      Reader count(turns);
      // This form has no control id, so `id` carries the turns. A lone sign leaves an empty word
      // and is refused like 0.
      if (!count.number(read.id) || !count.atEnd() || read.id == 0)
        return failAs(error, 41014, L"\"%s\" needs a number of turns other than 0", usage);
      if (backward) read.id = -read.id;
      // Points are stored with x in `number` and y in `column`, as clickat and dblclickat do.
      if (!reader.number(read.number) || !reader.number(read.column))
        return failAs(error, 41015, L"\"%s\" needs a client x and y after the turns", usage);
      break;
    }
    case Arguments::kDrag: {
      // The start point goes to `number` and `column`, the end point to toX and toY.
      if (!reader.number(read.number) || !reader.number(read.column) || !reader.number(read.toX) ||
          !reader.number(read.toY))
        return failAs(error, 41016, L"\"%s\" needs client points X0 Y0 X1 Y1", usage);
      if (!reader.atEnd()) {
        if (lower(reader.word()) != L"middle")
          return failAs(error, 41017, L"\"%s\" takes only \"middle\" after the points", usage);
        read.middle = true;
      }
      break;
    }
  }
  switch (word->arguments) {
    case Arguments::kIdState:
      // number() already refuses a minus sign, so only values above 1 are left to reject.
      if (!reader.number(read.number) || read.number > 1)
        return failAs(error, 41018, L"\"%s\" needs 0 or 1 after the id", usage);
      break;
    case Arguments::kIdText:
      // May be empty: "type 5" is a valid action with no text.
      read.text = reader.rest();
      break;
    case Arguments::kIdItem: {
      // A number is the item's position; any other text names the item.
      read.text = reader.rest();
      if (read.text.empty())
        return failAs(error, 41019, L"\"%s\" needs an item number or text after the id", usage);
      Reader item(read.text);
      int position = 0;
      // The whole text must be a number to count as a position: "3" becomes position 3 and the
      // text is cleared, while "3 apples" reads a 3 but isn't at its end and stays a name.
      if (item.number(position) && item.atEnd()) {
        read.number = position;
        read.text.clear();
      }
      break;
    }
    case Arguments::kIdCell:
      // The row goes to `number` and the column to `column`.
      if (!reader.number(read.number) || !reader.number(read.column))
        return failAs(error, 41020, L"\"%s\" needs a row and a column after the id", usage);
      break;
    case Arguments::kIdPoint:
      if (!reader.number(read.number) || !reader.number(read.column))
        return failAs(error, 41021, L"\"%s\" needs a client x and y after the id", usage);
      break;
    case Arguments::kIdColumn:
      if (!reader.number(read.column)) return failAs(error, 41022, L"\"%s\" needs a column after the id", usage);
      break;
    case Arguments::kIdPosition: {
      // A slider's position may lie below 0.
      const std::wstring word = reader.word();
      // Handled like the turns of the wheel, except that 0 is allowed and a leading plus is not.
      const bool negative = !word.empty() && word[0] == L'-';
      const std::wstring unsignedWord = negative ? word.substr(1) : word;
      Reader digits(unsignedWord);
      if (!digits.number(read.number) || !digits.atEnd())
        return failAs(error, 41023, L"\"%s\" needs a position after the id", usage);
      if (negative) read.number = -read.number;
      break;
    }
    case Arguments::kIdItemText:
      read.text = reader.rest();
      if (read.text.empty())
        return read.kind == Kind::kPicture ? failAs(error, 41025, L"\"%s\" needs a path after the id", usage)
                                           : failAs(error, 41026, L"\"%s\" needs the item's text after the id", usage);
      break;
    default:
      break;
  }
  // Forms that end in free text have used up the line by now. For the others any extra word is an
  // error, so "ok now" is refused.
  if (!reader.atEnd()) return failAs(error, 41024, L"\"%s\" takes nothing more", usage);
  action = std::move(read);
  return true;
}
