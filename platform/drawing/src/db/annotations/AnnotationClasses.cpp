// The classes of annotations, styles and the entity kinds that drawings
// carry beside geometry, registered with the database's classes (parents
// before their children).
#include "AnnotationClasses.h"

#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMText.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbText.h>
#include <drawing/RxObjectImpl.h>

namespace {

// The classes whose objects can be annotative get the extension.
void attachAnnotativeExtension() {
  OdDbAnnotativeObjectPEPtr extension = OdRxObjectImpl<OdDbAnnotativeObjectPE>::createObject();
  for (OdRxClass* rxClass : {OdDbText::desc(), OdDbMText::desc(), OdDbBlockTableRecord::desc()})
    rxClass->addX(OdDbAnnotativeObjectPE::desc(), extension.get());
}

}  // namespace

void oddbRegisterAnnotationClasses() {
  OdDbAnnotativeObjectPE::rxInit();
  OdDbMlineStyle::rxInit();
  OdDbMaterial::rxInit();
  OdDbAttributeDefinition::rxInit();
  OdDbAttribute::rxInit();
  OdDbMInsertBlock::rxInit();
  OdDbMText::rxInit();
  attachAnnotativeExtension();
}
