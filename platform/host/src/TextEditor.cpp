/*
 * Edits a clone of a multiline text through positions that count shown characters, not raw
 * contents. The contents are parsed anew for each operation into a map from shown characters to
 * their ranges, lines and columns; insertion and deletion use the ranges, and layout queries use
 * the lines and columns. The clone carries one extra closing paragraph, which counts, plain text
 * and searches leave out. A shared factory creates the editors and counts those still open.
 */
#include <host/TextEditor.h>

#include <host/System.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbField.h>
#include <drawing/DbXrecord.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// The paragraph break the editor closes its text with.
const wchar_t kClosingParagraph[] = L"\\P";

bool sameCharacter(wchar_t a, wchar_t b, bool matchCase) {
  return matchCase ? a == b : std::towlower(a) == std::towlower(b);
}

// Whether the pattern matches the characters from `at`, and where the match ends.
bool matchHere(const std::wstring& text, size_t at, size_t limit, const std::wstring& pattern, size_t p,
               bool matchCase, bool wildcards, size_t& matchEnd) {
  // The whole pattern has been used, so the match ends just before `at`; matchEnd is exclusive.
  if (p == pattern.size()) {
    matchEnd = at;
    return true;
  }
  // For a*c in abcbc the run first tries nothing, then b, so the match ends at 3 and not at 5.
  if (wildcards && pattern[p] == L'*') {
    for (size_t end = at; end <= limit; ++end)  // the shortest run that lets the rest match
      if (matchHere(text, end, limit, pattern, p + 1, matchCase, wildcards, matchEnd)) return true;
    return false;
  }
  // Tested only after the end of the pattern and the star, so a match may finish exactly at the
  // limit and a last star may match nothing there.
  if (at >= limit) return false;
  if (!(wildcards && pattern[p] == L'?') && !sameCharacter(text[at], pattern[p], matchCase)) return false;
  return matchHere(text, at + 1, limit, pattern, p + 1, matchCase, wildcards, matchEnd);
}

bool wordCharacter(wchar_t ch) { return std::iswalnum(ch) || ch == L'_'; }

// Typed text as the contents keep it: backslashes and braces escaped, line
// breaks as paragraphs.
OdString escaped(const OdString& text) {
  std::wstring out;
  for (wchar_t ch : text.str()) {
    if (ch == L'\\' || ch == L'{' || ch == L'}') {
      out += L'\\';
      out += ch;
    } else if (ch == L'\n') {
      // With carriage returns dropped, a CR LF pair gives one paragraph break, not two.
      out += kClosingParagraph;
    } else if (ch != L'\r') {
      out += ch;
    }
  }
  return OdString(out.c_str());
}

}  // namespace

// ------------------------------------------------------------ locations

void KvDbTextEditorLocation::release() { delete this; }

bool KvDbTextEditorLocation::isAtOrAfter(const KvDbTextEditorLocation* other) const {
  return other && m_index >= other->m_index;
}

KvDbTextEditorLocation* KvDbTextEditorLocation::next() const {
  // The last position is the character count itself, just before the closing paragraph. Each step
  // allocates a new location that stays allocated until release().
  if (m_index >= m_editor->characterCount()) return nullptr;
  return new KvDbTextEditorLocation(m_editor, m_index + 1);
}

void KvDbTextEditorLocation::lineExtents(double& top, double& height) const {
  double left = 0, z = 0, cell = 0, lineHeight = 0;
  m_editor->layoutOrigin(left, top, z, cell, lineHeight);
  const std::vector<KvDbTextEditor::Shown> shown = m_editor->shown();
  // An index past the end falls back to the last shown character, the closing paragraph, which
  // belongs to the line it ends.
  const int line = shown.empty() ? 0 : shown[static_cast<size_t>(std::min<int>(m_index, int(shown.size()) - 1))].line;
  int column = 0, row = 0;
  m_editor->columnLayout().place(line, column, row);
  top -= row * lineHeight;
  height = cell;
}

