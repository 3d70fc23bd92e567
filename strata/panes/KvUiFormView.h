#pragma once
// CKvUiFormView: the form view of the panes of the layer manager's splitter
// and of the layer palette. Each real change of its size invalidates and
// erases the whole view, so that the panes repaint whole when the splitter
// or the dialog is resized.
#include <mfc/FormView.h>

#pragma GCC visibility push(hidden)

class CKvUiFormView : public CFormView {
  DECLARE_DYNCREATE(CKvUiFormView)

 public:
  // Made from its run-time class: no template until one is named.
  CKvUiFormView() : CFormView(0u) {}
  explicit CKvUiFormView(UINT templateId) : CFormView(templateId) {}

  int LastWidth() const { return m_lastWidth; }
  int LastHeight() const { return m_lastHeight; }

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  int m_lastWidth = 0;
  int m_lastHeight = 0;
};

#pragma GCC visibility pop
