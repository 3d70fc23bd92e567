/*
 * Turns a linked list of clip polygons into a region, packs a region into a flat record and
 * measures polygons. Areas are combined in temporary library regions, and only the resulting
 * outlines are copied into the heap object handed out, which the caller gives back through
 * deleteRegion.
 */
#include "ClipRegions.h"

#include <plotbay/Regions.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace zplot {
namespace {

// One group's area: its polygons combined even-odd, so a polygon inside
// another cuts a hole. Polygons of fewer than three points have no area.
std::unique_ptr<CZarnRgn> groupArea(const std::vector<const ZarnClipNode*>& group) {
  auto area = std::make_unique<CZarnRgn>();
  for (const ZarnClipNode* node : group) {
    if (!node->points || node->count < 3) continue;
    CZarnRgn polygon;
    polygon.CreatePolygonRgn(node->points, node->count, ALTERNATE);
    area->CombineRgn(*area, polygon, RGN_XOR);
  }
  return area;
}

// Least significant byte first, moving the caller's pointer on by four: 258 becomes 2, 1, 0, 0.
// Going through unsigned keeps negative coordinates as their two's complement bits.
void putInt32(BYTE*& at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) *at++ = static_cast<BYTE>(bits >> (8 * i));
}

}  // namespace

HZARNRGN createRegionFromList(const ZarnClipNode* list) {
  if (!list) return nullptr;
  std::unique_ptr<CZarnRgn> region;
  std::vector<const ZarnClipNode*> group;
  for (const ZarnClipNode* node = list; node; node = node->next) {
    group.push_back(node);
    // The last node closes its group even without the end mark, so no polygon is left over and
    // region is set after the loop.
    if (node->kind != kZarnClipGroupEnd && node->next) continue;
    std::unique_ptr<CZarnRgn> area = groupArea(group);
    group.clear();
    // The first group is taken as it is; intersecting it with a fresh, empty region would leave
    // nothing.
    if (!region) {
      region = std::move(area);
      continue;
    }
    region->CombineRgn(*region, *area, RGN_AND);
  }
  auto* made = new ZarnRgn__;
  for (const HT_ClipRgn* link = region->GetClipRgnRef(); link; link = link->next)
    if (link->count > 0) made->polygons.emplace_back(link->points, link->points + link->count);
  return made;
}

int regionRecord(HZARNRGN region, void* data, int size) {
  if (!region) return 0;
  // Counted in 64 bits so that the limit check below sees the true total. One triangle takes 4 + 4
  // + 3 * 8 = 32 bytes.
  int64_t bytes = 4;
  for (const std::vector<POINT>& polygon : region->polygons) bytes += 4 + 8 * static_cast<int64_t>(polygon.size());
  if (bytes > std::numeric_limits<int>::max()) return 0;
  // With no buffer or one too small nothing is written, but the size needed is still returned.
  if (data && size >= bytes) {
    auto* at = static_cast<BYTE*>(data);
    putInt32(at, static_cast<int32_t>(region->polygons.size()));
    for (const std::vector<POINT>& polygon : region->polygons) {
      putInt32(at, static_cast<int32_t>(polygon.size()));
      for (const POINT& point : polygon) {
        putInt32(at, point.x);
        putInt32(at, point.y);
      }
    }
  }
  return static_cast<int>(bytes);
}

void deleteRegion(HZARNRGN region) { delete region; }

bool boundingBox(const ClipPolygons& polygons, RECT& box) {
  bool any = false;
  for (const std::vector<POINT>& polygon : polygons)
    for (const POINT& p : polygon) {
      // The first point starts the box; starting from zeros would wrongly take in the origin.
      if (!any) {
        box = RECT{p.x, p.y, p.x, p.y};
        any = true;
        continue;
      }
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  if (!any) box = RECT{};
  return any;
}

}  // namespace zplot
