// The web browser control, headless: it loads nothing, keeps its history
// and tells its container what it can do; tests finish its pages.
#include <mfc/ActiveX.h>

#include <string>
#include <vector>

const CLSID CLSID_WebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

namespace {

// The ids for command state, progress and title changes only go out through fire; the others are
// requests answered in Invoke.
enum : LONG {
  kBrowserGoBack = 100,
  kBrowserGoForward = 101,
  kBrowserCommandStateChange = 105,
  kBrowserNavigate = 104,
  kBrowserStop = 106,
  kBrowserProgressChange = 108,
  kBrowserTitleChange = 113,
  kBrowserLocationUrl = 211,
  kBrowserReadyState = -525,
  kBrowserRefresh = -550,
};
enum : LONG { kBrowserForwardCommand = 1, kBrowserBackCommand = 2 };
// Stop compares these by order, so a finished page must keep the highest value.
enum : LONG { kBrowserLoading = 1, kBrowserInteractive = 3, kBrowserComplete = 4 };

// Keeps a list of visited addresses with a cursor into it. Invoke moves the cursor and reports to
// one sink, while finishPage and progress let a caller play the part of the network. The
// destructor is private, so the object ends only through Release.
class WebBrowser : public IDispatch, public IZarnControl {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
    } else if (iid == IID_IZarnControl) {
      *object = static_cast<IZarnControl*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override {
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  // The new sink is referenced before the old one is released, so passing the same sink again
  // cannot destroy it. Null disconnects.
  void Advise(IDispatch* sink) override {
    if (sink) sink->AddRef();
    if (m_sink) m_sink->Release();
    m_sink = sink;
  }

  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    switch (member) {
      case kBrowserNavigate: {
        if (!parameters || parameters->cArgs < 1) return DISP_E_BADPARAMCOUNT;
        // Arguments arrive last first, so with five of them the address sits in rgvarg[4].
        const VARIANT& first = parameters->rgvarg[parameters->cArgs - 1];
        // Callers may pass the address directly or as a reference to another variant, which is
        // unwrapped one level.
        const VARIANT& address = first.vt == (VT_VARIANT | VT_BYREF) && first.pvarVal ? *first.pvarVal : first;
        if (address.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
        // Navigating drops the pages ahead of the cursor: with A, B, C and the cursor on A, going
        // to D leaves A, D. Before the first page the cursor is -1 and the size becomes 0.
        m_history.resize(static_cast<size_t>(m_current + 1));
        m_history.emplace_back(address.bstrVal ? address.bstrVal : L"");
        m_current = static_cast<int>(m_history.size()) - 1;
        moved();
        return S_OK;
      }
      case kBrowserGoBack:
        // Covers both the first page and an empty history.
        if (m_current <= 0) return E_FAIL;
        --m_current;
        moved();
        return S_OK;
      case kBrowserGoForward:
        if (m_current + 1 >= static_cast<int>(m_history.size())) return E_FAIL;
        ++m_current;
        moved();
        return S_OK;
      case kBrowserStop:
        // A page that has completed stays complete.
        if (m_readyState < kBrowserComplete) m_readyState = kBrowserInteractive;
        return S_OK;
      case kBrowserRefresh:
        if (m_current < 0) return E_FAIL;
        // The history position is unchanged, so no command state events are needed.
        m_readyState = kBrowserLoading;
        return S_OK;
      case kBrowserLocationUrl:
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_BSTR;
        // The caller owns the returned string and must free it.
        result->bstrVal = SysAllocString(m_current < 0 ? L"" : m_history[static_cast<size_t>(m_current)].c_str());
        return S_OK;
      case kBrowserReadyState:
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = m_readyState;
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

  void finishPage(const wchar_t* title) {
    // Set before the events fire, so a sink that asks for the ready state while handling them sees
    // a complete page.
    m_readyState = kBrowserComplete;
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(title ? title : L"");
    fire(kBrowserTitleChange, {text});
    // The sink only borrows its arguments, so the string is freed here once the event returns.
    SysFreeString(text.bstrVal);
    progress(-1, 0);
  }
  void progress(long done, long maximum) {
    VARIANT first, second;
    first.vt = second.vt = VT_I4;
    first.lVal = done;
    second.lVal = maximum;
    fire(kBrowserProgressChange, {first, second});
  }
  // Returns a copy; the cursor is -1 until the first navigation.
  std::vector<std::wstring> history(int* current) const {
    if (current) *current = m_current;
    return m_history;
  }

 private:
  virtual ~WebBrowser() {
    if (m_sink) m_sink->Release();
  }
  // A new page is loading: what the back and forward buttons may do now.
  void moved() {
    // With three pages and the cursor on the second, both commands are enabled; on the third,
    // forward is disabled because 2 + 1 is not below 3.
    m_readyState = kBrowserLoading;
    commandState(kBrowserForwardCommand, m_current + 1 < static_cast<int>(m_history.size()));
    commandState(kBrowserBackCommand, m_current > 0);
  }
  void commandState(LONG command, bool enable) {
    VARIANT which, state;
    which.vt = VT_I4;
    which.lVal = command;
    state.vt = VT_BOOL;
    // VARIANT_TRUE is -1, so a plain bool converted to 1 would not equal it.
    state.boolVal = enable ? VARIANT_TRUE : VARIANT_FALSE;
    fire(kBrowserCommandStateChange, {which, state});
  }
  // The event with its arguments first first.
  void fire(LONG event, std::vector<VARIANT> arguments) {
    if (!m_sink) return;
    // Dispatch calls expect the last argument first, so {which, state} is handed over as {state,
    // which}.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    IDispatch* sink = m_sink;
    // The sink may call Advise from its handler and so drop the member's reference; this extra one
    // keeps it alive until the call ends.
    sink->AddRef();
    sink->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    sink->Release();
  }

  // The creator holds this first reference.
  ULONG m_references = 1;
  IDispatch* m_sink = nullptr;
  std::vector<std::wstring> m_history;
  int m_current = -1;
  LONG m_readyState = 0;
};

HRESULT createWebBrowser(REFIID iid, void** object) {
  WebBrowser* browser = new WebBrowser();
  const HRESULT status = browser->QueryInterface(iid, object);
  // Gives up the creation reference. If the query succeeded, the caller's reference remains; if it
  // failed, this deletes the object.
  browser->Release();
  return status;
}

// The comma expression exists to run the registration during static initialization; the flag
// itself is always true.
const bool webBrowserRegistered = (zarnRegisterComClass(CLSID_WebBrowser, createWebBrowser), true);

// Both references taken here are released before returning, so the pointer is borrowed and lasts
// only while something else holds the control.
WebBrowser* browserOf(HWND control) {
  IDispatch* found = zarnControlOf(control);
  if (!found) return nullptr;
  IZarnControl* events = nullptr;
  WebBrowser* browser = nullptr;
  // Only this file's objects answer IZarnControl with a WebBrowser behind it.
  if (SUCCEEDED(found->QueryInterface(IID_IZarnControl, reinterpret_cast<void**>(&events))) && events) {
    // Yields null for a control of another class that answers the same interface.
    browser = dynamic_cast<WebBrowser*>(events);
    events->Release();
  }
  found->Release();
  return browser;
}

}  // namespace

bool zarnWebBrowserFinishPage(HWND control, const wchar_t* title) {
  WebBrowser* browser = browserOf(control);
  if (!browser) return false;
  browser->finishPage(title);
  return true;
}

bool zarnWebBrowserProgress(HWND control, long progress, long maximum) {
  WebBrowser* browser = browserOf(control);
  if (!browser) return false;
  browser->progress(progress, maximum);
  return true;
}

std::vector<std::wstring> zarnWebBrowserHistory(HWND control, int* current) {
  WebBrowser* browser = browserOf(control);
  // Without a browser the result is empty and the caller's current value is left untouched.
  if (!browser) return {};
  return browser->history(current);
}
