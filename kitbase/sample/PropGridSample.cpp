// A program of its own that uses kitbase's property grid as a module outside
// kitbase would: one group with one number cell in a window. It clicks the
// value, types a new number and moves the focus away as a person would, and
// prints what its window was told. The exit status is 1 when the window
// heard no change or another value.
#include <kitbase/propgrid/PropGrid.h>

#include <host/Host.h>

#include <mfc/Headless.h>
#include <mfc/MessageMap.h>
#include <mfc/UserInput.h>

#include <cstdio>
#include <memory>

namespace {

class SampleWindow : public CWnd {
 public:
  _CKvDisplayProperty* changed = nullptr;
  int changes = 0;

 protected:
  LRESULT OnPropertyChanged(WPARAM record, LPARAM) {
    changed = reinterpret_cast<_CKvDisplayProperty*>(record);
    ++changes;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleWindow, CWnd)
  ON_MESSAGE(kPropListChangeMessage, &SampleWindow::OnPropertyChanged)
END_MESSAGE_MAP()

// A press and release at a client point of the list, on whatever child lies there.
void clickAt(CWnd& list, POINT at) {
  HWND target = list.m_hWnd;
  POINT screen = at;
  ::ClientToScreen(list.m_hWnd, &screen);
  for (HWND child = ::GetWindow(list.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (::IsWindowVisible(child) && ::PtInRect(&rect, screen)) {
      target = child;
      break;
    }
  }
  ::MapWindowPoints(list.m_hWnd, target, &at, 1);
  zarnMouse(target, WM_LBUTTONDOWN, at, MK_LBUTTON);
  zarnMouse(target, WM_LBUTTONUP, at, 0);
  zarnPumpMessages();
}

}  // namespace

int main() {
  ZarnSession session;  // the host with a drawing, as the grid expects
  SampleWindow window;
  window.CreateEx(0, L"AfxWnd", L"Sample", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
  auto list = std::make_unique<CPropListBox>();
  list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
               CRect(10, 10, 310, 210), &window, 2000);

  _CKvDisplayProperty record;
  record.id = 1;
  record.addValue(L"Length", OdGiVariant(10.0));
  auto* cell = new CKvPropertyEditTButton(list.get());
  cell->setPropertyValueIndex(0);
  cell->setPropertyValue(&record);
  OdArray<CPropListSubItem*> cells;
  cells.push_back(cell);
  auto* head = new CPropListItem(1);
  head->generateSubItem(L"Geometry", cells);
  list->addItem(head);
  zarnPumpMessages();

  clickAt(*list, POINT{200, 31});
  zarnType(cell->getEdit().m_hWnd, L"12.5");
  ::SetFocus(window.m_hWnd);
  zarnPumpMessages();

  const bool heard = window.changes == 1 && window.changed == &record;
  const double value = heard ? record.newValues[0]->asDouble() : 0.0;
  std::printf("changes: %d, record: %s, new value: %g\n", window.changes, heard ? "the cell's" : "none", value);
  list.reset();
  window.DestroyWindow();
  return heard && value == 12.5 ? 0 : 1;
}
