/*
 * Answers two independent requests about point clouds: whether the manager palette shows, returned
 * as a newly allocated result buffer, and attaching a file whose path comes in a dictionary.
 */
#include <sculptor/frame/temporary/PointCloudFunctions.h>

#include <sculptor/pointcloud/PointCloudManager.h>
#include <sculptor/pointcloud/PointCloudAttachCommand.h>

#include <drawing/RxDictionary.h>
#include <drawing/RxVariant.h>

resbuf* getPointCloudManagerState() {
  resbuf* state = odutNewRb(RTSHORT);
  if (!state) return nullptr;
  CJwPointCloudManagerPanel* panel = pointCloudManagerPanel();
  state->resval.rint = (panel && panel->shown()) ? 1 : 0;
  return state;
}

int attachPointCloudFromArguments(OdRxDictionary* arguments) {
  if (!arguments) return RTERROR;
  // Adopts the caller's reference: it goes when this function returns.
  const OdRxDictionaryPtr owned(arguments, kOdRxObjAttach);
  const OdRxVariantPtr path = OdRxVariant::cast(owned->getAt(L"POINTCLOUDPATH").get());
  // An entry of another type is refused too, so getString() is called on a string variant.
  if (path.isNull() || path->varType() != OdVariant::kString) return RTERROR;
  return attachPointCloud(OdString(path->getString()));
}
