#pragma once
// OLE automation: BSTR strings, VARIANT values and IDispatch, as far as
// controls called by dispatch id need them. A BSTR is a wide string made
// by SysAllocString and freed by SysFreeString.
#include <win32/Com.h>

typedef WCHAR* BSTR;
typedef LONG DISPID;
typedef DWORD LCID;
typedef short VARIANT_BOOL;
typedef WORD VARTYPE;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI4 = 19,
  VT_INT = 22,
  VT_UINT = 23,
  VT_BYREF = 0x4000,
};

struct IDispatch;

struct VARIANT {
  VARTYPE vt;
  WORD reserved1, reserved2, reserved3;
  union {
    LONG lVal;
    short iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    VARIANT* pvarVal;
    LONG* plVal;
    BSTR* pbstrVal;
    VARIANT_BOOL* pboolVal;
    INT_PTR intVal;
  };
};
typedef VARIANT VARIANTARG;

// Arguments in reverse order, as IDispatch::Invoke takes them.
struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  PVOID pvReserved;
  PVOID pfnDeferredFillIn;
  HRESULT scode;
};

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4

#define DISPID_UNKNOWN (-1)
#define DISPID_PROPERTYPUT (-3)

#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009L)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)

// Only Invoke is asked of the controls here; names and type information
// are not offered.
struct IDispatch : IUnknown {
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};

extern const IID IID_IDispatch;
extern const IID IID_NULL;

extern "C" {

DECLSPEC_EXPORT BSTR SysAllocString(LPCWSTR text);
DECLSPEC_EXPORT BSTR SysAllocStringLen(LPCWSTR text, UINT length);
DECLSPEC_EXPORT void SysFreeString(BSTR text);
DECLSPEC_EXPORT UINT SysStringLen(BSTR text);

DECLSPEC_EXPORT void VariantInit(VARIANTARG* value);
// Frees what the value owns (a BSTR, a reference on an interface) and
// leaves it VT_EMPTY.
DECLSPEC_EXPORT HRESULT VariantClear(VARIANTARG* value);
DECLSPEC_EXPORT HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source);

}  // extern "C"

// BSTRs not freed yet, for tests.
long zarnBstrLiveCount();
