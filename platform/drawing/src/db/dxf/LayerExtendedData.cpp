/*
 * Files layer values as extended data and takes them back out. A group is written only when its
 * value differs from what a reader assumes in its absence, so a missing group means the default.
 * Reading walks the chain one application group at a time, copies the values of the known groups
 * and releases those, which keeps the next save from writing them twice.
 */
#include "LayerExtendedData.h"

#include <drawing/ResBuf.h>

namespace oddb::dxf {

const wchar_t* const kLayerStandardApp = L"AcAecLayerStandard";
const wchar_t* const kLayerTransparencyApp = L"AcCmTransparency";

namespace {
constexpr OdUInt32 kOpaque = 0x020000FF;

// The group holds a transparency, and only ones a layer takes.
bool isLayerTransparency(const resbuf* first, const resbuf* last) {
  bool found = false;
  // A group with nothing after its 1001 item has first equal to last, so the loop does not run and
  // the group is refused as empty.
  for (const resbuf* item = first->rbnext; item != last->rbnext; item = item->rbnext) {
    if (item->restype != 1071)
      continue;
    if (!isLayerTransparencyValue(static_cast<OdUInt32>(item->resval.rlong)))
      return false;
    found = true;
  }
  return found;
}
}  // namespace

// 0x0200007F passes; 0x0300007F (other method byte) and 0x0201007F (a bit beside the alpha) do
// not.
bool isLayerTransparencyValue(OdUInt32 packed) {
  return (packed & 0xFFFFFF00) == 0x02000000;
}

bool needsLayerStandardApp(const OdString& description, bool reconciled) {
  return !description.isEmpty() || !reconciled;
}

bool needsLayerTransparencyApp(OdUInt32 transparency) {
  return transparency >> 24 == 2 && transparency != kOpaque;
}

void writeLayerExtendedData(OdDbDxfFiler* filer, const OdString& description, bool reconciled,
                            OdUInt32 transparency) {
  if (needsLayerStandardApp(description, reconciled)) {
    filer->wrString(1001, kLayerStandardApp);
    // Holds the first text place: the reader takes the second 1000 item as the description.
    filer->wrString(1000, OdString());
    filer->wrString(1000, description);
    if (!reconciled)
      filer->wrInt16(1070, 0);
  }
  if (needsLayerTransparencyApp(transparency)) {
    filer->wrString(1001, kLayerTransparencyApp);
    filer->wrInt32(1071, static_cast<OdInt32>(transparency));
  }
}

resbuf* takeLayerExtendedData(resbuf* chain, const wchar_t* hiddenApp, LayerExtendedValues& values) {
  resbuf* head = chain;
  // Points at the link that leads to the current group, so removing the first group needs no
  // special case.
  resbuf** link = &head;
  while (*link) {
    resbuf* first = *link;
    const OdString app = first->restype == 1001 && first->resval.rstring ? OdString(first->resval.rstring) : OdString();
    const bool standard = app.iCompare(kLayerStandardApp) == 0;
    const bool transparency = app.iCompare(kLayerTransparencyApp) == 0;
    const bool hidden = app.iCompare(hiddenApp) == 0;
    resbuf* last = first;
    while (last->rbnext && last->rbnext->restype != 1001) last = last->rbnext;
    // A transparency that is none a layer takes (another method than by
    // alpha, bits beside the alpha, no value) stays the extended data it
    // was, for the save; the layer is opaque.
    if ((!standard && !transparency && !hidden) || (transparency && !isLayerTransparency(first, last))) {
      link = &last->rbnext;
      continue;
    }
    int texts = 0;
    for (const resbuf* item = first->rbnext; item != last->rbnext; item = item->rbnext) {
      // The count rises only on 1000 items of the standard group, since the tests before it stop
      // the evaluation.
      if (standard && item->restype == 1000 && ++texts == 2)
        values.description = item->resval.rstring ? OdString(item->resval.rstring) : OdString();
      else if (standard && item->restype == 1070)
        values.reconciled = item->resval.rint != 0;
      else if (transparency && item->restype == 1071)
        values.transparency = static_cast<OdUInt32>(item->resval.rlong);
      else if (hidden && item->restype == 1070)
        values.hidden = item->resval.rint != 0;
    }
    // Taken out: the layer writes the group again from its values.
    *link = last->rbnext;
    // Cut off first, or the release would run on into the groups that stay in the chain.
    last->rbnext = nullptr;
    odutRelRb(first);
  }
  return head;
}

}  // namespace oddb::dxf
