#pragma once
// COM's ground: result codes, IUnknown, class ids and CoCreateInstance
// over the classes this process offers. A class is offered by registering
// a creator under its class id (zarnRegisterComClass); the shell, URL and
// hyperlink objects of the win32 stand-in are registered from the start,
// the web browser control by the MFC stand-in. Objects are reference
// counted as COM counts them; CoCreateInstance needs CoInitialize (or
// CoInitializeEx, OleInitialize) on the calling thread first.
#include <win32/Guid.h>
#include <win32/Types.h>

typedef LONG HRESULT;
typedef GUID CLSID;
typedef const GUID& REFCLSID;
typedef struct IUnknown* LPUNKNOWN;

#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002L)
#define STG_E_ACCESSDENIED ((HRESULT)0x80030005L)
#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)
#define STG_E_READFAULT ((HRESULT)0x8003001EL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER)

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

extern const IID IID_IUnknown;

extern "C" {

// S_OK for the thread's first call, S_FALSE for a further one; each needs
// its CoUninitialize.
DECLSPEC_EXPORT HRESULT CoInitialize(LPVOID reserved);
DECLSPEC_EXPORT HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
DECLSPEC_EXPORT void CoUninitialize();
// A new object of the class, asked for the interface. REGDB_E_CLASSNOTREG
// for a class no one registered, CLASS_E_NOAGGREGATION with an outer
// object, CO_E_NOTINITIALIZED before CoInitialize.
DECLSPEC_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
// Memory that COM hands out and callers free (the strings of STATURL ...).
DECLSPEC_EXPORT LPVOID CoTaskMemAlloc(size_t size);
DECLSPEC_EXPORT void CoTaskMemFree(LPVOID memory);

}  // extern "C"

// A copy of the text in task memory; the caller frees it with CoTaskMemFree.
LPWSTR zarnCoTaskString(LPCWSTR text);

// Makes a new object of a class, asked for an interface.
typedef HRESULT (*ZarnComCreator)(REFIID iid, void** object);
// Offers a class to CoCreateInstance (replacing an earlier creator).
void zarnRegisterComClass(REFCLSID clsid, ZarnComCreator creator);
void zarnUnregisterComClass(REFCLSID clsid);
// CoInitialize calls of this thread not yet undone, for tests.
int zarnComInitCount();
// Task memory blocks not freed yet, for tests.
long zarnCoTaskLiveBlocks();

// The reference count and IUnknown of a COM object of one or more
// interfaces: Object lists them (the first one answers IUnknown).
template <class Object>
class ZarnRefCount {
 public:
  ULONG addRef() { return static_cast<ULONG>(++m_references); }
  ULONG release(Object* self) {
    const long left = --m_references;
    if (left == 0) delete self;
    return static_cast<ULONG>(left);
  }

 private:
  long m_references = 1;
};
