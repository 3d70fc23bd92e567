// The process's clipboard and OLE's data object over it.
#include <win32/Clipboard.h>
#include <win32/LastError.h>

#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace {

// The lock guards all the other members. The handles in data belong to the clipboard, which frees
// them when they are replaced or emptied.
struct ClipboardState {
  std::mutex lock;
  std::map<std::wstring, UINT> formatsByName;  // folded names
  std::map<UINT, HGLOBAL> data;
  // One flag for the whole process; who opened the clipboard is not recorded.
  bool open = false;
};

ClipboardState& clipboard() {
  static auto* state = new ClipboardState();  // outlives static destructors
  return *state;
}

// Names that differ only in case fold to one key and so share one format number.
std::wstring folded(LPCWSTR name) {
  std::wstring text(name);
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// A copy of the clipboard's block of the format; null when it has none.
HGLOBAL copyOf(UINT format) {
  HGLOBAL source = nullptr;
  {
    ClipboardState& state = clipboard();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.data.find(format);
    if (found == state.data.end()) return nullptr;
    source = found->second;
  }
  const size_t size = GlobalSize(source);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  // Null when the allocation failed; an empty block has nothing to copy.
  if (!copy || size == 0) return copy;
  const void* from = GlobalLock(source);
  void* to = GlobalLock(copy);
  if (from && to) std::memcpy(to, from, size);
  GlobalUnlock(copy);
  GlobalUnlock(source);
  return copy;
}

bool available(UINT format) {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.data.count(format) != 0;
}

// Holds no data of its own: each call looks at the clipboard as it is then, so what it offers can
// change after OleGetClipboard returned it.
class ClipboardDataObject final : public IDataObject {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  HRESULT QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    if (!available(format->cfFormat)) return DV_E_FORMATETC;
    // tymed is a set of bits, and one supported medium among them is enough. An absent format is
    // reported before an unsuitable medium.
    return (format->tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) ? S_OK : DV_E_TYMED;
  }

  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    // Cleared before the checks, so after a later failure the medium is empty and ReleaseStgMedium
    // on it frees nothing.
    std::memset(medium, 0, sizeof(STGMEDIUM));
    const HRESULT can = QueryGetData(format);
    if (FAILED(can)) return can;
    HGLOBAL copy = copyOf(format->cfFormat);
    if (!copy) return DV_E_FORMATETC;
    // Memory wins when the caller accepts both media. Either way the caller gets a copy of its own
    // and releases it with ReleaseStgMedium.
    if (format->tymed & TYMED_HGLOBAL) {
      medium->tymed = TYMED_HGLOBAL;
      medium->hGlobal = copy;
      return S_OK;
    }
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it at its last release. When no stream was
    // made, the block is still ours to free.
    const HRESULT made = CreateStreamOnHGlobal(copy, TRUE, &stream);
    if (FAILED(made)) {
      GlobalFree(copy);
      return made;
    }
    medium->tymed = TYMED_ISTREAM;
    medium->pstm = stream;
    return S_OK;
  }

 private:
  friend class ZarnRefCount<ClipboardDataObject>;
  // Private, so the object cannot be deleted directly or put on the stack; the reference count, a
  // friend, ends its life.
  ~ClipboardDataObject() = default;
  ZarnRefCount<ClipboardDataObject> m_count;
};

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  // The number is the count of names so far added to 0xC000: the first name gets 0xC000, the
  // second 0xC001. Emplace leaves a known name as it was, so registering it again returns its
  // first number. Names are not removed, so the count does not go back to a number in use.
  const auto inserted =
      state.formatsByName.emplace(folded(name), 0xC000 + static_cast<UINT>(state.formatsByName.size()));
  return inserted.first->second;
}

BOOL OpenClipboard(HWND) {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  // A second open fails until CloseClipboard, even from the same caller.
  if (state.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  state.open = true;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.open) return FALSE;
  state.open = false;
  return TRUE;
}

// Needs the clipboard open. Format names stay registered; only the data goes.
BOOL EmptyClipboard() {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  for (auto& [format, memory] : state.data) GlobalFree(memory);
  state.data.clear();
  return TRUE;
}

// On success the clipboard owns the block and the caller must not free it. On failure, with the
// clipboard closed or a null handle, it stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE memory) {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.open || !memory) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  HGLOBAL& slot = state.data[format];
  // Setting the same handle again must not free it, or the slot would hold a dead block.
  if (slot && slot != memory) GlobalFree(slot);
  slot = memory;
  return memory;
}

// The handle still belongs to the clipboard: the caller must not free it, and it is valid only
// until the format is replaced or the clipboard emptied.
HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = clipboard();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.open) return nullptr;
  const auto found = state.data.find(format);
  return found == state.data.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return available(format) ? TRUE : FALSE; }

// Shares COM's count of initialisations for the thread, so each call is paired with
// OleUninitialize.
HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

void OleUninitialize() { CoUninitialize(); }

HRESULT OleGetClipboard(LPDATAOBJECT* dataObject) {
  if (!dataObject) return E_INVALIDARG;
  *dataObject = new ClipboardDataObject();
  return S_OK;
}

void ReleaseStgMedium(LPSTGMEDIUM medium) {
  if (!medium) return;
  if (medium->pUnkForRelease) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL) {
    GlobalFree(medium->hGlobal);
  } else if (medium->tymed == TYMED_ISTREAM && medium->pstm) {
    medium->pstm->Release();
  } else if (medium->tymed == TYMED_FILE) {
    CoTaskMemFree(medium->lpszFileName);
  }
  // With the medium cleared, a second release finds no owner and no content and does nothing.
  std::memset(medium, 0, sizeof(STGMEDIUM));
}
