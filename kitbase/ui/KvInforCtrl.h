#pragma once
// An information strip for command dialogs: a title band across the top
// and, below it while expanded, a framed panel with a heading and a
// word-wrapped description. A click at the band's right end collapses or
// expands the panel; the window keeps its size either way.
//
// The owner assigns the three texts, makes the strip with Create (hidden,
// usually over a placeholder control) and shows it when its dialog needs it.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>
#include <mfc/GdiObjects.h>
#include <mfc/Wnd.h>

class KITBASE_API CKvInforCtrl : public CWnd {
  DECLARE_DYNAMIC(CKvInforCtrl)

 public:
  CKvInforCtrl();
  ~CKvInforCtrl() override;

  // A hidden child window (id 0) of parent; the framework's result.
  BOOL Create(const RECT& rect, CWnd* parent);

  bool isExpanded() const { return m_expanded != 0; }

  CString m_title;
  CString m_heading;
  CString m_description;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);

 private:
  int m_expanded = 1;
  int m_bandHeight = 0;  // as last painted; no band can be clicked before that
  CFont m_textFont;
  CFont m_titleFont;
  CFont m_headingFont;

  DECLARE_MESSAGE_MAP()
};
