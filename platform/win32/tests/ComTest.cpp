// COM as the hyperlink pages use it: creation by class id after
// CoInitialize, streams over global memory, hyperlink objects saved to and
// loaded from streams, the clipboard and its data object, Internet
// shortcut files and the URL history; and what each hands out is freed.
#include <win32/Clipboard.h>
#include <win32/Hlink.h>
#include <win32/InternetShortcut.h>
#include <win32/OleAuto.h>
#include <win32/Profile.h>
#include <win32/Streams.h>
#include <win32/UrlHistory.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes the counts of live global and task memory blocks after CoInitialize and compares them
// after CoUninitialize. A test therefore has to release every interface and free every string or
// block it was handed, or it fails in TearDown even when its own checks pass.
class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    blocks = zarnGlobalLiveBlocks();
    taskBlocks = zarnCoTaskLiveBlocks();
  }
  void TearDown() override {
    CoUninitialize();
    EXPECT_EQ(zarnComInitCount(), 0);
    EXPECT_EQ(zarnGlobalLiveBlocks(), blocks) << "a global memory block was not freed";
    EXPECT_EQ(zarnCoTaskLiveBlocks(), taskBlocks) << "task memory was not freed";
  }
  // Takes ownership of a string a COM call handed out: copies it, then frees it, so it can be used
  // once per pointer. Null becomes "(null)", which lets a missing string show up in a comparison;
  // CoTaskMemFree accepts null.
  static std::wstring taken(LPWSTR text) {
    std::wstring copy = text ? text : L"(null)";
    CoTaskMemFree(text);
    return copy;
  }

  size_t blocks = 0;
  long taskBlocks = 0;
};

// A plain TEST, since the fixture would already have called CoInitialize and the first creation
// here must fail for want of it.
TEST(ComInitialisation, CreationNeedsCoInitializeAndAKnownClass) {
  // Starts as a non-null value so that the check below proves the failing call wrote null itself.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_StdHlink, nullptr, CLSCTX_INPROC_SERVER, IID_IHlink, &object), CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE still counts as an initialisation and needs its own CoUninitialize, so the count goes
  // from 2 to 1 to 0 at the end.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  const CLSID unknown = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  IUnknown* link = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_StdHlink, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&link)), S_OK);
  IDataObject* wrong = nullptr;
  // A refused QueryInterface must add no reference; otherwise the Release below would not reach 0.
  EXPECT_EQ(link->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&wrong)), E_NOINTERFACE);
  EXPECT_EQ(link->Release(), 0u);
  CoUninitialize();
  EXPECT_EQ(zarnComInitCount(), 1);
  CoUninitialize();
  EXPECT_EQ(zarnComInitCount(), 0);
}

TEST_F(ComTest, AStreamOverGlobalMemoryGrowsSeeksAndReadsBack) {
  IStream* stream = nullptr;
  // With a null handle the stream allocates its own block, and TRUE makes the last Release free
  // it. The fixture's block count checks that.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("hello world", 11, &written), S_OK);
  EXPECT_EQ(written, 11u);
  LARGE_INTEGER move{};
  move.QuadPart = 6;
  ULARGE_INTEGER position{};
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 6u);
  char buffer[16] = {};
  ULONG read = 0;
  // From position 6 only 5 of the 11 bytes are left, so a request for 16 returns those 5 and
  // S_FALSE, which is a success code.
  EXPECT_EQ(stream->Read(buffer, 16, &read), S_FALSE) << "fewer bytes than asked at the end";
  EXPECT_EQ(std::string(buffer, read), "world");
  HGLOBAL memory = nullptr;
  // The handle still belongs to the stream, so it is looked at but not freed here.
  ASSERT_EQ(GetHGlobalFromStream(stream, &memory), S_OK);
  EXPECT_EQ(GlobalSize(memory), 11u);
  LARGE_INTEGER back{};
  back.QuadPart = -20;
  // 20 back from the end at 11 would be position -9, before the start, and is refused.
  EXPECT_EQ(stream->Seek(back, STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);
  stream->Release();
}

TEST_F(ComTest, AStreamOverAGivenBlockLeavesItToItsOwner) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(memory), "abc", 3);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // FALSE leaves the block with the caller, so Release must not free it and GlobalFree below is
  // the test's duty.
  ASSERT_EQ(CreateStreamOnHGlobal(memory, FALSE, &stream), S_OK);
  char buffer[3] = {};
  ULONG read = 0;
  // Asking for exactly the 3 bytes there are gives S_OK, not S_FALSE: reaching the end is no short
  // read.
  EXPECT_EQ(stream->Read(buffer, 3, &read), S_OK);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  stream->Release();
  EXPECT_EQ(GlobalSize(memory), 3u) << "the block outlives the stream";
  GlobalFree(memory);
  IStream* none = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(memory, FALSE, &none), E_INVALIDARG) << "a freed block";
}

