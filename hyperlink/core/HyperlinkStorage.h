#pragma once
// The hyperlinks of drawing objects, read and written through the drawing
// library's OdDbEntityHyperlinkPE, and the selection that gathers the
// objects. Every call opens and closes the objects it touches.
#include "HyperlinkData.h"

#include <drawing/DbObject.h>

namespace hyperlinks {

// True when the object has a link; `link` then holds its first one.
bool readFirstHyperlink(const OdDbObjectId& id, HyperlinkData& link);
// Fields of the first link that each object keeps as it has them.
struct KeptLinkFields {
  bool name = false;
  bool description = false;
  bool subLocation = false;
};
// Sets the first link of each object (adds one to an object without), but
// for the fields kept; the others stay. True when at least one object was
// written.
bool writeHyperlinks(const OdDbObjectIdArray& ids, const HyperlinkData& link, const KeptLinkFields& kept = {});
// Takes the last link of each object away and sets the link as its first,
// in one write: an object whose extended data cannot take the link keeps
// the links it had. True when at least one object was written.
bool replaceHyperlinks(const OdDbObjectIdArray& ids, const HyperlinkData& link);
// Removes the last link of each object; the number of objects that lost
// one. With eraseAreas an object on the layer URLLAYER is erased too, the
// rectangle of an area link.
int removeHyperlinks(const OdDbObjectIdArray& ids, bool eraseAreas);
// 1 when one of the objects has a link; -1 when none has.
int anyHasHyperlink(const OdDbObjectIdArray& ids);
// The host's selection with the mode (null: its ordinary prompt), appended
// to ids: RTNORM; RTERROR when nothing was selected; else the host's status.
int selectObjects(OdDbObjectIdArray& ids, const wchar_t* mode);

}  // namespace hyperlinks