void KvDbTextEditorLocation::characterExtents(double& left, double& width) const {
  double top = 0, z = 0, cell = 0, lineHeight = 0;
  m_editor->layoutOrigin(left, top, z, cell, lineHeight);
  const std::vector<KvDbTextEditor::Shown> shown = m_editor->shown();
  if (shown.empty()) {
    width = 0;
    return;
  }
  const KvDbTextEditor::Shown& at = shown[static_cast<size_t>(std::min<int>(m_index, int(shown.size()) - 1))];
  const KvDbTextEditor::ColumnLayout columns = m_editor->columnLayout();
  int column = 0, row = 0;
  columns.place(at.line, column, row);
  if (!columns.offsets.empty()) left += columns.offsets[static_cast<size_t>(column)];
  // Every character takes a cell as wide as the text height, so at height 2.5 the character in
  // column 3 starts 7.5 from the left of its text column. A line break has no width.
  left += at.column * cell;
  width = at.value == L'\n' ? 0.0 : cell;
}

// ------------------------------------------------------------ cursor

void KvDbTextEditorCursor::reset() { m_index = m_editor->m_selectionStart; }

void KvDbTextEditorCursor::insertText(const OdString& text) {
  m_editor->insertAt(m_index, text);
  OdString plain = text;
  // Each inserted character shows as one position even when it is escaped, and carriage returns
  // vanish, so a, CR, LF, b moves the cursor by 3.
  plain.remove(L'\r');
  m_index += plain.getLength();
}

// ------------------------------------------------------------ the editor

KvDbTextEditor::KvDbTextEditor(OdDbMText* source) {
  m_mtext = OdDbMText::cast(source->clone());
  // A failed clone leaves the editor without a text; the factory tests for this and discards it.
  if (!m_mtext) return;
  m_mtext->setContents(source->contents() + kClosingParagraph);
  // The copy shows the text's own field: a copy of its "TEXT" field.
  if (OdDbFieldPtr field = OdDbField::cast(source->getField(L"TEXT", OdDb::kForRead))) {
    // The field is cloned as well, so the editor's text doesn't share the source's field object.
    OdDbFieldPtr copy = OdDbField::cast(field->clone());
    OdDbObjectId unused;
    if (copy) m_mtext->setField(L"TEXT", copy.get(), unused);
  }
}

std::vector<KvDbTextEditor::Shown> KvDbTextEditor::shown() const {
  std::vector<Shown> result;
  if (!m_mtext) return result;
  const std::wstring text = m_mtext->contents().str();
  int line = 0, column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t ch = text[i];
    const int begin = static_cast<int>(i);
    if (ch == L'{' || ch == L'}') continue;
    // A backslash with nothing after it is shown as itself.
    if (ch != L'\\' || i + 1 >= text.size()) {
      result.push_back({ch, begin, begin + 1, line, column++});
      continue;
    }
    const wchar_t code = text[++i];
    if (code == L'P' || code == L'N') {
      result.push_back({L'\n', begin, begin + 2, line, column});
      ++line;
      column = 0;
    } else if (std::wcschr(L"ACFHQTWfchqtwpS", code)) {
      // These codes take an argument up to a semicolon, so \H2.5;x shows only x. Without a
      // semicolon the rest of the contents shows nothing.
      const size_t end = text.find(L';', i);
      i = end == std::wstring::npos ? text.size() : end;
    } else if (!std::wcschr(L"LlOoKk", code)) {
      // Covers escaped characters: \{ shows as one brace, and its range spans both characters, so
      // deleting it takes the backslash too.
      result.push_back({code == L'~' ? L' ' : code, begin, begin + 2, line, column++});
    }
  }
  return result;
}

int KvDbTextEditor::characterCount() const {
  const std::vector<Shown> all = shown();
  // The closing paragraph is not part of the text.
  return all.empty() ? 0 : static_cast<int>(all.size()) - 1;
}

OdString KvDbTextEditor::plainText() const {
  const std::vector<Shown> all = shown();
  std::wstring out;
  for (size_t i = 0; i + 1 < all.size(); ++i) {
    // A break is one position but two characters here, so offsets into this text can't serve as
    // locations: a\Pb has 3 positions and gives 4 characters.
    if (all[i].value == L'\n')
      out += L"\r\n";
    else
      out += all[i].value;
  }
  return OdString(out.c_str());
}

