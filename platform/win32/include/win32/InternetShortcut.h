#pragma once
// The shell's Internet shortcut object: an address that saves itself
// (IPersistFile) as a ".url" file, the INI text
//   [InternetShortcut]
//   URL=address
// and loads one back.
#include <win32/Com.h>
#include <win32/Streams.h>

struct IUniformResourceLocatorW : IUnknown {
  // S_OK; S_FALSE for a null address (the object then has none).
  virtual HRESULT SetURL(LPCWSTR url, DWORD flags) = 0;
  // The address in task memory (CoTaskMemFree); S_FALSE and null without one.
  virtual HRESULT GetURL(LPWSTR* url) = 0;

 protected:
  ~IUniformResourceLocatorW() = default;
};

extern const CLSID CLSID_InternetShortcut;
extern const IID IID_IUniformResourceLocatorW;
