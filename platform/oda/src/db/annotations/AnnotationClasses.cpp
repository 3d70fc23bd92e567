// The classes of annotations, styles and the entity kinds that drawings
// carry beside geometry, registered with the database's classes (parents
// before their children).
#include "AnnotationClasses.h"

#include <oda/DbAnnotativeObjectPE.h>
#include <oda/DbAttribute.h>
#include <oda/DbAttributeDefinition.h>
#include <oda/DbBlockReference.h>
#include <oda/DbBlockTableRecord.h>
#include <oda/DbMaterial.h>
#include <oda/DbMText.h>
#include <oda/DbMlineStyle.h>
#include <oda/DbText.h>
#include <oda/RxObjectImpl.h>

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
