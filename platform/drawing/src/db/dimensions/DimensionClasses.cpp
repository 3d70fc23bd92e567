/*
 * Registers the dimension, leader, frame and multileader classes at run time, then attaches one
 * shared annotative extension to three of them. The rxInit calls have to come first, because the
 * extension is attached through the class descriptors that desc() returns.
 */
#include "DimensionClasses.h"

#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbMLeader.h>
#include <drawing/RxObjectImpl.h>

void oddbRegisterDimensionClasses() {
  OdDbDimension::rxInit();
  OdDbRotatedDimension::rxInit();
  OdDbAlignedDimension::rxInit();
  OdDb2LineAngularDimension::rxInit();
  OdDb3PointAngularDimension::rxInit();
  OdDbRadialDimension::rxInit();
  OdDbDiametricDimension::rxInit();
  OdDbOrdinateDimension::rxInit();
  OdDbArcDimension::rxInit();
  OdDbLeader::rxInit();
  OdDbFcf::rxInit();
  OdDbMLeader::rxInit();
  // Dimensions, leaders and frames can be annotative (the kinds inherit
  // their parent's extension).
  OdDbAnnotativeObjectPEPtr extension = OdRxObjectImpl<OdDbAnnotativeObjectPE>::createObject();
  // OdDbMLeader is registered above but is not given the extension here.
  for (OdRxClass* rxClass : {OdDbDimension::desc(), OdDbLeader::desc(), OdDbFcf::desc()})
    rxClass->addX(OdDbAnnotativeObjectPE::desc(), extension.get());
}
