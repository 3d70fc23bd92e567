// Control containment: CreateControl, InvokeHelper and the event sink maps.
#include <mfc/ActiveX.h>

#include <cstdarg>
#include <map>
#include <typeindex>
#include <utility>

const IID IID_IZarnControl = {0x5A41524E, 0x4158, 0x4354, {0x52, 0x4C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

namespace {

// A reference on each control, by its window; dropped once the window is gone.
std::map<HWND, IDispatch*>& hostedControls() {
  // Allocated and never freed, so the table is still usable by code that runs during program exit.
  static auto* table = new std::map<HWND, IDispatch*>();
  return *table;
}

// Called on each lookup and creation, since nothing here is told when a window is destroyed. An
// entry leaves the table before its Release, so code run by that Release no longer finds it.
void forgetDeadControls() {
  for (auto it = hostedControls().begin(); it != hostedControls().end();) {
    if (::IsWindow(it->first)) {
      ++it;
    } else {
      IDispatch* control = it->second;
      it = hostedControls().erase(it);
      control->Release();
    }
  }
}

// The events one window class handles, and the class to search next. The entries end with one
// whose invoke is null.
struct SinkTable {
  std::type_index base;
  ZarnEventSinkTable entries;
};

std::map<std::type_index, SinkTable>& eventSinkTables() {
  static auto* tables = new std::map<std::type_index, SinkTable>();
  return *tables;
}

// The container's side of a control: its events to the parent's sink map.
class ControlSite : public IDispatch {
 public:
  explicit ControlSite(HWND control) : m_control(control) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override {
    // The count is kept in a local because the object may be gone by the return.
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  // Turns a control's event into a call on its parent window. The search starts at the parent's
  // run-time class and climbs through the registered bases, so a derived class's entry wins over
  // its base's. An event nobody handles still succeeds.
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override {
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_control));
    if (!parent) return S_OK;
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_control));
    auto found = eventSinkTables().find(std::type_index(typeid(*parent)));
    while (found != eventSinkTables().end()) {
      for (const ZarnEventSinkEntry* entry = found->second.entries(); entry->invoke; ++entry) {
        if (entry->controlId == id && entry->dispid == member) {
          entry->invoke(parent, parameters);
          return S_OK;
        }
      }
      // A class registered as its own base ends the climb, which would otherwise repeat for ever.
      if (found->second.base == found->first) break;
      found = eventSinkTables().find(found->second.base);
    }
    return S_OK;
  }

 private:
  // Private, so a site can be destroyed only through Release.
  virtual ~ControlSite() = default;
  HWND m_control;
  // Starts at 1 for the code that creates the site.
  ULONG m_references = 1;
};

}  // namespace

bool zarnRegisterEventSink(const std::type_info& window, const std::type_info& base, ZarnEventSinkTable table) {
  // Registering a class again replaces its table.
  eventSinkTables().insert_or_assign(std::type_index(window), SinkTable{std::type_index(base), table});
  return true;
}

void zarnUnregisterEventSink(const std::type_info& window) { eventSinkTables().erase(std::type_index(window)); }

// Returns null or a control with an added reference, which the caller must release.
IDispatch* zarnControlOf(HWND window) {
  forgetDeadControls();
  auto found = hostedControls().find(window);
  if (found == hostedControls().end()) return nullptr;
  found->second->AddRef();
  return found->second;
}

