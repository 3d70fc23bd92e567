#pragma once
// The items of a DXF file as the reader takes them: each group code with
// its value typed by the code's class, the coordinates of a point joined
// into one point item, and the line of the group code kept for messages.
#include <oda/DbMemoryFiler.h>
#include <oda/OdResult.h>
#include <oda/OdString.h>

#include <string_view>
#include <vector>

namespace oddb::dxf {

struct DxfFileItem {
  OdDbDxfItem item;
  int line = 0;
};
typedef std::vector<DxfFileItem> DxfFileItems;

// Why a file could not be read, and where.
struct DxfFailure {
  OdResult code = eOk;
  int line = 0;  // 0: the file as a whole
  OdString reason;
};

// Splits the text of a file into items. Comments (999) are dropped. The
// release in $ACADVER decides how text is decoded (UTF-8 from 2007 on).
// False with the failure for text that is no ASCII DXF: an unreadable
// group code or value, or an end in the middle of an item.
bool readDxfItems(std::string_view text, DxfFileItems& items, DxfFailure& failure);

}  // namespace oddb::dxf
