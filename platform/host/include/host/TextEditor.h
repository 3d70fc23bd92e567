#pragma once
// The host's in-place text editor and its factory. The editor works on a
// multiline text of its own, a copy of the one it was opened on, whose
// contents are kept as the drawing keeps them (format codes included) and end
// in the closing paragraph break every in-place editor gives its text.
// Locations count the characters the text shows (a paragraph break shows as
// one); finding, inserting and deleting work on those characters and leave
// the format codes as they came.
//
// Layout: as the drawing's multiline text lays it out, every character is a
// cell of the text height and lines lie 5/3 of the height times the spacing
// factor apart. Layout coordinates are those of the text lying unrotated in
// the XY plane at its location. Lines fill the text's columns in turn
// (OdDbMText's column settings): without columns one; static columns the
// column count, each holding the lines the defined height takes (the
// lines shared out evenly without a height); dynamic columns as many as
// the lines need at the defined height (auto height) or one per height set;
// lines left over stay in the last column. A text whose settings give no
// column (a count of 0) shows none. Columns stand the column width (the
// text's width without one) plus the gutter apart, right to left when the
// flow is reversed.
#include <drawing/CmColor.h>
#include <drawing/DbMText.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbText.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdString.h>

#include <vector>

class KvDbTextEditor;
class KvDbTextEditorFactory;

// A place in the editor's text: before the shown character of its index,
// the end after the last. Made by the editor; released by its holder.
class KvDbTextEditorLocation {
 public:
  void release();
  bool isAtOrAfter(const KvDbTextEditorLocation* other) const;
  // A new location one character on; null at the end of the text.
  KvDbTextEditorLocation* next() const;
  // The line the location stands on: its top and height, in layout coordinates.
  void lineExtents(double& top, double& height) const;
  // The character after the location: its left and width.
  void characterExtents(double& left, double& width) const;
  int index() const { return m_index; }

 private:
  friend class KvDbTextEditor;
  KvDbTextEditorLocation(const KvDbTextEditor* editor, int index) : m_editor(editor), m_index(index) {}
  ~KvDbTextEditorLocation() = default;
  const KvDbTextEditor* m_editor;
  int m_index;
};

// The editor's cursor: reset puts it at the start of the selection; text
// inserted goes in there as typed (shown as given) and the cursor moves past it.
class KvDbTextEditorCursor {
 public:
  void reset();
  void insertText(const OdString& text);

 private:
  friend class KvDbTextEditor;
  explicit KvDbTextEditorCursor(KvDbTextEditor* editor) : m_editor(editor) {}
  KvDbTextEditor* m_editor;
  int m_index = 0;
};

// A box of the layout: its top-left corner, width and height.
struct KvDbTextEditorBox {
  OdGePoint3d position;
  double width = 0.0;
  double height = 0.0;
};

class KvDbTextEditor {
 public:
  // Find options: case matters; the match stands as a whole word; "?" stands
  // for one character and "*" for any run of them.
  enum FindFlags { kFindMatchCase = 0x1, kFindWholeWord = 0x2, kFindWildcards = 0x10 };

  // The editor's multiline text (owned by the editor): a copy of the text
  // edited, with a copy of its "TEXT" field.
  OdDbMText* mtext() const { return m_mtext.get(); }
  // New locations at the start of the text and at its end (before the
  // closing paragraph break).
  KvDbTextEditorLocation* startOfText() const;
  KvDbTextEditorLocation* endOfText() const;
  // Searches from start to end; on success start and end bound the match.
  bool findText(const OdString& text, int flags, KvDbTextEditorLocation* start, KvDbTextEditorLocation* end) const;

  int numColumns() const;
  // The column's box while the text has one column (for column 0 the whole
  // text's box), and while it has several (the column's own: its width and
  // height); false for a column the layout does not show.
  bool columnBoxes(int column, KvDbTextEditorBox& single, KvDbTextEditorBox& multiple) const;

  void select(const KvDbTextEditorLocation* start, const KvDbTextEditorLocation* end);
  KvDbTextEditorCursor* cursor() { return &m_cursor; }
  // Removes the selected characters; the cursor stands where they were.
  void deleteSelection();
  // Ends a run of edits; counted for tests.
  void finishEdit() { ++m_finishedEdits; }
  int finishedEdits() const { return m_finishedEdits; }
  // Closes the editor and deletes it.
  void close();

  // The shown characters before the closing paragraph break, a paragraph as
  // "\r\n".
  OdString plainText() const;
  int characterCount() const;  // the shown characters before the closing paragraph

 private:
  friend class KvDbTextEditorFactory;
  friend class KvDbTextEditorLocation;
  friend class KvDbTextEditorCursor;
  explicit KvDbTextEditor(OdDbMText* source);
  ~KvDbTextEditor() = default;

  // One shown character: its value, where it lies in the contents, its line and place in the line.
  struct Shown {
    wchar_t value;
    int begin, end;
    int line, column;
  };
  std::vector<Shown> shown() const;
  void insertAt(int index, const OdString& text);
  void layoutOrigin(double& left, double& top, double& z, double& cell, double& lineHeight) const;
  // The columns shown: the first line of each and its height, and how far
  // each stands from the text's left.
  struct ColumnLayout {
    std::vector<int> firstLines;
    std::vector<double> heights;
    std::vector<double> offsets;
    double width = 0.0;
    // The column and the line's row within it; column 0 when none is shown.
    void place(int line, int& column, int& row) const;
  };
  ColumnLayout columnLayout() const;

  OdDbMTextPtr m_mtext;
  KvDbTextEditorCursor m_cursor{this};
  KvDbTextEditorFactory* m_factory = nullptr;
  int m_selectionStart = 0;
  int m_selectionEnd = 0;
  int m_finishedEdits = 0;
};

class KvDbTextEditorFactory {
 public:
  // An editor on a copy of the text; null for none.
  KvDbTextEditor* newTextEditor(OdDbMText* mtext);
  // A new multiline text that shows the single-line text (its position,
  // height, rotation, style and string) and, for a text in a database, a
  // temporary object (an empty xrecord) in that database standing for the
  // conversion; the caller deletes the text and erases the object. Null for
  // no text.
  OdDbMText* convertToMText(OdDbText* text, OdDbObjectId& temporaryId, double& widthFactor);
  // The colour behind an open editor's text.
  OdCmEntityColor backgroundColor() const { return m_background; }
  void setBackgroundColor(const OdCmEntityColor& colour) { m_background = colour; }

  // Editors made and still open; for tests.
  int openEditors() const { return m_open; }

 private:
  friend class KvDbTextEditor;
  OdCmEntityColor m_background{OdUInt8(255), OdUInt8(255), OdUInt8(255)};
  int m_open = 0;
};

