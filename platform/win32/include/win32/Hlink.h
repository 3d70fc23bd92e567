#pragma once
// Hyperlink objects (IHlink): a target, a location in it and a friendly
// name, saved to and loaded from streams (IPersistStream) as the
// clipboard's "Hyperlink" format carries them.
#include <win32/Com.h>
#include <win32/Streams.h>

#define HLINKGETREF_DEFAULT 0
#define HLINKGETREF_ABSOLUTE 1
#define HLINKGETREF_RELATIVE 2
#define HLFNAMEF_DEFAULT 0

#define HLINKSETF_TARGET 0x1
#define HLINKSETF_LOCATION 0x2

struct IHlink : IUnknown {
  // The target and location in task memory (CoTaskMemFree); either out
  // pointer may be null. A missing part comes back null.
  virtual HRESULT GetStringReference(DWORD which, LPWSTR* target, LPWSTR* location) = 0;
  virtual HRESULT SetStringReference(DWORD which, LPCWSTR target, LPCWSTR location) = 0;
  virtual HRESULT GetFriendlyName(DWORD flags, LPWSTR* friendlyName) = 0;
  virtual HRESULT SetFriendlyName(LPCWSTR friendlyName) = 0;

 protected:
  ~IHlink() = default;
};

extern const IID IID_IHlink;
extern const CLSID CLSID_StdHlink;

extern "C" {

// A new hyperlink object; any text may be null. The frame, site and
// outer object are not used here and must be null / 0.
DECLSPEC_EXPORT HRESULT HlinkCreateFromString(LPCWSTR target, LPCWSTR location, LPCWSTR friendlyName,
                                              void* site, DWORD siteData, IUnknown* outer, REFIID iid,
                                              void** object);

}  // extern "C"