TEST_F(ComTest, AHyperlinkSurvivesAnObjectStream) {
  IPersistStream* persist = nullptr;
  ASSERT_EQ(HlinkCreateFromString(L"C:\\Plans\\site plan.dwg", L"North,Layout1", L"The site", nullptr, 0, nullptr,
                                  IID_IPersistStream, reinterpret_cast<void**>(&persist)),
            S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  // OleSaveToStream writes the object's class id ahead of its data, which is how OleLoadFromStream
  // knows what to create.
  ASSERT_EQ(OleSaveToStream(persist, stream), S_OK);
  persist->Release();

  LARGE_INTEGER start{};
  // Saving left the position at the end, so the load needs it moved back to the start.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  IHlink* link = nullptr;
  ASSERT_EQ(OleLoadFromStream(stream, IID_IHlink, reinterpret_cast<void**>(&link)), S_OK);
  LPWSTR target = nullptr;
  LPWSTR location = nullptr;
  LPWSTR friendly = nullptr;
  ASSERT_EQ(link->GetStringReference(HLINKGETREF_DEFAULT, &target, &location), S_OK);
  ASSERT_EQ(link->GetFriendlyName(HLFNAMEF_DEFAULT, &friendly), S_OK);
  EXPECT_EQ(taken(target), L"C:\\Plans\\site plan.dwg");
  EXPECT_EQ(taken(location), L"North,Layout1");
  EXPECT_EQ(taken(friendly), L"The site");
  link->Release();
  stream->Release();
}

TEST_F(ComTest, AStreamWithoutAnObjectLoadsNothing) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  // Eight bytes, where a class id takes 16, so the load fails before any object can be created.
  stream->Write("http://x", 8, nullptr);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(OleLoadFromStream(stream, IID_IHlink, &object), STG_E_READFAULT) << "shorter than a class id";
  EXPECT_EQ(object, nullptr);
  stream->Release();
}

TEST_F(ComTest, TheClipboardHandsItsDataOutAsMemoryOrStream) {
  const UINT url = RegisterClipboardFormatW(L"UniformResourceLocator");
  // Registered formats lie from 0xC000 up, apart from the predefined ones, and their names are
  // compared without regard to case.
  EXPECT_GE(url, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(L"uniformresourcelocator"), url);
  EXPECT_NE(RegisterClipboardFormatW(L"Hyperlink"), url);
  HGLOBAL refused = GlobalAlloc(GMEM_MOVEABLE, 1);
  EXPECT_EQ(SetClipboardData(url, refused), nullptr) << "the clipboard is not open";
  // A refused SetClipboardData leaves the block with the caller. The successful one further down
  // passes ownership to the clipboard, so that block is not freed by the test.
  GlobalFree(refused);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "open already";
  ASSERT_TRUE(EmptyClipboard());
  // Nine bytes hold the eight characters and their terminator, which the reads below rely on to
  // treat the data as a C string.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 9);
  std::memcpy(GlobalLock(text), "http://a", 9);
  GlobalUnlock(text);
  ASSERT_EQ(SetClipboardData(url, text), text);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(url));

  IDataObject* data = nullptr;
  ASSERT_EQ(OleGetClipboard(&data), S_OK);
  FORMATETC format{static_cast<CLIPFORMAT>(url), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&format), S_OK);
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_NE(medium.hGlobal, text) << "a copy, the caller's";
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(medium.hGlobal))), "http://a");
  GlobalUnlock(medium.hGlobal);
  // Frees whatever the medium holds: the copied block here, the stream after the second GetData.
  ReleaseStgMedium(&medium);

  // The same format asked for as a stream: tymed in the request picks the form in which the data
  // comes.
  format.tymed = TYMED_ISTREAM;
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_ISTREAM));
  char buffer[9] = {};
  medium.pstm->Read(buffer, 9, nullptr);
  EXPECT_EQ(std::string(buffer), "http://a");
  ReleaseStgMedium(&medium);

  format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Hyperlink"));
  EXPECT_EQ(data->QueryGetData(&format), DV_E_FORMATETC);
  EXPECT_EQ(data->GetData(&format, &medium), DV_E_FORMATETC);
  data->Release();

  ASSERT_TRUE(OpenClipboard(nullptr));
  // Emptying frees the block the clipboard took over; left there, it would count as a leak in
  // TearDown.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(url));
}

