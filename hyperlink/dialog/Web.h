#pragma once
// The system's web browser control as a window, called by dispatch id.
#include <mfc/ActiveX.h>

class CWeb : public CWnd {
 public:
  static const CLSID& GetClsid() { return CLSID_WebBrowser; }
  // The control of the class id as this child window; the class name is not needed.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;

  void GoBack();
  void GoForward();
  void Navigate(LPCWSTR address, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers);
  void Stop();
  // A refresh the control refuses is ignored.
  void Refresh();
  CString GetLocationURL();
  long GetReadyState();
};
