// The shell's URL history: one list of visited pages for the process.
#include <win32/UrlHistory.h>

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Page {
  std::wstring url;
  std::wstring title;
};

// UrlHistory's methods and zarnClearUrlHistory hold this lock whenever they touch history().
// PageEnumerator needs no lock because it walks its own copy.
std::mutex& historyLock() {
  static std::mutex lock;
  return lock;
}

std::vector<Page>& history() {
  static auto* pages = new std::vector<Page>();  // outlives static destructors
  return *pages;
}

// Ignores letter case over the whole text, path included, so "Site/A" equals "site/a". The sizes
// are compared first because std::equal would otherwise read past the end of a shorter b.
bool sameUrl(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// Overwrites the entry without freeing strings it held before. An empty title is given as null,
// and the times are zero because a Page records none.
void fill(const Page& page, STATURL& entry) {
  entry.cbSize = sizeof(STATURL);
  entry.pwcsUrl = zarnCoTaskString(page.url.c_str());
  entry.pwcsTitle = page.title.empty() ? nullptr : zarnCoTaskString(page.title.c_str());
  entry.ftLastVisited = entry.ftLastUpdated = entry.ftExpires = FILETIME{0, 0};
  entry.dwFlags = 0;
}

// Walks a snapshot of the history taken when it was made, so pages added or deleted later do not
// disturb m_next.
class PageEnumerator final : public IEnumSTATURL {
 public:
  explicit PageEnumerator(std::vector<Page> pages) : m_pages(std::move(pages)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumSTATURL) {
      *object = static_cast<IEnumSTATURL*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  HRESULT Next(ULONG count, LPSTATURL entries, ULONG* fetched) override {
    if (!entries && count) return E_POINTER;
    // With 3 pages and a count of 2, the first call gives 2 entries and S_OK, the second gives 1
    // and S_FALSE. The number given is what callers should rely on after S_FALSE.
    ULONG given = 0;
    while (given < count && m_next < m_pages.size()) fill(m_pages[m_next++], entries[given++]);
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    // Stops at the end of the list: from index 1 of 3 pages, skipping 5 leaves m_next at 3, and
    // Next then gives nothing.
    m_next = std::min(m_pages.size(), m_next + count);
    return S_OK;
  }
  HRESULT Reset() override {
    m_next = 0;
    return S_OK;
  }

 private:
  friend class ZarnRefCount<PageEnumerator>;
  ~PageEnumerator() = default;
  ZarnRefCount<PageEnumerator> m_count;
  std::vector<Page> m_pages;
  size_t m_next = 0;
};

// Holds no pages itself. Each instance works on the one list behind history(), so pages added
// through one object are seen by the others and remain after it is released.
class UrlHistory final : public IUrlHistoryStg {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IUrlHistoryStg) {
      *object = static_cast<IUrlHistoryStg*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_count.addRef(); }
  ULONG Release() override { return m_count.release(this); }

  HRESULT AddUrl(LPCWSTR url, LPCWSTR title, DWORD) override {
    if (!url || !*url) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(historyLock());
    // A page visited again keeps its place and its first spelling and only gets the new title. A
    // null title empties the old one.
    for (Page& page : history()) {
      if (sameUrl(page.url, url)) {
        page.title = title ? title : L"";
        return S_OK;
      }
    }
    history().push_back(Page{url, title ? title : L""});
    return S_OK;
  }
  HRESULT DeleteUrl(LPCWSTR url, DWORD) override {
    if (!url) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(historyLock());
    auto& pages = history();
    // A URL that is not in the list removes nothing and still succeeds.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [&](const Page& page) { return sameUrl(page.url, url); }),
                pages.end());
    return S_OK;
  }
  HRESULT QueryUrl(LPCWSTR url, DWORD, LPSTATURL entry) override {
    if (!url) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(historyLock());
    for (const Page& page : history()) {
      if (sameUrl(page.url, url)) {
        // Entry may be null when the caller only asks whether the URL is known.
        if (entry) fill(page, *entry);
        return S_OK;
      }
    }
    return STG_E_FILENOTFOUND;
  }
  HRESULT EnumUrls(IEnumSTATURL** entries) override {
    if (!entries) return E_POINTER;
    // The lock covers the copying of the list into the enumerator; after that the two are
    // independent.
    std::lock_guard<std::mutex> guard(historyLock());
    *entries = new PageEnumerator(history());
    return S_OK;
  }

 private:
  friend class ZarnRefCount<UrlHistory>;
  ~UrlHistory() = default;
  ZarnRefCount<UrlHistory> m_count;
};

}  // namespace

HRESULT zarnCreateUrlHistory(REFIID iid, void** object) {
  auto* stg = new UrlHistory();
  // A new object already holds one reference. QueryInterface adds the caller's, and the Release
  // below drops the first, which also disposes of the object when the interface is not supported.
  const HRESULT result = stg->QueryInterface(iid, object);
  stg->Release();
  return result;
}

// Empties the list for all UrlHistory objects, while enumerators already handed out keep their
// copies.
void zarnClearUrlHistory() {
  std::lock_guard<std::mutex> guard(historyLock());
  history().clear();
}
