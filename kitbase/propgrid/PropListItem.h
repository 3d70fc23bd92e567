/*
 * Models the rows of a property grid and sets the virtual hooks through which a cell's editors are
 * shown, read and hidden. A cell is given a value index and then a record, from which it takes its
 * name and text. Painting stores the rectangles that hit tests and value drawing read afterwards,
 * so those reflect the last paint. The sizes are static, so changing one affects the rows of every
 * list. Heads delete their cells, while row items and records are linked by plain pointers that
 * the cells and rows here never free.
 */
#pragma once
// The rows of the property list and the cell protocol. A head item is a
// group title that owns its cells; a cell-row item wraps one cell in one row.
#include <kitbase/propgrid/KvDisplayProperty.h>
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdArray.h>

#include <mfc/CString.h>
#include <mfc/Dc.h>
#include <mfc/Rect.h>
#include <mfc/Wnd.h>

class CPropListSubItem;

class KITBASE_API CPropListItem {
 public:
  explicit CPropListItem(int isHead = 1);
  CPropListItem(const CPropListItem& other) = default;
  CPropListItem& operator=(const CPropListItem& other) = default;
  ~CPropListItem();

  int generateSubItem(const CString& title, const OdArray<CPropListSubItem*>& cells);
  int setSubItem(CPropListSubItem* cell);
  CPropListSubItem* getSubItem() const;
  CPropListSubItem* getSubItem(int i) const;
  // Counts a head's cells, null entries included; a row item gives 0 even when it wraps a cell.
  int getSubItemCount() const { return static_cast<int>(m_cells.size()); }

  int isRootItem() const { return m_isHead; }
  int isCollapsed() const { return m_collapsed; }
  // Changes the flag alone. The height follows at the next getItemHeight and the button picture at
  // the next paint; the rows shown below are up to the caller.
  void setCollapsed(int collapsed) { m_collapsed = collapsed; }
  CString getHeadTitle() const { return m_title; }
  void setParent(CWnd* parent) { m_parentWnd = parent; }
  CWnd* getParent() const { return m_parentWnd; }
  void SetParentData(CPropListItem* parent);
  CPropListItem* GetParentData() const { return m_parentItem; }
  int GetItemLayer() const;
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  COLORREF getBackColor() const { return m_backColor; }

  int setFocused(int flag);
  CString GetTipText() const;
  int getItemHeight() const;
  CRect getItemRect() const;
  int hitColumn(const CPoint& point) const;
  int isClickedCollapseBtn(const CPoint& point) const;
  void drawItem(CDC* dc, CRect row);
  // The owned cells of a head item: each hides its controls, then dies.
  void releaseItems();

  static int getHeadHeight() { return m_nHeadHeight; }
  static void setHeadHeight(int h) { m_nHeadHeight = h; }
  static int getFirstColWidth() { return m_nFirstColWidth; }
  static void setFirstColWidth(int w) { m_nFirstColWidth = w; }
  static int getLeftSpace() { return m_nLeftSpace; }
  static void setLeftSpace(int w) { m_nLeftSpace = w; }
  static int getLeftTitleSpace() { return m_nLeftTitleSpace; }
  static void setLeftTitleSpace(int w) { m_nLeftTitleSpace = w; }
  static int getItemGapSpace() { return m_nGapSpace; }
  static void setItemGapSpace(int h) { m_nGapSpace = h; }
  static int getArrowLength() { return m_nArrowLength; }
  static void setArrowLength(int l) { m_nArrowLength = l; }
  // The x of the line between names and values, counted from a row that starts at 0: 20 + 80 =
  // 100. It must match the line the cell's drawItem draws, or the divider could not be caught
  // where it is seen.
  static int getFirstColX() { return m_nFirstColWidth + m_nLeftSpace; }
  // The metrics at 96 DPI scaled to the screen (kitbase does it at load).
  static void scaleMetrics();

  static int m_nHeadHeight;
  static int m_nFirstColWidth;
  static int m_nLeftSpace;
  static int m_nLeftTitleSpace;
  static int m_nGapSpace;
  static int m_nArrowLength;

 private:
  CString m_title;
  COLORREF m_backColor = 0x7D7D7D;
  // Written by drawItem for heads only, in the coordinates of the row passed in.
  CRect m_buttonRect;
  CRect m_itemRect;
  int m_collapsed = 0;
  int m_isHead = 1;
  // Filled for heads only, which delete these cells; a row item's list stays empty.
  OdArray<CPropListSubItem*> m_cells;
  // Used by row items only and not deleted by them, so the cell must outlive the row's use of it.
  CPropListSubItem* m_cell = nullptr;
  // A link up the tree for GetItemLayer, not owned; the parent has to stay alive while its
  // children are asked for their layer.
  CPropListItem* m_parentItem = nullptr;
  int m_layer = 0;
  CWnd* m_parentWnd = nullptr;
};

// Base of the concrete cells. It handles binding, name drawing and focus itself; the editor hooks
// do nothing here, so a plain cell shows its text without any control.
class KITBASE_API CPropListSubItem {
 public:
  enum PropListItemType { kPropText = 0, kPropNumber, kPropCombo, kPropColor, kPropFile, kPropOther };

