// The standard hyperlink object: target, location and friendly name,
// saved to a stream as three texts, each its length in UTF-16 units (four
// bytes, little-endian; 0xFFFFFFFF for none) and its UTF-16LE units.
#include <win32/Hlink.h>
#include <win32/Utf16.h>

#include <optional>
#include <string>

namespace {

// Above kMostUnits, so it cannot be confused with a length that readText accepts.
constexpr DWORD kNoText = 0xFFFFFFFFu;
// A text longer than this is no hyperlink's: the stream is refused.
constexpr DWORD kMostUnits = 1u << 20;

// Keeps an empty text apart from an absent one: "ab" is written as 02 00 00 00 61 00 62 00, an
// empty text as four zero bytes, and an absent one as four FF bytes.
HRESULT writeText(IStream* stream, const std::optional<std::wstring>& text) {
  const std::string bytes = text ? zarnToUtf16Le(*text) : std::string();
  const DWORD units = text ? static_cast<DWORD>(bytes.size() / 2) : kNoText;
  const BYTE length[4] = {static_cast<BYTE>(units), static_cast<BYTE>(units >> 8), static_cast<BYTE>(units >> 16),
                          static_cast<BYTE>(units >> 24)};
  HRESULT result = stream->Write(length, 4, nullptr);
  if (SUCCEEDED(result) && !bytes.empty()) result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  return result;
}

// Sets the text only when the whole of it was read. A short read counts as a failure, also when
// the stream itself reports success.
HRESULT readText(IStream* stream, std::optional<std::wstring>& text) {
  BYTE length[4];
  ULONG read = 0;
  if (FAILED(stream->Read(length, 4, &read)) || read != 4) return STG_E_READFAULT;
  // The last byte is widened before the shift, since a byte is promoted to int and 0x80 or more
  // shifted by 24 would not fit in it.
  const DWORD units = length[0] | length[1] << 8 | length[2] << 16 | static_cast<DWORD>(length[3]) << 24;
  if (units == kNoText) {
    text.reset();
    return S_OK;
  }
  // Checked before the buffer is made, so a corrupt length cannot ask for more than 2 MiB.
  if (units > kMostUnits) return STG_E_READFAULT;
  std::string bytes(static_cast<size_t>(units) * 2, '\0');
  if (units && (FAILED(stream->Read(&bytes[0], units * 2, &read)) || read != units * 2)) return STG_E_READFAULT;
  text = zarnFromUtf16Le(bytes);
  return S_OK;
}

std::optional<std::wstring> optionalText(LPCWSTR text) {
  return text ? std::optional<std::wstring>(text) : std::nullopt;
}

// The copy is task memory, which the receiver frees with CoTaskMemFree; null stands for an absent
// text.
LPWSTR taskCopy(const std::optional<std::wstring>& text) { return text ? zarnCoTaskString(text->c_str()) : nullptr; }

// One object behind two interfaces with a single reference count. Each text is optional, so that
// an unset one and an empty one stay different, in memory and in the stream.
class StdHlink final : public IHlink, public IPersistStream {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // IUnknown is always given through the IHlink base. Both bases contain an IUnknown, and
    // callers tell whether two pointers are the same object by comparing that one.
    if (iid == IID_IUnknown || iid == IID_IHlink) {
      *object = static_cast<IHlink*>(this);
    } else if (iid == IID_IPersist || iid == IID_IPersistStream) {
      *object = static_cast<IPersistStream*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  HRESULT GetStringReference(DWORD, LPWSTR* target, LPWSTR* location) override {
    // Either pointer may be null when the caller wants only the other text.
    if (target) *target = taskCopy(m_target);
    if (location) *location = taskCopy(m_location);
    return S_OK;
  }
  // Only the texts chosen by the flags change; a chosen text given as null becomes absent.
  HRESULT SetStringReference(DWORD which, LPCWSTR target, LPCWSTR location) override {
    if (which & HLINKSETF_TARGET) m_target = optionalText(target);
    if (which & HLINKSETF_LOCATION) m_location = optionalText(location);
    return S_OK;
  }
  HRESULT GetFriendlyName(DWORD, LPWSTR* friendlyName) override {
    if (!friendlyName) return E_POINTER;
    *friendlyName = taskCopy(m_friendlyName);
    return S_OK;
  }
  HRESULT SetFriendlyName(LPCWSTR friendlyName) override {
    m_friendlyName = optionalText(friendlyName);
    return S_OK;
  }

  HRESULT GetClassID(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_StdHlink;
    return S_OK;
  }
  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT Load(IStream* stream) override {
    if (!stream) return E_POINTER;
    // All three are read into locals first, so a stream that fails part way leaves the object as
    // it was.
    std::optional<std::wstring> target, location, friendlyName;
    HRESULT result = readText(stream, target);
    if (SUCCEEDED(result)) result = readText(stream, location);
    if (SUCCEEDED(result)) result = readText(stream, friendlyName);
    if (FAILED(result)) return result;
    m_target = target;
    m_location = location;
    m_friendlyName = friendlyName;
    return S_OK;
  }
  // The order of target, location and friendly name must stay the same as in Load, because nothing
  // in the stream names the texts. A failed write stops the rest and leaves what was already
  // written.
  HRESULT Save(IStream* stream, BOOL) override {
    if (!stream) return E_POINTER;
    HRESULT result = writeText(stream, m_target);
    if (SUCCEEDED(result)) result = writeText(stream, m_location);
    if (SUCCEEDED(result)) result = writeText(stream, m_friendlyName);
    return result;
  }

 private:
  friend class ZarnRefCount<StdHlink>;
  ~StdHlink() = default;
  ZarnRefCount<StdHlink> m_count;
  std::optional<std::wstring> m_target;
  std::optional<std::wstring> m_location;
  std::optional<std::wstring> m_friendlyName;
};

}  // namespace

HRESULT zarnCreateStdHlink(REFIID iid, void** object) {
  auto* link = new StdHlink();
  const HRESULT result = static_cast<IHlink*>(link)->QueryInterface(iid, object);
  // Gives up the reference held since creation. After a successful query the caller's reference is
  // the one left; after a failed one this release destroys the object.
  static_cast<IHlink*>(link)->Release();
  return result;
}

HRESULT HlinkCreateFromString(LPCWSTR target, LPCWSTR location, LPCWSTR friendlyName, void* site, DWORD,
                              IUnknown* outer, REFIID iid, void** object) {
  // The result is nulled before the other checks, so the caller sees null on each failure after
  // this one.
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (site) return E_INVALIDARG;
  IHlink* link = nullptr;
  // Built through IHlink, whatever interface was asked for, because the texts are set through it.
  // The caller's interface is queried afterwards.
  HRESULT result = zarnCreateStdHlink(IID_IHlink, reinterpret_cast<void**>(&link));
  if (FAILED(result)) return result;
  link->SetStringReference(HLINKSETF_TARGET | HLINKSETF_LOCATION, target, location);
  link->SetFriendlyName(friendlyName);
  result = link->QueryInterface(iid, object);
  // Drops the local reference, which also destroys the link when the caller's interface was
  // refused.
  link->Release();
  return result;
}