KvDbTextEditorLocation* KvDbTextEditor::startOfText() const { return new KvDbTextEditorLocation(this, 0); }

KvDbTextEditorLocation* KvDbTextEditor::endOfText() const {
  return new KvDbTextEditorLocation(this, characterCount());
}

// The two locations give the range to search and receive the match. They change only on success,
// so a caller going on to the next match must set the end again.
bool KvDbTextEditor::findText(const OdString& text, int flags, KvDbTextEditorLocation* start,
                              KvDbTextEditorLocation* end) const {
  if (!start || !end || text.isEmpty()) return false;
  const std::vector<Shown> all = shown();
  std::wstring characters;
  // One character for each position, so an offset in this string is also a location index.
  for (size_t i = 0; i + 1 < all.size(); ++i) characters += all[i].value;
  std::wstring pattern;
  for (wchar_t ch : text.str())
    if (ch != L'\r') pattern += ch;
  const size_t limit = std::min<size_t>(static_cast<size_t>(std::max(end->m_index, 0)), characters.size());
  const bool matchCase = flags & kFindMatchCase, wholeWord = flags & kFindWholeWord,
             wildcards = flags & kFindWildcards;
  for (size_t at = static_cast<size_t>(std::max(start->m_index, 0)); at < limit; ++at) {
    size_t matchEnd = 0;
    // Empty matches are passed over. A pattern of stars alone matches nothing at every place and
    // so is never found.
    if (!matchHere(characters, at, limit, pattern, 0, matchCase, wildcards, matchEnd) || matchEnd == at) continue;
    // The neighbours are looked up in the whole text, even outside the range searched: cat in
    // concat is refused although the range may start at its c.
    if (wholeWord && ((at > 0 && wordCharacter(characters[at - 1])) ||
                      (matchEnd < characters.size() && wordCharacter(characters[matchEnd]))))
      continue;
    start->m_index = static_cast<int>(at);
    end->m_index = static_cast<int>(matchEnd);
    return true;
  }
  return false;
}

// Moves from the attachment point to the top left corner. A middle-centre text at 10,10 that is 4
// wide and 2 high gives left 8 and top 11.
void KvDbTextEditor::layoutOrigin(double& left, double& top, double& z, double& cell, double& lineHeight) const {
  const OdGePoint3d location = m_mtext->location();
  const double w = m_mtext->actualWidth(), h = m_mtext->actualHeight();
  left = location.x;
  top = location.y;
  z = location.z;
  switch (m_mtext->attachment()) {
    case OdDbMText::kTopCenter: left -= w / 2; break;
    case OdDbMText::kTopRight: left -= w; break;
    case OdDbMText::kMiddleLeft: top += h / 2; break;
    case OdDbMText::kMiddleCenter: left -= w / 2; top += h / 2; break;
    case OdDbMText::kMiddleRight: left -= w; top += h / 2; break;
    case OdDbMText::kBottomLeft: top += h; break;
    case OdDbMText::kBottomCenter: left -= w / 2; top += h; break;
    case OdDbMText::kBottomRight: left -= w; top += h; break;
    default: break;
  }
  cell = m_mtext->textHeight();
  lineHeight = cell * 5.0 / 3.0 * m_mtext->lineSpacingFactor();
}

void KvDbTextEditor::ColumnLayout::place(int line, int& column, int& row) const {
  column = 0;
  while (column + 1 < static_cast<int>(firstLines.size()) && line >= firstLines[static_cast<size_t>(column + 1)])
    ++column;
  row = line - (firstLines.empty() ? 0 : firstLines[static_cast<size_t>(column)]);
}

