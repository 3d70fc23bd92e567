#pragma once
// A message box in the manner of a task dialog with command links: an
// optional system icon, a main instruction, a description, a list of items
// (a bold title, a description under it, an arrow at its left), an
// optional check box and an optional cancel button. The user picks an item
// with the mouse or the keyboard (Up, Down, Space); the dialog then ends
// with IDOK and SelectResult tells the item. It lays out and paints its
// content itself, from the template 30000 of kitbaseres (a frame only).
//
// Items made unavailable (SetItemEnable) are never chosen: hovering them
// marks nothing, Up and Down pass over them, Space and clicks on them do
// nothing. A dialog shown without items lays itself out as setNoSelectItem
// asks. Every way of closing with OK records the check box's state.
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Array.h>
#include <mfc/CString.h>
#include <mfc/Controls.h>
#include <mfc/GdiObjects.h>

class KITBASE_API CKvSelectMessageboxDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvSelectMessageboxDlg)

 public:
  enum { IDD = 30000 };
  static constexpr int kCheckBoxId = 1000;
  static constexpr int kCancelButtonId = 1001;
  static constexpr int kFocusSinkId = 1002;
  static constexpr int kArrowBitmapId = 103;

  enum IconType { IconNone = 0, IconWarning = 1, IconInformation = 2, IconQuestion = 3, IconError = 4 };

  struct SelectedItem {
    CString title;
    CString description;
    RECT arrowRect{};
    RECT titleRect{};
    RECT descriptionRect{};
    RECT itemRect{};
    bool enabled = true;
  };

  // The resources argument is not used: the template comes from kitbaseres.
  explicit CKvSelectMessageboxDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKvSelectMessageboxDlg() override;

  void AddSelectedItem(const CString& title, const CString& description);
  // An index not below the item count is ignored; a negative one is the
  // caller's error (the array's invalid-argument exception).
  void SetItemEnable(int index, bool enable);
  void SetItemFocus(int index);
  void SetTitleText(const CString& text);
  void SetWarnningText(const CString& text);
  void SetWarnningDescription(const CString& text);
  void SetCheckButtonText(const CString& text);
  // An empty text takes kitbaseres string 20077 ("取消").
  void SetCancelButtonText(const CString& text);
  void SetIconResId(IconType type);
  void SetWindowWidth(int width);
  void SetOnCheckChange(void (*callback)(CKvSelectMessageboxDlg*));
  void setNoSelectItem();

  bool IsCheck() const;
  unsigned int SelectResult() const;

  // What the dialog shows, for those who read it back.
  CString GetTitleText() const { return m_title; }
  CString GetWarnningText() const { return m_warningText; }
  CString GetWarnningDescription() const { return m_warningDescription; }
  int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
  // Empty out of range.
  CString GetItemTitle(int index) const;
  CString GetItemDescription(int index) const;

 protected:
  BOOL OnInitDialog() override;
  void OnInitDialogFinish() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void CaculateTextPosition();
  void Draw(CDC& dc);
  void ReleaseSelectedItems();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnBnClickedCheck1();
  afx_msg void OnBnClickedCancel();

  virtual void DoWhenCheckButtonClicked();
  virtual void caculateNoSelectItemTextPosition();

  DECLARE_MESSAGE_MAP()

  // The height of the text drawn word-wrapped into the width of `rect`.
  int textHeight(const CString& text, CFont& font, const RECT& rect);
  // The layout's common start (steps before the items) and end (the
  // bottom band and the window's height) around the items.
  void layoutTexts();
  void layoutBottom(int yEnd);
  // The first item (enabled only, when asked) whose rectangle holds the point; -1 for none.
  int itemAt(CPoint point, bool enabledOnly) const;
  int nextEnabled(int from, int step) const;
  void redrawNow();
  void drawItem(CDC& dc, int index);
  void recordCheck();

  CArray<SelectedItem*, SelectedItem*> m_items;
  int m_descriptionGap;
  int m_itemsGap;
  int m_marginLeft;
  int m_marginTop;
  int m_marginRight;
  int m_itemSpacing;
  int m_focusIndex = 0;
  int m_hoverIndex = -1;
  HBITMAP m_arrowBitmap = nullptr;
  RECT m_instructionRect{};
  RECT m_descriptionRect{};
  RECT m_buttonAreaRect{};
  CString m_warningText;
  CString m_warningDescription;
  CString m_title;
  CString m_checkText;
  CString m_cancelText;
  CFont m_textFont;
  CFont m_instructionFont;
  int m_windowWidth;
  IconType m_iconType = IconNone;
  int m_mouseDown = 0;
  int m_layoutDone = 0;
  CButton m_checkBox;
  CButton m_cancelButton;
  void (*m_onCheckChange)(CKvSelectMessageboxDlg*) = nullptr;
  mutable bool m_checked = false;
  CStatic m_focusSink;
  bool m_noSelectItem = false;
};
