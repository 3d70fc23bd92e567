#pragma once
// ActiveX controls in windows, headless: CWnd::CreateControl makes a child
// window holding a COM object of the class id (one registered with
// zarnRegisterComClass that offers IDispatch and IZarnControl),
// CWnd::InvokeHelper calls its members by dispatch id, and the events it
// fires reach its parent window's event sink map (BEGIN_EVENTSINK_MAP ...
// ON_EVENT ... END_EVENTSINK_MAP), handlers called with the event's
// arguments as their parameter types take them (long, BOOL, LPCWSTR).
//
// The web browser control ({8856F961-340A-11D0-A96B-00C04FD705A2}) is
// offered from the start: a browser that shows no page but keeps its
// history (Navigate 104, GoBack 100, GoForward 101, Stop 106, Refresh -550,
// LocationURL 211, ReadyState -525) and fires CommandStateChange (105,
// command 1 forward and 2 back with whether it can go there) as it moves;
// a test finishes the page or reports progress (below), which fires
// TitleChange (113) and ProgressChange (108).
#include <mfc/Exceptions.h>
#include <mfc/Wnd.h>
#include <win32/OleAuto.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The parameter codes of InvokeHelper and ON_EVENT.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_PVARIANT "\x4C"

class COleDispatchException : public CException {
 public:
  COleDispatchException(HRESULT code, LPCWSTR description) : m_scError(code), m_strDescription(description) {}
  HRESULT m_scError;
  CString m_strDescription;
};

// What a control offers its container besides IDispatch: where its events go.
struct IZarnControl : IUnknown {
  // The sink's Invoke receives each event; null stops them.
  virtual void Advise(IDispatch* sink) = 0;

 protected:
  ~IZarnControl() = default;
};
extern const IID IID_IZarnControl;

// The control object of a window made by CreateControl (a reference added
// for the caller), or null.
IDispatch* zarnControlOf(HWND window);

// ---------------------------------------------------------------- event sink maps
struct ZarnEventSinkEntry {
  UINT controlId;
  LONG dispid;
  void (*invoke)(CWnd* self, DISPPARAMS* parameters);
};
typedef const ZarnEventSinkEntry* (*ZarnEventSinkTable)();
bool zarnRegisterEventSink(const std::type_info& window, const std::type_info& base, ZarnEventSinkTable table);
// Takes the class's map away: its module is unloading, and the type
// information the map is keyed by goes with the module.
void zarnUnregisterEventSink(const std::type_info& window);

// A sink map's registration for as long as its module is loaded: a module
// loaded, unloaded and loaded again (a host that found no entry point in
// it) must not leave a key behind whose type information is gone.
class ZarnEventSinkRegistration {
 public:
  ZarnEventSinkRegistration(const std::type_info& window, const std::type_info& base, ZarnEventSinkTable table)
      : m_window(window) {
    zarnRegisterEventSink(window, base, table);
  }
  ~ZarnEventSinkRegistration() { zarnUnregisterEventSink(m_window); }
  ZarnEventSinkRegistration(const ZarnEventSinkRegistration&) = delete;
  ZarnEventSinkRegistration& operator=(const ZarnEventSinkRegistration&) = delete;

 private:
  const std::type_info& m_window;
};

template <class T>
struct ZarnEventMember;
template <class C, class R, class... A>
struct ZarnEventMember<R (C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<std::decay_t<A>...>;
};

// An event argument as the handler's parameter type takes it.
template <class T>
T zarnEventArgument(const VARIANT& value) {
  if constexpr (std::is_same_v<T, LPCWSTR> || std::is_same_v<T, LPWSTR>) {
    return value.vt == VT_BSTR ? value.bstrVal : const_cast<LPWSTR>(L"");
  } else {
    switch (value.vt) {
      case VT_BOOL: return static_cast<T>(value.boolVal != VARIANT_FALSE ? 1 : 0);
      case VT_I2: return static_cast<T>(value.iVal);
      case VT_I4:
      case VT_INT: return static_cast<T>(value.lVal);
      case VT_R8: return static_cast<T>(value.dblVal);
      default: return T();
    }
  }
}

template <auto Handler, class Args, size_t... I>
void zarnCallEventHandler(typename ZarnEventMember<decltype(Handler)>::Class* self, DISPPARAMS* parameters,
                          std::index_sequence<I...>) {
  constexpr size_t count = sizeof...(I);
  if (!parameters || parameters->cArgs < count) return;
  // Arguments arrive last first.
  (self->*Handler)(zarnEventArgument<std::tuple_element_t<I, Args>>(parameters->rgvarg[count - 1 - I])...);
}

template <auto Handler>
void zarnInvokeEvent(CWnd* self, DISPPARAMS* parameters) {
  using Member = ZarnEventMember<decltype(Handler)>;
  using Args = typename Member::Args;
  auto* target = dynamic_cast<typename Member::Class*>(self);
  if (target)
    zarnCallEventHandler<Handler, Args>(target, parameters, std::make_index_sequence<std::tuple_size_v<Args>>());
}

#define DECLARE_EVENTSINK_MAP() \
 public:                        \
  static const ZarnEventSinkEntry* zarnEventSinkEntries();

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                          \
  static const ZarnEventSinkRegistration zarnEventSinkOf_##theClass(typeid(theClass), typeid(baseClass),  \
                                                                     &theClass::zarnEventSinkEntries);    \
  const ZarnEventSinkEntry* theClass::zarnEventSinkEntries() {                                            \
    static const ZarnEventSinkEntry entries[] = {
#define ON_EVENT(theClass, id, dispid, handler, parameterTypes) \
  {static_cast<UINT>(id), static_cast<LONG>(dispid), &zarnInvokeEvent<&theClass::handler>},
#define END_EVENTSINK_MAP() \
  {0, 0, nullptr}           \
  }                         \
  ;                         \
  return entries;           \
  }

// ---------------------------------------------------------------- the web browser control
extern const CLSID CLSID_WebBrowser;

// The page shown finished loading under the title: ReadyState becomes 4
// (complete), then TitleChange and ProgressChange(-1, 0) fire. False for a
// window that is no web browser.
bool zarnWebBrowserFinishPage(HWND control, const wchar_t* title);
// ProgressChange(progress, maximum) fires.
bool zarnWebBrowserProgress(HWND control, long progress, long maximum);
// The addresses navigated to, oldest first, and the index of the current one.
std::vector<std::wstring> zarnWebBrowserHistory(HWND control, int* current = nullptr);