BOOL CWnd::CreateControl(const GUID& clsid, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  forgetDeadControls();
  IDispatch* control = nullptr;
  const bool initialised = SUCCEEDED(CoInitialize(nullptr));
  const HRESULT made = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                        reinterpret_cast<void**>(&control));
  if (initialised) CoUninitialize();
  if (FAILED(made) || !control) return FALSE;
  if (!CreateEx(0, L"AfxWnd", windowName, style | WS_CHILD, rect, parent, id)) {
    // The table does not hold the control yet, so its creation reference has to be dropped here.
    control->Release();
    return FALSE;
  }
  // The creation reference passes to the table, which releases it once the window is gone.
  hostedControls()[m_hWnd] = control;
  IZarnControl* events = nullptr;
  // Event support is optional: a control without this interface is still hosted, but gets no site.
  if (SUCCEEDED(control->QueryInterface(IID_IZarnControl, reinterpret_cast<void**>(&events))) && events) {
    ControlSite* site = new ControlSite(m_hWnd);
    events->Advise(site);
    // Drops the creator's reference, so from here the site lives only by references taken through
    // Advise.
    site->Release();
    events->Release();
  }
  return TRUE;
}

// Calls a method or property of the hosted control. parameterTypes is a zero-terminated list of
// type bytes that says how to read the variable arguments; null means there are none.
void CWnd::InvokeHelper(LONG dispid, WORD flags, WORD resultType, void* result, const BYTE* parameterTypes, ...) {
  IDispatch* control = zarnControlOf(m_hWnd);
  if (!control) throw new COleDispatchException(E_UNEXPECTED, L"The window holds no control.");
  std::vector<VARIANT> arguments;
  va_list list;
  va_start(list, parameterTypes);
  for (const BYTE* type = parameterTypes; type && *type; ++type) {
    VARIANT value;
    VariantInit(&value);
    switch (*type) {
      case VT_I2:
        value.vt = VT_I2;
        // A short is promoted to int when passed through an ellipsis, so it must be read as one.
        value.iVal = static_cast<short>(va_arg(list, int));
        break;
      case VT_I4:
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(va_arg(list, long));
        break;
      case VT_BOOL:
        value.vt = VT_BOOL;
        value.boolVal = va_arg(list, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case VT_BSTR:
        value.vt = VT_BSTR;
        // This string is allocated here and freed after the call.
        value.bstrVal = SysAllocString(va_arg(list, LPCWSTR));
        break;
      // VT_BYREF is 0x4000 and does not fit in a type byte, so 0x40 takes its place in the list.
      case VT_VARIANT | 0x40:
        value.vt = VT_VARIANT | VT_BYREF;
        value.pvarVal = va_arg(list, VARIANT*);
        break;
      default:
        break;
    }
    arguments.push_back(value);
  }
  va_end(list);
  // Automation expects the last argument first: a call with 1 and "a" passes "a" and then 1.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS parameters{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A property put must name its new value with this special id, or controls may reject the call.
  DISPID put = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {
    parameters.rgdispidNamedArgs = &put;
    parameters.cNamedArgs = 1;
  }
  VARIANT answer;
  VariantInit(&answer);
  EXCEPINFO exception{};
  UINT argumentError = 0;
  const HRESULT status = control->Invoke(dispid, IID_NULL, 0, flags, &parameters, &answer, &exception, &argumentError);
  control->Release();
  // Only the strings were allocated here; a by-reference VARIANT belongs to the caller.
  for (VARIANT& value : reversed)
    if (value.vt == VT_BSTR) VariantClear(&value);
  if (FAILED(status)) {
    VariantClear(&answer);
    throw new COleDispatchException(status, L"The control refused the call.");
  }
  // The answer is not converted: one of another type yields an empty string, 0 or FALSE. Other
  // result types leave the result untouched.
  switch (resultType) {
    case VT_BSTR:
      if (result) *static_cast<CString*>(result) = answer.vt == VT_BSTR && answer.bstrVal ? answer.bstrVal : L"";
      break;
    case VT_I4:
      if (result) *static_cast<long*>(result) = answer.vt == VT_I4 ? answer.lVal : 0;
      break;
    case VT_BOOL:
      if (result) *static_cast<BOOL*>(result) = answer.vt == VT_BOOL && answer.boolVal != VARIANT_FALSE;
      break;
    default:
      break;
  }
  VariantClear(&answer);
}
