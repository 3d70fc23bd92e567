#pragma once
// The clipboard, one per process: formats registered by name, data held
// in global memory blocks (user32's clipboard), and OLE's view of it, a
// data object that hands the data out as global memory or as a stream
// (OleGetClipboard). Tests fill it as a program would: OpenClipboard,
// EmptyClipboard, SetClipboardData, CloseClipboard.
#include <win32/Com.h>
#include <win32/GlobalMemory.h>
#include <win32/Streams.h>

typedef WORD CLIPFORMAT;

#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ISTORAGE 8
#define TYMED_NULL 0

#define DVASPECT_CONTENT 1

#define DV_E_FORMATETC ((HRESULT)0x80040064L)
#define DV_E_TYMED ((HRESULT)0x80040069L)
#define CLIPBRD_E_CANT_OPEN ((HRESULT)0x800401D0L)

struct FORMATETC {
  CLIPFORMAT cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

struct STGMEDIUM {
  DWORD tymed;
  union {
    HGLOBAL hGlobal;
    LPWSTR lpszFileName;
    IStream* pstm;
  };
  // Released instead of the data when not null (ReleaseStgMedium).
  IUnknown* pUnkForRelease;
};
typedef STGMEDIUM* LPSTGMEDIUM;

struct IDataObject : IUnknown {
  // The data in a medium of one of the kinds format->tymed allows; the
  // caller owns it (ReleaseStgMedium).
  virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
  // S_OK when GetData would give the format in one of the kinds allowed.
  virtual HRESULT QueryGetData(FORMATETC* format) = 0;

 protected:
  ~IDataObject() = default;
};
typedef IDataObject* LPDATAOBJECT;

extern const IID IID_IDataObject;

extern "C" {

// The format of the name (compared without regard to case), from 0xC000
// upwards; the same number for the same name. 0 for an empty name.
DECLSPEC_EXPORT UINT RegisterClipboardFormatW(LPCWSTR name);
DECLSPEC_EXPORT BOOL OpenClipboard(HWND owner);
DECLSPEC_EXPORT BOOL CloseClipboard();
// Needs the clipboard open; frees what it held.
DECLSPEC_EXPORT BOOL EmptyClipboard();
// Needs the clipboard open; the clipboard owns the block from then on.
DECLSPEC_EXPORT HANDLE SetClipboardData(UINT format, HANDLE memory);
// Needs the clipboard open; the block stays the clipboard's.
DECLSPEC_EXPORT HANDLE GetClipboardData(UINT format);
DECLSPEC_EXPORT BOOL IsClipboardFormatAvailable(UINT format);

DECLSPEC_EXPORT HRESULT OleInitialize(LPVOID reserved);
DECLSPEC_EXPORT void OleUninitialize();
// A data object over the clipboard's data as it is now.
DECLSPEC_EXPORT HRESULT OleGetClipboard(LPDATAOBJECT* dataObject);
// Frees the medium's data, or releases pUnkForRelease when there is one.
DECLSPEC_EXPORT void ReleaseStgMedium(LPSTGMEDIUM medium);

}  // extern "C"
