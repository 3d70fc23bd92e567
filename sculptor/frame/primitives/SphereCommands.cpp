// SPHERE, DISH and DOME.
#include <sculptor/frame/primitives/SphereCommands.h>
#include <sculptor/frame/primitives/SphereJig.h>
#include <sculptor/frame/primitives/SphereTexts.h>

#include <kitbase/utils/PostToDb.h>

#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/GePlane.h>

using namespace primitives;

RX_DEFINE_COMMAND_DESC(CKvSphereCmd)
RX_DEFINE_COMMAND_DESC(CKvDishCmd)
RX_DEFINE_COMMAND_DESC(CKvDomeCmd)

namespace {

// Radii below this are refused.
constexpr double kSphereCommandMinRadius = 1e-6;

struct HalfTexts {
  spheretext::Text center, radius, diameter;
};

// A distance from the centre (UCS), refused below kSphereCommandMinRadius; the diameter
// halves its answer. RTNORM with the radius, RTKWORD for the keyword, or
// the prompt's status.
int askSphereRadius(const double centre[3], const spheretext::Text& prompt, const wchar_t* keywords, bool diameter,
              double& radius) {
  for (;;) {
    // No empty input, no zero.
    kvedInitGet(RSG_NONULL | RSG_NOZERO, keywords);
    double value = 0.0;
    const int status = kvedGetDist(centre, textOf(prompt).c_str(), &value);
    if (status != RTNORM) return status;
    radius = diameter ? value / 2.0 : value;
    if (radius >= kSphereCommandMinRadius) return RTNORM;
    printText(spheretext::kHalfZero);
  }
}

// Half a sphere, cut by its centre's UCS XY plane: DISH posts the half
// below, DOME the half above.
int halfSphere(const HalfTexts& texts, bool dish) {
  kvedInitGet(RSG_NONULL, nullptr);
  double centre[3] = {};
  int status = kvedGetPoint(nullptr, textOf(texts.center).c_str(), centre);
  if (status != RTNORM) return status;

  const std::wstring keywords = keywordsOf(spheretext::kDiameterKeyword);
  double radius = 0.0;
  status = askSphereRadius(centre, texts.radius, keywords.c_str(), false, radius);
  if (status == RTKWORD) {
    wchar_t keyword[20] = {};
    kvedGetInput(keyword, 20);
    if (!equalsIgnoringCase(keyword, L"Diameter")) return RTERROR;
    status = askSphereRadius(centre, texts.diameter, nullptr, true, radius);
  }
  if (status != RTNORM) return status;

  const OdGePoint3d centreWcs = ucsToWcs(centre);
  const Ucs ucs = currentUcs();
  OdGeMatrix3d placement;
  placement.setCoordSystem(centreWcs, ucs.x, ucs.y, ucs.z);
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  if (sphere->createSphere(radius, placement) != eOk) {
    promptText(spheretext::kOutOfRange);
    return RTERROR;
  }
  // The slice keeps the side the plane's normal points to and hands back
  // the other: the normal points away from the half posted.
  const OdGePlane plane(centreWcs, dish ? ucs.z : -ucs.z);
  OdDb3dSolidPtr half;
  if (sphere->getSlice(plane, true, half) != eOk) return RTERROR;
  if (half.isNull()) {
    promptText(spheretext::kOutOfRange);
    return RTERROR;
  }
  // Appended open; the last smart pointer closes it (or frees it when it
  // could not be appended).
  OdDbEntity* posted = half.get();
  return jwutads::postToDb(posted, nullptr, nullptr, false).isNull() ? RTERROR : RTNORM;
}

}  // namespace

int CKvSphereCmd::execute() {
  CJwSphereJig jig;
  return jig.run();
}

int CKvDishCmd::execute() {
  return halfSphere({spheretext::kDishCenter, spheretext::kDishRadius, spheretext::kDishDiameter}, true);
}

int CKvDomeCmd::execute() {
  return halfSphere({spheretext::kDomeCenter, spheretext::kDomeRadius, spheretext::kDomeDiameter}, false);
}