// First settles how many rows each column holds, then adds them up into the first line of each
// column and gives each its height and offset. Without a text the layout has no columns, which
// callers use as their sign to stop.
KvDbTextEditor::ColumnLayout KvDbTextEditor::columnLayout() const {
  ColumnLayout layout;
  if (!m_mtext) return layout;
  double left = 0, top = 0, z = 0, cell = 0, lineHeight = 0;
  layoutOrigin(left, top, z, cell, lineHeight);
  const std::vector<Shown> all = shown();
  const int lines = all.empty() ? 1 : all.back().line + 1;
  const OdDbMText::ColumnType type = m_mtext->getColumnType();
  // How many lines a column of the height holds: at least one.
  const auto rowsIn = [lineHeight](double height) {
    // The small addition keeps a full row when division falls just short: 2.9999999999 still
    // counts as 3.
    return lineHeight > 0 && height > 0 ? std::max(1, static_cast<int>(std::floor(height / lineHeight + 1e-9))) : 1;
  };
  std::vector<int> rows;
  if (type == OdDbMText::kNoColumns) {
    rows.push_back(lines);
  } else if (type == OdDbMText::kStaticColumns || !m_mtext->getColumnAutoHeight()) {
    const int count = m_mtext->getColumnCount();
    for (int i = 0; i < count; ++i) {
      if (type == OdDbMText::kStaticColumns)
        rows.push_back(m_mtext->height() > 0 ? rowsIn(m_mtext->height()) : (lines + count - 1) / count);
      else
        rows.push_back(rowsIn(m_mtext->getColumnHeight(i)));
    }
  } else {
    // Automatic height makes as many columns as the lines need: 10 lines at 4 rows each give 3.
    // Without a set height one column holds everything.
    const int perColumn = m_mtext->height() > 0 ? rowsIn(m_mtext->height()) : lines;
    for (int i = 0; i < std::max(1, (lines + perColumn - 1) / perColumn); ++i) rows.push_back(perColumn);
  }
  const double width = type == OdDbMText::kNoColumns || m_mtext->getColumnWidth() <= 0
                           ? std::max(m_mtext->width(), m_mtext->actualWidth())
                           : m_mtext->getColumnWidth();
  layout.width = width;
  const int count = static_cast<int>(rows.size());
  int first = 0;
  for (int i = 0; i < count; ++i) {
    layout.firstLines.push_back(first);
    first += rows[static_cast<size_t>(i)];
    double height = m_mtext->actualHeight();
    if (type == OdDbMText::kDynamicColumns && !m_mtext->getColumnAutoHeight())
      height = m_mtext->getColumnHeight(i);
    else if (type != OdDbMText::kNoColumns)
      height = m_mtext->height() > 0 ? m_mtext->height() : rows[static_cast<size_t>(i)] * lineHeight;
    layout.heights.push_back(height);
    // Reversed flow puts the first column rightmost: of three columns 10 wide with a gutter of 2,
    // it starts at offset 24.
    const int slot = m_mtext->getColumnFlowReversed() ? count - 1 - i : i;
    layout.offsets.push_back(slot * (width + (type == OdDbMText::kNoColumns ? 0.0 : m_mtext->getColumnGutterWidth())));
  }
  return layout;
}

int KvDbTextEditor::numColumns() const { return static_cast<int>(columnLayout().firstLines.size()); }

bool KvDbTextEditor::columnBoxes(int column, KvDbTextEditorBox& single, KvDbTextEditorBox& multiple) const {
  const ColumnLayout layout = columnLayout();
  // Also stops an editor without a text, whose layout is empty, before the text is used below.
  if (column < 0 || column >= static_cast<int>(layout.firstLines.size())) return false;
  double left = 0, top = 0, z = 0, cell = 0, lineHeight = 0;
  layoutOrigin(left, top, z, cell, lineHeight);
  const size_t at = static_cast<size_t>(column);
  multiple.position = OdGePoint3d(left + layout.offsets[at], top, z);
  multiple.width = layout.width;
  multiple.height = layout.heights[at];
  single = multiple;
  // Only the first column has a separate single box, which covers the text as a whole; for the
  // others both boxes are the same.
  if (column == 0) {
    single.position = OdGePoint3d(left, top, z);
    single.width = std::max(m_mtext->width(), m_mtext->actualWidth());
    single.height = m_mtext->actualHeight();
  }
  return true;
}

