/*
 * Handles extended data as linked resbuf chains in which a 1001 item names an application and
 * starts its group. Chains are checked, measured and transformed in a single walk from item to
 * item, while merge cuts the stored chain into groups, exchanges some and links them up again. No
 * state is kept between calls. Splitting relies on the shape that validate accepts: the first item
 * must be a 1001, since items before it would belong to no group.
 */
#include "XData.h"

#include <drawing/DbDatabase.h>
#include <drawing/DwgDataType.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <cwchar>
#include <vector>

namespace oddb::xdata {
namespace {

// Application names match without regard to case, and a null name on either side matches nothing.
bool isApp(const resbuf* item, const OdChar* appName) {
  return item->restype == 1001 && item->resval.rstring && appName &&
         OdString(item->resval.rstring).iCompare(appName) == 0;
}

// Cuts the chain into its groups, each led by its 1001 item.
std::vector<resbuf*> split(resbuf* chain) {
  std::vector<resbuf*> groups;
  resbuf* previous = nullptr;
  for (resbuf* item = chain; item;) {
    resbuf* next = item->rbnext;
    if (item->restype == 1001) {
      // Ending the previous group here makes each one a chain of its own, so merge can release one
      // without freeing its neighbours.
      if (previous)
        previous->rbnext = nullptr;
      groups.push_back(item);
    }
    previous = item;
    item = next;
  }
  return groups;
}

resbuf* join(const std::vector<resbuf*>& groups) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (resbuf* group : groups) {
    *tail = group;
    // Walks to the group's last item, so that the next group is hung on its null link.
    for (resbuf* item = group; item; item = item->rbnext)
      tail = &item->rbnext;
  }
  return head;
}

// A copy of the group that starts at first, up to the next 1001 item.
resbuf* copyGroup(const resbuf* first) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* item = first; item && (item == first || item->restype != 1001); item = item->rbnext) {
    // The item is duplicated through a local copy with its link cut, because odutRbDup copies
    // everything that follows the item it is given.
    resbuf single = *item;
    single.rbnext = nullptr;
    *tail = odutRbDup(&single);
    tail = &(*tail)->rbnext;
  }
  return head;
}

}  // namespace

OdResult validate(const resbuf* chain, const OdDbDatabase* database) {
  if (!chain)
    return eOk;
  if (chain->restype != 1001)
    return eInvalidResBuf;
  int depth = 0;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    const int code = item->restype;
    if (code == 1001) {
      // A group may not start inside open braces, and its application name may be neither null nor
      // empty.
      if (depth != 0 || !item->resval.rstring || !*item->resval.rstring)
        return eInvalidResBuf;
      if (database && database->regApp(OdString(item->resval.rstring)).isNull())
        return eRegappIdNotFound;
      continue;
    }
    if (code < 1000 || code > 1071 || oddbGroupCodeToType(code) == OdDb::kDwgNotRecognized)
      return eInvalidResBuf;
    // The depth may never fall below zero and must end at zero: "{", "{", "}" leaves 1 and is
    // refused, as is a "}" that comes first.
    if (code == 1002) {
      const OdChar* brace = item->resval.rstring;
      if (brace && std::wcscmp(brace, L"{") == 0)
        ++depth;
      else if (brace && std::wcscmp(brace, L"}") == 0 && depth > 0)
        --depth;
      else
        return eInvalidResBuf;
    }
  }
  return depth == 0 ? eOk : eInvalidResBuf;
}

resbuf* merge(resbuf* stored, const resbuf* update) {
  std::vector<resbuf*> groups = split(stored);
  for (const resbuf* item = update; item; item = item->rbnext) {
    if (item->restype != 1001)
      continue;
    resbuf* replacement = copyGroup(item);
    // A lone 1001 item means removal: the stored group goes if there is one, and the copy is
    // released below in either case.
    const bool empty = replacement->rbnext == nullptr;
    auto found = groups.begin();
    while (found != groups.end() && !isApp(*found, item->resval.rstring))
      ++found;
    if (found != groups.end()) {
      odutRelRb(*found);
      if (empty)
        groups.erase(found);
      else
        *found = replacement;
    } else if (!empty) {
      // Groups added here are searched too, so a later group of the same application in the update
      // replaces an earlier one.
      groups.push_back(replacement);
    }
    if (empty)
      odutRelRb(replacement);
  }
  // Null when no group is left.
  return join(groups);
}

resbuf* copy(const resbuf* stored, const OdChar* appName) {
  if (!appName || !*appName)
    return odutRbDup(stored);
  for (const resbuf* item = stored; item; item = item->rbnext) {
    if (isApp(item, appName))
      return copyGroup(item);
  }
  return nullptr;
}

size_t sizeOf(const resbuf* chain) {
  size_t size = 0;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    // Two bytes for each item's code, then its value: a real takes 2 + 8 = 10, a point 2 + 24 =
    // 26.
    size += 2;
    switch (oddbGroupCodeToType(item->restype)) {
      case OdDb::kDwgText:
        // Two bytes per character and two more: "ABC" takes 6 + 2, so 10 with its code. A null
        // string counts as empty.
        size += 2 * (item->resval.rstring ? std::wcslen(item->resval.rstring) : 0) + 2;
        break;
      case OdDb::kDwgReal:
      case OdDb::kDwgHandle:
        size += 8;
        break;
      case OdDb::kDwg3Real:
        size += 24;
        break;
      case OdDb::kDwgInt16:
        size += 2;
        break;
      case OdDb::kDwgInt32:
        size += 4;
        break;
      case OdDb::kDwgBChunk:
        size += static_cast<size_t>(item->resval.rbinary.clen > 0 ? item->resval.rbinary.clen : 0);
        break;
      default:
        break;
    }
  }
  return size;
}

void transform(resbuf* chain, const OdGeMatrix3d& xform) {
  // A transform that scales unevenly gives a distance no one factor.
  const bool even = xform.isUniScaledOrtho();
  const double scale = even ? xform.scale() : 1.0;
  for (resbuf* item = chain; item; item = item->rbnext) {
    double* value = item->resval.rpoint;
    switch (item->restype) {
      case 1011: {
        const OdGePoint3d point = OdGePoint3d(value[0], value[1], value[2]).transformBy(xform);
        value[0] = point.x;
        value[1] = point.y;
        value[2] = point.z;
        break;
      }
      case 1012:
      case 1013: {
        const OdGeVector3d given(value[0], value[1], value[2]);
        OdGeVector3d moved = OdGeVector3d(given).transformBy(xform);
        // A direction turns and mirrors but keeps its length; one that a
        // flattening transform takes to nothing stays as it was.
        if (item->restype == 1013)
          moved = moved.isZeroLength() ? given : moved * (given.length() / moved.length());
        value[0] = moved.x;
        value[1] = moved.y;
        value[2] = moved.z;
        break;
      }
      case 1041:
      case 1042:
        if (even)
          item->resval.rreal *= scale;
        break;
      default:
        break;
    }
  }
}

}  // namespace oddb::xdata
