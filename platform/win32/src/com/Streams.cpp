// Streams over global memory and OLE's object streams.
#include <win32/LastError.h>
#include <win32/Streams.h>

#include <algorithm>
#include <cstring>

namespace {

// Keeps its bytes in a global block that it locks only while copying, since growing the block may
// move it. m_size is the stream's logical length and can be smaller than the block, and m_position
// is shared by reads and writes.
class HGlobalStream final : public IStream {
 public:
  HGlobalStream(HGLOBAL memory, BOOL deleteOnRelease)
      : m_memory(memory), m_size(GlobalSize(memory)), m_deleteOnRelease(deleteOnRelease) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (!buffer && size) return E_POINTER;
    // Seek may leave the position beyond the end, where the plain subtraction would wrap to a huge
    // number. With size 10 and position 8, a request for 5 bytes copies 2.
    const size_t available = m_position < m_size ? m_size - m_position : 0;
    const ULONG count = static_cast<ULONG>(std::min<size_t>(size, available));
    if (count) {
      const auto* bytes = static_cast<const char*>(GlobalLock(m_memory));
      if (!bytes) return STG_E_READFAULT;
      std::memcpy(buffer, bytes + m_position, count);
      GlobalUnlock(m_memory);
    }
    m_position += count;
    if (read) *read = count;
    // A short read is S_FALSE, which still counts as success, so callers that need all the bytes
    // must compare the count as ReadClassStm does.
    return count == size ? S_OK : S_FALSE;
  }

  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
    if (!buffer && size) return E_POINTER;
    const size_t end = m_position + size;
    // The block is reallocated only when the write ends beyond its allocated size. This comes
    // before any member changes, so a failed growth leaves position and length as they were.
    if (end > GlobalSize(m_memory) && !GlobalReAlloc(m_memory, end, GMEM_MOVEABLE)) return E_OUTOFMEMORY;
    if (size) {
      auto* bytes = static_cast<char*>(GlobalLock(m_memory));
      if (!bytes) return E_OUTOFMEMORY;
      std::memcpy(bytes + m_position, buffer, size);
      GlobalUnlock(m_memory);
    }
    m_position = end;
    // Overwriting inside the stream must not shorten it: 3 bytes written at position 2 of a
    // 10-byte stream leave position 5 and size 10.
    m_size = std::max(m_size, end);
    if (written) *written = size;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR)
      base = static_cast<LONGLONG>(m_position);
    else if (origin == STREAM_SEEK_END)
      base = static_cast<LONGLONG>(m_size);
    else if (origin != STREAM_SEEK_SET)
      return STG_E_INVALIDFUNCTION;
    // From the end of a 10-byte stream, a move of -4 gives 6. A target before the start is refused
    // and the position stays; one past the end is accepted without growing the stream.
    const LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    m_position = static_cast<size_t>(target);
    if (position) position->QuadPart = static_cast<ULONGLONG>(m_position);
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    const auto wanted = static_cast<size_t>(size.QuadPart);
    // Growth beyond the block asks for zeroed bytes. Shrinking only lowers m_size: the block keeps
    // its allocation and the position is not moved.
    if (wanted > GlobalSize(m_memory) && !GlobalReAlloc(m_memory, wanted, GMEM_MOVEABLE | GMEM_ZEROINIT))
      return E_OUTOFMEMORY;
    m_size = wanted;
    return S_OK;
  }

  HGLOBAL memory() const { return m_memory; }

 private:
  // The destructor is private so that nobody deletes a stream directly; the reference count needs
  // friendship to reach it.
  friend class ZarnRefCount<HGlobalStream>;
  ~HGlobalStream() {
    // Without the flag the block remains the caller's to free, and it must outlive the stream.
    if (m_deleteOnRelease) GlobalFree(m_memory);
  }

  ZarnRefCount<HGlobalStream> m_count;
  HGLOBAL m_memory;
  size_t m_size;
  size_t m_position = 0;
  BOOL m_deleteOnRelease;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (memory) {
    // GlobalSize gives 0 for an empty block as well as for a bad handle. Only the last error tells
    // them apart, so it has to be cleared first.
    SetLastError(ERROR_SUCCESS);
    if (GlobalSize(memory) == 0 && GetLastError() == ERROR_INVALID_HANDLE) return E_INVALIDARG;
  }
  // With no memory given the stream starts on an empty block of its own, which
  // GetHGlobalFromStream can hand to the caller.
  HGLOBAL block = memory ? memory : GlobalAlloc(GMEM_MOVEABLE, 0);
  if (!block) return E_OUTOFMEMORY;
  *stream = new HGlobalStream(block, deleteOnRelease);
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory) {
  if (!memory) return E_INVALIDARG;
  *memory = nullptr;
  // Recognises streams made by CreateStreamOnHGlobal; another IStream implementation or a null
  // stream gives null here. The handle returned below passes no ownership.
  auto* own = dynamic_cast<HGlobalStream*>(stream);
  if (!own) return E_INVALIDARG;
  *memory = own->memory();
  return S_OK;
}

HRESULT WriteClassStm(LPSTREAM stream, REFCLSID clsid) {
  if (!stream) return E_INVALIDARG;
  BYTE bytes[16];
  // Shifting writes the low byte first whatever the machine's byte order: a Data1 of 0x12345678 is
  // stored as 78 56 34 12. ReadClassStm must mirror this layout.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(clsid.Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[4 + i] = static_cast<BYTE>(clsid.Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) bytes[6 + i] = static_cast<BYTE>(clsid.Data3 >> (8 * i));
  std::memcpy(bytes + 8, clsid.Data4, 8);
  return stream->Write(bytes, sizeof bytes, nullptr);
}

HRESULT ReadClassStm(LPSTREAM stream, CLSID* clsid) {
  if (!stream || !clsid) return E_INVALIDARG;
  BYTE bytes[16];
  ULONG read = 0;
  // The count is checked too, because a stream that ends early still reports success.
  if (FAILED(stream->Read(bytes, sizeof bytes, &read)) || read != sizeof bytes) return STG_E_READFAULT;
  // The top byte is widened to DWORD before its shift, as a value of 0x80 or more would not fit a
  // signed int.
  clsid->Data1 = static_cast<DWORD>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24);
  clsid->Data2 = static_cast<WORD>(bytes[4] | bytes[5] << 8);
  clsid->Data3 = static_cast<WORD>(bytes[6] | bytes[7] << 8);
  std::memcpy(clsid->Data4, bytes + 8, 8);
  return S_OK;
}

HRESULT OleSaveToStream(LPPERSISTSTREAM object, LPSTREAM stream) {
  if (!object || !stream) return E_INVALIDARG;
  CLSID clsid{};
  HRESULT result = object->GetClassID(&clsid);
  if (FAILED(result)) return result;
  // The class id goes in front of the object's data, because OleLoadFromStream must know which
  // class to create before it can load anything. The TRUE given to Save clears the object's dirty
  // flag.
  result = WriteClassStm(stream, clsid);
  return FAILED(result) ? result : object->Save(stream, TRUE);
}

HRESULT OleLoadFromStream(LPSTREAM stream, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CLSID clsid{};
  HRESULT result = ReadClassStm(stream, &clsid);
  if (FAILED(result)) return result;
  IPersistStream* persist = nullptr;
  result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(result)) return result;
  result = persist->Load(stream);
  // The caller's reference comes from this call. The Release below drops the one used for loading,
  // on failure as well.
  if (SUCCEEDED(result)) result = persist->QueryInterface(iid, object);
  persist->Release();
  return result;
}
