#pragma once
// The blocks being drawn on this thread (by block references and
// dimensions), so that a damaged drawing whose block holds references to
// itself draws a picture that ends.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>

class OdGiWorldDraw;

namespace oddb::gi {

// Whether the block may be drawn once more: always when it is not being
// drawn already; past a bound, no more repeats inside the outermost block.
bool mayDrawBlock(const OdDbObjectId& blockId);

// The block counts as being drawn while this lives.
class BlockBeingDrawn {
 public:
  explicit BlockBeingDrawn(const OdDbObjectId& blockId);
  ~BlockBeingDrawn();
  BlockBeingDrawn(const BlockBeingDrawn&) = delete;
  BlockBeingDrawn& operator=(const BlockBeingDrawn&) = delete;
};

// The entities of a block that pictures another entity (a dimension's, a
// table's), in the block's draw order through the transform; ByBlock
// traits inside take the pictured entity's own. Attribute definitions are
// left out where the pictured entity gives their texts itself.
void drawPictureBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, OdGiWorldDraw* worldDraw,
                      bool withAttributeDefinitions = true);

}  // namespace oddb::gi
