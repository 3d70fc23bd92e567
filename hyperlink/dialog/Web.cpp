/*
 * Drives the web browser ActiveX control by passing fixed dispatch ids to MFC's InvokeHelper,
 * which throws when a call fails. Refresh swallows a COleDispatchException itself; the other
 * methods let it reach the caller. Create must have succeeded first.
 */
#include "Web.h"

namespace {

enum : LONG {
  kWebGoBack = 100,
  kWebGoForward = 101,
  kWebNavigate = 104,
  kWebStop = 106,
  kWebRefresh = -550,
  kWebLocationUrl = 211,
  kWebReadyState = -525,
};

}  // namespace

BOOL CWeb::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id);
}

void CWeb::GoBack() { InvokeHelper(kWebGoBack, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CWeb::GoForward() { InvokeHelper(kWebGoForward, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CWeb::Navigate(LPCWSTR address, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers) {
  // One type code for each argument after this array, in the same order: InvokeHelper reads them
  // as untyped varargs, so a mismatch would corrupt the call.
  static const BYTE parameters[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(kWebNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, parameters, address, flags, targetFrame, postData,
               headers);
}

void CWeb::Stop() { InvokeHelper(kWebStop, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CWeb::Refresh() {
  try {
    InvokeHelper(kWebRefresh, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  } catch (COleDispatchException* failure) {
    failure->Delete();
  }
}

CString CWeb::GetLocationURL() {
  CString address;
  // For VT_BSTR, InvokeHelper fills a CString, not a raw BSTR.
  InvokeHelper(kWebLocationUrl, DISPATCH_PROPERTYGET, VT_BSTR, &address, nullptr);
  return address;
}

long CWeb::GetReadyState() {
  long state = 0;
  InvokeHelper(kWebReadyState, DISPATCH_PROPERTYGET, VT_I4, &state, nullptr);
  return state;
}
