#pragma once
// The engine behind the host's find and replace of drawing text: it opens
// the host's in-place text editor on one entity's text (a multiline text, a
// single-line text or attribute through a temporary multiline text, a
// multiline attribute or definition through a copy of its own text, a
// dimension through a copy of its block's multiline text), finds, counts,
// highlights and replaces occurrences, and writes the edited text back when
// the editing is closed with commit (a multileader's text through the
// snapshot's toDo).
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbDimension.h>
#include <drawing/DbEntity.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GiDrawable.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <mfc/CString.h>

class CJwDrawingView;
class KvDbTextEditor;
class KvDbTextEditorLocation;
class OdGiGeometry;
class OdGiViewportDraw;

// What the drawing view shows while a text is open: the editor's text
// columns on their background, framed, and the found occurrences painted
// over. Rectangles are x, y, width, height in the editor's layout
// coordinates, each reaching down from y. Not reference-counted.
class KITBASE_API CBackground : public OdGiDrawable {
 public:
  explicit CBackground(KvDbTextEditor* editor);

  void addRef() override {}
  void release() override {}
  bool isPersistent() const override { return false; }

  void drawFrame(OdGiViewportDraw* draw, double x, double y, double z, double width, double height) const;
  void fillRect(OdGiGeometry& geometry, double x, double y, double z, double width, double height) const;
  // From layout to drawing coordinates of the editor's text.
  void tranPoint(OdGePoint3d& point) const;

  OdArray<double> m_rectangles;
  KvDbTextEditor* m_editor = nullptr;

 protected:
  OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
  void subViewportDraw(OdGiViewportDraw* draw) const override;
};

class KITBASE_API CKvFindCmdTextEditor {
 public:
  // One occurrence, kept by the caller in text order.
  struct struRepInfo {
    OdInt32 replaced = 0;
    CString replacement;
  };

  CKvFindCmdTextEditor();
  virtual ~CKvFindCmdTextEditor();

  // The entity comes open for write; it is hidden (unless its text style
  // has the value 2 in its flag bits) and closed when it is in a database.
  // 0, 3 for nothing to edit, 33 when the editor shows no column.
  virtual OdResult invoke(OdDbDimension* dimension, bool highlight);
  virtual OdResult invoke(OdDbText* text, bool highlight);
  virtual OdResult invoke(OdDbMText* mtext, bool highlight);
  virtual void replaceAllMatchItems(int flags, const OdString& find, const OdString& replace,
                                    OdArray<struRepInfo>& items);
  virtual void replaceCurrentMatchItem(const OdString& replace);
  // The entity comes open for write again.
  virtual OdResult closeEditor(OdDbDimension* dimension, bool commit);
  virtual OdResult closeEditor(OdDbText* text, bool commit);
  virtual OdResult closeEditor(OdDbMText* mtext, bool commit);
  virtual CString getTextInTxtEditor();
  virtual CString getMTextContentsInTxtEditor();

  void clear();
  void highlightAllString(int flags, CString find, OdArray<struRepInfo>& items);
  void findMatchItem(int flags, CString find, CString replace, int index, OdArray<struRepInfo>& items, bool unused);
  void replaceSelPosMatchItemForHyperlink(int flags, CString find, const OdString& replace, int index,
                                          OdArray<struRepInfo>& items);
  int getCharCounts(int flags, const OdString& text);
  // The block's multiline texts, opened for write, appended to mtexts; the caller closes them.
  bool getEntitiesInDimension(OdDbDimension* dimension, OdArray<OdDbEntity*>& entities, OdArray<OdDbMText*>& mtexts,
                              bool unused);

  void getFillRectValue();
  void moveHiliStrToViewCenter();
  bool zoomCenter();
  void tranPoint(OdGePoint3d& point);

  KvDbTextEditor* editor() const { return m_editor; }
  CBackground* highlight() const { return m_highlight; }

 private:
  enum class Walk { Find, Hyperlink, ReplaceAll };
  // Puts the range on occurrence n of items; false when the walk did not reach it.
  bool walkTo(int flags, const OdString& find, int n, const OdArray<struRepInfo>& items, Walk walk);
  void newRange();
  void releaseRange();
  void replaceRange(const OdString& replace, bool oneCharacterAtATime);
  OdResult closeCommon(OdDbEntity* entity, bool commit, bool showAgain);

  CJwDrawingView* m_view = nullptr;
  KvDbTextEditor* m_editor = nullptr;
  CBackground* m_highlight = nullptr;
  KvDbTextEditorLocation* m_start = nullptr;
  KvDbTextEditorLocation* m_end = nullptr;
  OdDbMText* m_entity = nullptr;
  OdDbObjectId m_entityId;
  OdGeMatrix3d m_transform;
  bool m_transformOn = false;
  OdDbMText* m_temporary = nullptr;
  OdDbObjectId m_temporaryId;
  // The edited entity was hidden before the search: closing leaves it so.
  bool m_entityWasHidden = false;
};

// The snapshot of the edited text that a commit writes back.
struct KITBASE_API FindCmdSetVauleImpl {
  OdString m_fieldCode;
  OdString m_contents;
  OdString m_plainText;
  bool m_pending = false;

  void getFindValue(OdDbMText* mtext);
  // When a snapshot is pending: writes it into the entity (open for write) and answers true.
  bool toDo(OdDbEntity* entity);

 private:
  friend class CKvFindCmdTextEditor;
  void setFindValue(OdDbEntity* entity);
};

// The process-wide snapshot.
KITBASE_API FindCmdSetVauleImpl* getFindCmdSetVaule();
// Carries a copy of the source's "TEXT" field, its children copied too, onto
// a target without fields; the copies go into the current document's drawing.
KITBASE_API void setFieldToOther(const OdDbEntity* source, OdDbEntity* target);
