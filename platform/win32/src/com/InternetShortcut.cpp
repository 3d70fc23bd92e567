// The Internet shortcut object: an address saved as a ".url" file.
#include <win32/InternetShortcut.h>
#include <win32/Profile.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const wchar_t* const kSection = L"InternetShortcut";
const wchar_t* const kKey = L"URL";
// The longest address a shortcut file gives back.
constexpr DWORD kMostUrl = 2048;

// Holds the address, the file it belongs to and whether it changed since that file was read or
// written. Address and file are optional: an absent one is reported with S_FALSE and a null text.
class InternetShortcut final : public IUniformResourceLocatorW, public IPersistFile {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IUniformResourceLocatorW) {
      *object = static_cast<IUniformResourceLocatorW*>(this);
    } else if (iid == IID_IPersist || iid == IID_IPersistFile) {
      *object = static_cast<IPersistFile*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  // A null address removes the present one and is answered with S_FALSE, not an error.
  HRESULT SetURL(LPCWSTR url, DWORD) override {
    if (!url) {
      m_url.reset();
      return S_FALSE;
    }
    m_url = url;
    m_dirty = true;
    return S_OK;
  }
  // The text is task memory, which the caller frees with CoTaskMemFree.
  HRESULT GetURL(LPWSTR* url) override {
    if (!url) return E_POINTER;
    *url = m_url ? zarnCoTaskString(m_url->c_str()) : nullptr;
    return m_url ? S_OK : S_FALSE;
  }

  HRESULT GetClassID(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_InternetShortcut;
    return S_OK;
  }
  HRESULT IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
  HRESULT Load(LPCWSTR fileName, DWORD) override {
    if (!fileName) return E_INVALIDARG;
    // One more than the longest address, for the terminator.
    std::vector<wchar_t> buffer(kMostUrl + 1);
    // The default is a control character that no address consists of, so a missing key can be told
    // from an empty one: a missing key returns it with length 1, an empty value gives length 0 and
    // loads as an empty address.
    const DWORD length = GetPrivateProfileStringW(kSection, kKey, L"\x1", buffer.data(), kMostUrl + 1, fileName);
    if (length == 1 && buffer[0] == L'\x1') return STG_E_FILENOTFOUND;
    // Reached only after a successful read, so a failed load keeps the earlier address, file and
    // changed state.
    m_url = std::wstring(buffer.data(), length);
    m_file = fileName;
    m_dirty = false;
    return S_OK;
  }
  HRESULT Save(LPCWSTR fileName, BOOL remember) override {
    // A null name means the file last loaded or remembered; with neither there is nowhere to save.
    const std::wstring target = fileName ? std::wstring(fileName) : m_file.value_or(std::wstring());
    if (target.empty()) return E_INVALIDARG;
    if (!WritePrivateProfileStringW(kSection, kKey, m_url ? m_url->c_str() : L"", target.c_str()))
      return STG_E_ACCESSDENIED;
    // Saving under a given name without remember writes a mere copy: the current file stays the
    // same and the object still counts as changed if it did before.
    if (remember || !fileName) {
      m_file = target;
      m_dirty = false;
    }
    return S_OK;
  }
  HRESULT SaveCompleted(LPCWSTR) override { return S_OK; }
  HRESULT GetCurFile(LPWSTR* fileName) override {
    if (!fileName) return E_POINTER;
    *fileName = m_file ? zarnCoTaskString(m_file->c_str()) : nullptr;
    return m_file ? S_OK : S_FALSE;
  }

 private:
  friend class ZarnRefCount<InternetShortcut>;
  ~InternetShortcut() = default;
  ZarnRefCount<InternetShortcut> m_count;
  std::optional<std::wstring> m_url;
  std::optional<std::wstring> m_file;
  bool m_dirty = false;
};

}  // namespace

HRESULT zarnCreateInternetShortcut(REFIID iid, void** object) {
  auto* shortcut = new InternetShortcut();
  const HRESULT result = static_cast<IUniformResourceLocatorW*>(shortcut)->QueryInterface(iid, object);
  // Drops the creation reference, so a refused interface destroys the object and a granted one
  // leaves the caller as its sole holder.
  static_cast<IUniformResourceLocatorW*>(shortcut)->Release();
  return result;
}
