#pragma once
// What texts, dimensions and their frames draw with: the world draw's text
// style of a text style record (an empty style when there is none).
#include <drawing/GiWorldDraw.h>
#include <drawing/DbObjectId.h>

OdGiTextStyle giTextStyleOf(const OdDbObjectId& styleId);
