#pragma once
// What the SOLIDEDIT and IMPRINT tests share: boxes and curves in the
// drawing, the command run in-process on queued answers with its status,
// and the measures of a solid.
#include "BooleanTestSupport.h"

#include <sculptor/solidedit/ImprintCommand.h>
#include <sculptor/solidedit/SolidEditCommand.h>

#include <drawing/Db3dSolid.h>

namespace soliedittest {

using namespace booleantest;

class SolidEdit : public BooleanCommand {
 protected:
  // SOLIDEDIT on the answers; its status.
  static int solidedit(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CJwSolidEditCmd command;
    return command.execute();
  }
  static int imprint(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CKvImprintCmd command;
    return command.execute();
  }
};

inline int faceCountOf(const OdDbObjectId& id) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  return solid.isNull() ? -1 : solid->numFaces();
}

inline bool historyOf(const OdDbObjectId& id) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  return !solid.isNull() && solid->recordHistory();
}

inline void setHistory(const OdDbObjectId& id, bool on) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject(OdDb::kForWrite).get());
  solid->setRecordHistory(on);
}

inline bool isHighlighted(const OdDbObjectId& id) {
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  return !entity.isNull() && entity->isHighlighted();
}

}  // namespace soliedittest