  CPropListSubItem();
  explicit CPropListSubItem(CWnd* list);
  CPropListSubItem(PropListItemType type, const CString& name, const CString& description, const CString& valueText);
  CPropListSubItem(const CPropListSubItem& other) = default;
  CPropListSubItem& operator=(const CPropListSubItem& other) = default;

  // The cell protocol, in its slot order.
  virtual ~CPropListSubItem();
  virtual int GetValue() { return 0; }
  virtual int OnButton1Clk() { return 0; }
  virtual int OnButton2Clk() { return 0; }
  virtual void OnChangeCombo() {}
  virtual void OnEndEdit() {}
  // Called by the owning head just before the cell is deleted, so a derived cell should put its
  // controls away here and cope with having none.
  virtual void HideSubControl() {}
  virtual int showSubControl() { return 0; }
  virtual int processSubControl(UINT id) { return 0; }
  // Kept apart from drawItem, which paints the name and frame but not the value. It needs the
  // rectangle drawItem stored, so it has to run second.
  virtual void drawItemValue(CDC* dc);
  virtual void InitValue() {}
  virtual bool leaveControl() { return true; }
  virtual bool vpOverride() const { return false; }

  // Does not reload the name or text; call setPropertyValue afterwards to show the new entry.
  void setPropertyValueIndex(int index) { m_valueIndex = index; }
  int getPropertyValueIndex() const { return m_valueIndex; }
  void setPropertyValue(_CKvDisplayProperty* record);
  _CKvDisplayProperty* getPropertyValue() const { return m_record; }
  void setItemDesc(const CString& description) { m_description = description; }
  void SetEditColor(COLORREF colour) { m_editColor = colour; }
  void setEnableEdit(int enable) { m_enableEdit = enable; }
  int isEnableEdit() const { return m_enableEdit; }
  void setFocused(int flag);
  int isFocused() const { return m_focused; }
  CString getItemTipText() const;
  CString getName() const { return m_name; }
  CString getValueText() const { return m_valueText; }
  bool isTextCell() const { return m_textCell; }
  bool isValueLoaded() const { return m_valueLoaded; }
  void setValueLoaded(bool loaded) { m_valueLoaded = loaded; }
  void setFocusRequest(int request) { m_focusRequest = request; }
  const OdArray<UINT>& getControlIds() const { return m_controlIds; }
  CWnd* getParentWnd() const { return m_parentWnd; }
  // This and the next two rectangles are those of the last drawItem, so they go stale when the
  // list scrolls or the column is resized until the cell is painted again.
  CRect getRowRect() const { return m_rowRect; }
  CRect getNameRect() const { return m_nameRect; }
  CRect getValueRect() const { return m_valueRect; }

  void drawItem(CDC* dc, CRect row, int firstColWidth);
  static void drawRect(CDC* dc, COLORREF colour, const CRect& rect, int withTop);
  static CString cutTextIfNeed(CDC* dc, const CString& text, int width);

  static int getItemHeight() { return m_nItemHeight; }
  static void setItemHeight(int h) { m_nItemHeight = h; }
  static int getItemLeftSpace() { return m_nItemLeftSpace; }
  static void setItemLeftSpace(int w) { m_nItemLeftSpace = w; }
  static int getValLeftSpace() { return m_nValLeftSpace; }
  static void setValLeftSpace(int w) { m_nValLeftSpace = w; }

  static int m_nItemHeight;
  static int m_nItemLeftSpace;
  static int m_nValLeftSpace;

 protected:
  // The bound record's entry at the value index, or null when the cell is
  // unbound or the index lies outside the record's lists.
  OdGiVariant* boundValue() const;
  OdGiVariant* boundNewValue() const;
  // Tests the record pointer first, so an unbound cell never reaches hasEntry. The accessors above
  // depend on this check before they index the lists.
  bool hasBoundEntry() const { return m_record && m_record->hasEntry(m_valueIndex); }

  CString m_name;
  CString m_description;
  CString m_valueText;
  // Frame colour of a cell without the focus; a focused one is framed in the system highlight
  // colour.
  COLORREF m_gridColor = 0x505050;
  int m_enableEdit = 1;
  int m_focused = 0;
  CRect m_rowRect;
  CRect m_nameRect;
  CRect m_valueRect;
  PropListItemType m_itemType = kPropText;
  OdArray<UINT> m_controlIds;
  // May be null or another kind of window: setFocused reports only if it proves to be a property
  // list.
  CWnd* m_parentWnd = nullptr;
  // Not owned; it must outlive the cell's use of it, since values are read through it at each
  // call.
  _CKvDisplayProperty* m_record = nullptr;
  COLORREF m_editColor = 0xFFFFFF;
  bool m_valueLoaded = false;
  bool m_textCell = false;
  // One index serves the record's names, values and newValues alike, so these lists have to run in
  // parallel.
  int m_valueIndex = 0;
  int m_focusRequest = 0;
};
