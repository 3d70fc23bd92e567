#pragma once
// How an address is recognised (web address, e-mail link), resolved
// against the drawing's hyperlink base, and how a named location and the
// combined "address#location" text are split.
#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>

namespace hyperlinks {

// The room of the buffers that hold a typed text or a base folder.
constexpr int kTextRoom = 2049;

bool isWebAddress(const CString& text);
bool isMailtoAddress(const CString& text);
// At least three characters with ":" second to last ("c:a").
bool hasColonBeforeLast(const CString& text);
// HYPERLINKBASE, else DWGPREFIX, else the documents folder, else the
// current directory; ending in "\". A base that would not fit the room of
// kTextRoom characters is not used: the next source is taken.
CString hyperlinkBaseFolder();
// A relative file address joined to the base folder; anything else as it is.
CString resolveAddress(const CString& address);

// An e-mail subject as a "mailto:" link carries it: "%", "&" and "#" would
// cut it short or start another field there, so they go as "%25", "%26"
// and "%23"; and back: every "%" with two hex digits of a character below
// 128 is that character again.
CString escapeMailSubject(const CString& subject);
CString unescapeMailSubject(const CString& subject);

// The "mailto:" addresses the dialogs wrote in this process, oldest first.
CStringArray& recentEmailLinks();
void rememberEmailLink(const CString& address);

// A named location "view,layout": the view before the first comma, the
// layout after it; without a comma the whole text is the view. An empty
// layout, or the model layout's localised name, is "Model".
struct NamedLocation {
  CString view;
  CString layout;
};
NamedLocation splitLocation(const CString& location, const CString& modelName);

// "address#location" split at the first "#" after the address's last "\"
// or "/"; joined only with a location.
struct AddressAndLocation {
  CString address;
  CString location;
};
AddressAndLocation splitAtHash(const CString& combined);
CString joinWithHash(const CString& address, const CString& location);

}  // namespace hyperlinks