TEST_F(ComTest, AnInternetShortcutSavesTheIniFileThatItLoadsBack) {
  const std::wstring file = zarnFromUtf8(zarnTestTempDir() + "/Example.url");
  IUniformResourceLocatorW* shortcut = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER, IID_IUniformResourceLocatorW,
                             reinterpret_cast<void**>(&shortcut)),
            S_OK);
  ASSERT_EQ(shortcut->SetURL(L"http://www.example.com/page?a=1", 0), S_OK);
  IPersistFile* persist = nullptr;
  // A second interface on the same object carries its own reference, so both pointers are released
  // below.
  ASSERT_EQ(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)), S_OK);
  ASSERT_EQ(persist->Save(file.c_str(), TRUE), S_OK);
  LPWSTR current = nullptr;
  EXPECT_EQ(persist->GetCurFile(&current), S_OK);
  EXPECT_EQ(taken(current), file);
  persist->Release();
  shortcut->Release();

  wchar_t url[2048] = {};
  // Reads the file with the profile functions, so the saved section and key are checked apart from
  // the shortcut's own loader.
  GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", url, 2048, file.c_str());
  EXPECT_EQ(std::wstring(url), L"http://www.example.com/page?a=1");

  IPersistFile* reader = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistFile,
                             reinterpret_cast<void**>(&reader)),
            S_OK);
  ASSERT_EQ(reader->Load(file.c_str(), STGM_READ), S_OK);
  IUniformResourceLocatorW* loaded = nullptr;
  ASSERT_EQ(reader->QueryInterface(IID_IUniformResourceLocatorW, reinterpret_cast<void**>(&loaded)), S_OK);
  LPWSTR back = nullptr;
  EXPECT_EQ(loaded->GetURL(&back), S_OK);
  EXPECT_EQ(taken(back), L"http://www.example.com/page?a=1");
  loaded->Release();
  // The .missing file was never written, and the load has to say so with the storage error for a
  // file not found.
  EXPECT_EQ(reader->Load((file + L".missing").c_str(), STGM_READ), STG_E_FILENOTFOUND);
  reader->Release();
}

TEST_F(ComTest, TheUrlHistoryListsItsPagesInTheOrderTheyCame) {
  // The history outlives the object that wrote to it, so it is cleared before the test, and again
  // at the end for the tests that follow.
  zarnClearUrlHistory();
  IUrlHistoryStg* history = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg,
                             reinterpret_cast<void**>(&history)),
            S_OK);
  history->AddUrl(L"http://a.example/", L"Page A", 0);
  history->AddUrl(L"http://b.example/", nullptr, 0);
  // Differs from the first address only in case, so it counts as the same page: the entry keeps
  // its first spelling and place and takes the new title.
  history->AddUrl(L"HTTP://A.EXAMPLE/", L"Page A again", 0);
  EXPECT_EQ(history->QueryUrl(L"http://c.example/", 0, nullptr), STG_E_FILENOTFOUND);

  IEnumSTATURL* pages = nullptr;
  ASSERT_EQ(history->EnumUrls(&pages), S_OK);
  std::wstring listed;
  STATURL entry{};
  ULONG fetched = 0;
  // Each entry's two strings belong to the caller, and taken frees both. The page added without a
  // title lists as "(null)".
  while (pages->Next(1, &entry, &fetched) == S_OK && fetched == 1)
    listed += taken(entry.pwcsUrl) + L" " + taken(entry.pwcsTitle) + L"; ";
  EXPECT_EQ(listed, L"http://a.example/ Page A again; http://b.example/ (null); ");
  pages->Reset();
  STATURL two[2] = {};
  // After Reset both entries come in a single call, and their strings again have to be freed one
  // by one.
  ASSERT_EQ(pages->Next(2, two, &fetched), S_OK);
  for (STATURL& each : two) {
    CoTaskMemFree(each.pwcsUrl);
    CoTaskMemFree(each.pwcsTitle);
  }
  pages->Release();
  history->Release();
  zarnClearUrlHistory();
}

TEST_F(ComTest, StringsAndValuesOwnWhatTheyHold) {
  // The fixture does not count BSTRs, so this test compares their number itself.
  const long before = zarnBstrLiveCount();
  BSTR text = SysAllocString(L"Navigate");
  EXPECT_EQ(SysStringLen(text), 8u);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // From here the variant owns the string: VariantClear frees it, and a SysFreeString as well
  // would free it twice.
  value.bstrVal = text;
  VARIANT copy;
  VariantInit(&copy);
  // The copy gets a string of its own, so clearing one variant leaves the other's text alone and
  // both have to be cleared.
  ASSERT_EQ(VariantCopy(&copy, &value), S_OK);
  EXPECT_NE(copy.bstrVal, text);
  EXPECT_EQ(std::wstring(copy.bstrVal), L"Navigate");
  VariantClear(&value);
  VariantClear(&copy);
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_EQ(zarnBstrLiveCount(), before);
}

}  // namespace
