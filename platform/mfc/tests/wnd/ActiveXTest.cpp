// ActiveX controls in windows: the web browser control made by class id,
// called by dispatch id, its events heard through the parent's sink map.
#include "WndTestSupport.h"

#include <mfc/ActiveX.h>

#include <cwchar>
#include <optional>

namespace {

// Hosts the control and writes each event it hears as text, in order of arrival, so a test can
// compare the whole sequence at once.
class BrowserParent : public CWnd {
 public:
  CWnd browser;
  std::vector<std::string> heard;

  void OnCommandStateChange(long command, BOOL enable) {
    heard.push_back("state " + std::to_string(command) + (enable ? " on" : " off"));
  }
  void OnTitleChange(LPCWSTR title) { heard.push_back("title " + zarnToUtf8(title)); }
  void OnProgressChange(long progress, long maximum) {
    heard.push_back("progress " + std::to_string(progress) + "/" + std::to_string(maximum));
  }

  // The method's optional arguments still have to be passed, as empty VARIANTs. InvokeHelper takes
  // the number and types of the arguments from the VTS string, so that string and the list after
  // it must agree.
  void navigate(const wchar_t* address) {
    VARIANT empty;
    VariantInit(&empty);
    browser.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                         reinterpret_cast<const BYTE*>(VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT),
                         address, &empty, &empty, &empty, &empty);
  }
  CString location() {
    // For VT_BSTR, InvokeHelper expects the address of a CString for the result, not that of a raw
    // BSTR.
    CString text;
    browser.InvokeHelper(211, DISPATCH_PROPERTYGET, VT_BSTR, &text, nullptr);
    return text;
  }
  // The web browser's ready state: 1 while a page is loading, 4 when it is complete.
  long readyState() {
    long state = 0;
    browser.InvokeHelper(-525, DISPATCH_PROPERTYGET, VT_I4, &state, nullptr);
    return state;
  }
  DECLARE_EVENTSINK_MAP()
};

// Each entry names the control's id, the event's dispatch id, the handler and its argument types.
// The types must match the handler's parameters, since the arguments are unpacked by them.
BEGIN_EVENTSINK_MAP(BrowserParent, CWnd)
  ON_EVENT(BrowserParent, 21, 105, OnCommandStateChange, VTS_I4 VTS_BOOL)
  ON_EVENT(BrowserParent, 21, 113, OnTitleChange, VTS_BSTR)
  ON_EVENT(BrowserParent, 21, 108, OnProgressChange, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

class ActiveXTest : public WindowTest {};

TEST_F(ActiveXTest, TheWebBrowserKeepsItsHistoryAndTellsItsContainer) {
  BrowserParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  // The last argument is the id that the sink map's entries name; under another id no handler
  // would match the control's events.
  ASSERT_TRUE(parent.browser.CreateControl(CLSID_WebBrowser, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 21));
  EXPECT_EQ(parent.location(), CString(L""));

  parent.navigate(L"http://www.example.com/one");
  parent.navigate(L"http://www.example.com/two");
  EXPECT_EQ(parent.location(), CString(L"http://www.example.com/two"));
  EXPECT_EQ(parent.readyState(), 1);
  // Goes one page back.
  parent.browser.InvokeHelper(100, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  EXPECT_EQ(parent.location(), CString(L"http://www.example.com/one"));
  // Command 1 is forward and 2 is back, and each step reports both. The first page allows neither,
  // the second allows back, and going back to the first allows forward only.
  EXPECT_EQ(parent.heard, (std::vector<std::string>{"state 1 off", "state 2 off", "state 1 off", "state 2 on",
                                                     "state 1 on", "state 2 off"}));
  parent.heard.clear();

  // These helpers stand in for the loading of a page: they make the control report progress, then
  // a title and the end, after which the ready state is 4.
  EXPECT_TRUE(zarnWebBrowserProgress(parent.browser.GetSafeHwnd(), 50, 100));
  EXPECT_TRUE(zarnWebBrowserFinishPage(parent.browser.GetSafeHwnd(), L"Example one"));
  EXPECT_EQ(parent.readyState(), 4);
  EXPECT_EQ(parent.heard, (std::vector<std::string>{"progress 50/100", "title Example one", "progress -1/0"}));

  int current = -1;
  EXPECT_EQ(zarnWebBrowserHistory(parent.browser.GetSafeHwnd(), &current),
            (std::vector<std::wstring>{L"http://www.example.com/one", L"http://www.example.com/two"}));
  // Going back moves only the position. Both addresses stay in the history, and the first is
  // current again.
  EXPECT_EQ(current, 0);
  parent.DestroyWindow();
}

TEST_F(ActiveXTest, AFailedCallThrowsAndAPlainWindowIsNoBrowser) {
  BrowserParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.browser.CreateControl(CLSID_WebBrowser, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 21));
  bool thrown = false;
  // No page has been opened, so there is nothing to reload. InvokeHelper reports the failed call
  // by throwing, not through a return value.
  try {
    parent.browser.InvokeHelper(-550, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);  // nothing to refresh
  } catch (COleDispatchException* failure) {
    thrown = true;
    failure->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(zarnWebBrowserFinishPage(parent.GetSafeHwnd(), L"x"));
  // A class id made up for the test, so no control can be created from it.
  const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  CWnd other;
  EXPECT_FALSE(other.CreateControl(unknown, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 22));
  parent.DestroyWindow();
}

// A parent whose sink map is registered only while its module is loaded,
// as a module's map is: a module unloaded (a host that found no entry
// point in it) and loaded again registered anew over a key whose type
// information had gone with it.
class ModuleParent : public CWnd {
 public:
  CWnd browser;
  std::vector<std::string> heard;
  void OnTitleChange(LPCWSTR title) { heard.push_back("title " + zarnToUtf8(title)); }
  // The registration below takes this function and not the table. The row of zeros with a null
  // handler ends the list.
  static const ZarnEventSinkEntry* entries() {
    static const ZarnEventSinkEntry table[] = {{21, 113, &zarnInvokeEvent<&ModuleParent::OnTitleChange>},
                                               {0, 0, nullptr}};
    return table;
  }
};

TEST_F(ActiveXTest, AMapGoesWithItsModuleAndComesBackWithIt) {
  ModuleParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.browser.CreateControl(CLSID_WebBrowser, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 21));
  VARIANT empty;
  VariantInit(&empty);
  parent.browser.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                              reinterpret_cast<const BYTE*>(VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT),
                              L"http://www.example.com/one", &empty, &empty, &empty, &empty);
  const HWND browser = parent.browser.GetSafeHwnd();
  // Each round is one state of the module: registered, not registered, and registered again for
  // the same class.
  for (const wchar_t* title : {L"Loaded", L"Unloaded", L"Loaded again"}) {
    // Destroyed at the end of each round, which takes the registration away again. In the second
    // round it stays empty.
    std::optional<ZarnEventSinkRegistration> loaded;
    if (std::wcscmp(title, L"Unloaded") != 0)
      loaded.emplace(typeid(ModuleParent), typeid(CWnd), &ModuleParent::entries);
    // The page finishes whether or not a handler is found, so this holds in the unregistered round
    // too; only the title from that round is missing below.
    EXPECT_TRUE(zarnWebBrowserFinishPage(browser, title));
  }
  EXPECT_EQ(parent.heard, (std::vector<std::string>{"title Loaded", "title Loaded again"}));
  parent.DestroyWindow();
}

}  // namespace
