#pragma once
// The shell's URL history (CUrlHistory): the pages visited, each with its
// address and title, in the order they were first added. One history per
// process, empty at start; AddUrl fills it (tests do, as a browser would).
#include <win32/Com.h>

struct STATURL {
  DWORD cbSize;
  LPWSTR pwcsUrl;    // task memory, freed by the caller (CoTaskMemFree)
  LPWSTR pwcsTitle;  // task memory; null for a page without a title
  FILETIME ftLastVisited;
  FILETIME ftLastUpdated;
  FILETIME ftExpires;
  DWORD dwFlags;
};
typedef STATURL* LPSTATURL;

struct IEnumSTATURL : IUnknown {
  // S_OK when `count` entries were given, S_FALSE for fewer (the end).
  virtual HRESULT Next(ULONG count, LPSTATURL entries, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;

 protected:
  ~IEnumSTATURL() = default;
};

struct IUrlHistoryStg : IUnknown {
  // Adds the page, or gives a page already there (same address) the title.
  virtual HRESULT AddUrl(LPCWSTR url, LPCWSTR title, DWORD flags) = 0;
  virtual HRESULT DeleteUrl(LPCWSTR url, DWORD flags) = 0;
  // S_OK and the entry (when asked for) for a page in the history, else
  // STG_E_FILENOTFOUND.
  virtual HRESULT QueryUrl(LPCWSTR url, DWORD flags, LPSTATURL entry) = 0;
  virtual HRESULT EnumUrls(IEnumSTATURL** entries) = 0;

 protected:
  ~IUrlHistoryStg() = default;
};

extern const CLSID CLSID_CUrlHistory;
extern const IID IID_IUrlHistoryStg;
extern const IID IID_IEnumSTATURL;

// Forgets every page, for tests.
void zarnClearUrlHistory();
