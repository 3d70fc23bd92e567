// PASTEASHYPERLINK: the clipboard's hyperlink (or web address) for the
// selected objects.
#include "CommandSteps.h"

#include "core/HyperlinkStorage.h"
#include "core/HyperlinkTexts.h"

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <win32/Clipboard.h>
#include <win32/Hlink.h>
#include <win32/Utf16.h>

#include <string>

namespace hyperlinks {
namespace {

CString takeTaskText(LPWSTR text) {
  CString taken(text ? text : L"");
  CoTaskMemFree(text);
  return taken;
}

// The "UniformResourceLocator" format: the address as 8-bit text.
bool loadClipboardAddress(STGMEDIUM& medium, HyperlinkData& link) {
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) return false;
  const size_t size = GlobalSize(medium.hGlobal);
  const char* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
  if (!bytes) return false;
  std::string text(bytes, size);
  GlobalUnlock(medium.hGlobal);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  link.name = zarnFromUtf8(text).c_str();
  return true;
}

}  // namespace

// The "Hyperlink" format: an object stream holding the hyperlink object.
// True whenever a stream was there; the record then holds its target,
// location and friendly name. The medium is released.
bool loadClipboardHyperlink(STGMEDIUM& medium, HyperlinkData& link) {
  IStream* stream = nullptr;
  if (medium.tymed == TYMED_HGLOBAL) {
    if (CreateStreamOnHGlobal(medium.hGlobal, FALSE, &stream) != S_OK) stream = nullptr;
  } else if (medium.tymed == TYMED_ISTREAM && medium.pstm) {
    stream = medium.pstm;
    stream->AddRef();
  }
  const bool available = stream != nullptr;
  if (stream) {
    IUnknown* object = nullptr;
    if (OleLoadFromStream(stream, IID_IUnknown, reinterpret_cast<void**>(&object)) == S_OK && object) {
      IHlink* hyperlink = nullptr;
      if (object->QueryInterface(IID_IHlink, reinterpret_cast<void**>(&hyperlink)) == S_OK && hyperlink) {
        LPWSTR target = nullptr;
        LPWSTR location = nullptr;
        LPWSTR friendlyName = nullptr;
        hyperlink->GetStringReference(HLINKGETREF_DEFAULT, &target, &location);
        hyperlink->GetFriendlyName(HLFNAMEF_DEFAULT, &friendlyName);
        link.name = takeTaskText(target);
        link.subLocation = takeTaskText(location);
        link.description = takeTaskText(friendlyName);
        hyperlink->Release();
      }
      object->Release();
    }
    stream->Release();
  }
  ReleaseStgMedium(&medium);
  return available;
}

// The clipboard's hyperlink, else its web address, in the record.
bool readClipboardHyperlink(HyperlinkData& link) {
  const CLIPFORMAT hyperlinkFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Hyperlink"));
  const CLIPFORMAT addressFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocator"));
  IDataObject* data = nullptr;
  if (OleGetClipboard(&data) != S_OK || !data) return false;
  bool loaded = false;
  FORMATETC format{hyperlinkFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) == S_OK) {
    loaded = loadClipboardHyperlink(medium, link);
  } else {
    format.cfFormat = addressFormat;
    format.tymed = TYMED_HGLOBAL;
    if (data->GetData(&format, &medium) == S_OK) {
      loaded = loadClipboardAddress(medium, link);
      ReleaseStgMedium(&medium);
    }
  }
  data->Release();
  return loaded;
}

void pasteAsHyperlink() {
  kvedSSSetFirst(nullptr, nullptr);
  OdDbObjectIdArray ids;
  if (selectObjects(ids, nullptr) != RTNORM || ids.empty()) return;
  // The clipboard first: the selection's links go only for a link that
  // replaces them, so that an empty clipboard loses nothing; and in the
  // write that sets the new link, so that a link too long for an object's
  // data loses it nothing either. An area's rectangle stays: it is what
  // the new link is pasted on.
  OleInitialize(nullptr);
  HyperlinkData link;
  link.flags = 1;
  const bool loaded = readClipboardHyperlink(link);
  OleUninitialize();
  if (!loaded || (link.description.IsEmpty() && link.name.IsEmpty() && link.subLocation.IsEmpty())) {
    // Nothing to paste: said, or the command would end as if it had pasted.
    kvutPrintf(L"%s", hyperlinkText(48715, L"\nThe clipboard holds no hyperlink: the objects keep their links.").GetString());
    return;
  }
  replaceHyperlinks(ids, link);
}

}  // namespace hyperlinks