// Ends given in reverse are swapped, and a missing end gives an empty selection at the start. The
// cursor stays where it is until its reset().
void KvDbTextEditor::select(const KvDbTextEditorLocation* start, const KvDbTextEditorLocation* end) {
  const int count = characterCount();
  m_selectionStart = start ? std::clamp(start->m_index, 0, count) : 0;
  m_selectionEnd = end ? std::clamp(end->m_index, 0, count) : m_selectionStart;
  if (m_selectionEnd < m_selectionStart) std::swap(m_selectionStart, m_selectionEnd);
}

void KvDbTextEditor::insertAt(int index, const OdString& text) {
  const std::vector<Shown> all = shown();
  std::wstring contents = m_mtext->contents().str();
  // The highest index is the one before the closing paragraph, so text added at the end still
  // comes ahead of that break.
  index = std::clamp(index, 0, characterCount());
  // After the character before, so the text takes its formatting; at the
  // start before the first character.
  const size_t at = index > 0 ? static_cast<size_t>(all[static_cast<size_t>(index - 1)].end)
                              : static_cast<size_t>(all.empty() ? contents.size() : all[0].begin);
  contents.insert(at, escaped(text).str());
  m_mtext->setContents(OdString(contents.c_str()));
}

void KvDbTextEditor::deleteSelection() {
  const std::vector<Shown> all = shown();
  std::wstring contents = m_mtext->contents().str();
  // Only the characters go; codes between them stay as they came.
  for (int i = m_selectionEnd - 1; i >= m_selectionStart; --i) {
    const Shown& ch = all[static_cast<size_t>(i)];
    // The ranges were taken before the first erase. Going from the last character back keeps those
    // still to be used valid.
    contents.erase(static_cast<size_t>(ch.begin), static_cast<size_t>(ch.end - ch.begin));
  }
  m_mtext->setContents(OdString(contents.c_str()));
  m_selectionEnd = m_selectionStart;
  // The cursor moves to where the text was, so text inserted next replaces what was deleted.
  m_cursor.m_index = m_selectionStart;
}

void KvDbTextEditor::close() {
  // The count must drop before the editor deletes itself, and the editor can't be used after this
  // call.
  if (m_factory) --m_factory->m_open;
  delete this;
}

// ------------------------------------------------------------ the factory

KvDbTextEditor* KvDbTextEditorFactory::newTextEditor(OdDbMText* mtext) {
  if (!mtext) return nullptr;
  KvDbTextEditor* editor = new KvDbTextEditor(mtext);
  if (!editor->mtext()) {
    delete editor;
    return nullptr;
  }
  // Set only for a usable editor, so each increase of the open count is matched by its close().
  editor->m_factory = this;
  ++m_open;
  return editor;
}

OdDbMText* KvDbTextEditorFactory::convertToMText(OdDbText* text, OdDbObjectId& temporaryId, double& widthFactor) {
  // Both results get their defaults before the null test, so they are defined even when no text
  // comes back.
  temporaryId = OdDbObjectId::kNull;
  widthFactor = 1.0;
  if (!text) return nullptr;
  // detach() gives up the smart pointer's hold, so the new text passes to the caller.
  OdDbMText* mtext = static_cast<OdDbMText*>(OdDbMText::createObject().detach());
  mtext->setNormal(text->normal());
  mtext->setLocation(text->position());
  mtext->setAttachment(OdDbMText::kBottomLeft);
  mtext->setTextHeight(text->height());
  mtext->setRotation(text->rotation());
  mtext->setTextStyle(text->textStyle());
  // Single-line text may hold literal braces and backslashes, which would act as formatting codes
  // if they weren't escaped.
  mtext->setContents(escaped(text->textString()));
  // Handed back separately, as the new text isn't given the factor here.
  widthFactor = text->widthFactor();
  if (OdDbDatabase* database = text->database()) {
    // An empty record added to the database supplies the temporary id; a text outside any database
    // leaves it null.
    OdDbXrecordPtr marker = OdDbXrecord::createObject();
    temporaryId = database->addOdDbObject(marker.get(), database->getNamedObjectsDictionaryId());
  }
  return mtext;
}

KvDbTextEditorFactory* CJwSystem::textEditorFactory() {
  static KvDbTextEditorFactory factory;
  return &factory;
}
