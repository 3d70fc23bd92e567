#pragma once
// CFormView: a view whose window is a child dialog made from a template of
// the resource chain (mfc/Dialog.h), with the template's controls. A
// derived view names its template in its constructor; views made from
// their run-time class (CreateObject) start without one and name it
// before Create.
#include <mfc/FrameWnd.h>

class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)

 public:
  explicit CFormView(UINT templateId);
  explicit CFormView(LPCWSTR templateName);

  // The dialog made as a child of parent with the style (WS_CHILD is
  // added) at rect, with id; FALSE when the template is missing.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;
  // After creation: the controls are filled from the members (UpdateData(FALSE)).
  virtual void OnInitialUpdate();
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT GetTemplateId() const;

  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;

 protected:
  // A form view paints as the dialog it is.
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()
};
