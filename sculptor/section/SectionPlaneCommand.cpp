#include <sculptor/section/SectionPlaneCommand.h>

#include <sculptor/section/SectionLineJig.h>
#include <sculptor/section/SectionTexts.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <win32/Strings.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSection.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GePlane.h>
#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKvSectionPlaneCmd)

namespace st = sectiontext;

namespace {

const wchar_t* const kOrthographicKey = L"SectionPlane_Orthographic_Key";
const wchar_t* const kStateTypeKey = L"SectionPlane_StateType_Key";
constexpr int kNotAFace = 31;
constexpr int kFaceFailed = 2;

const st::Text& typeName(int type) {
  static const st::Text* const names[] = {&st::kTypePlane, &st::kTypeSlice, &st::kTypeBoundary, &st::kTypeVolume};
  return *names[type >= 0 && type < 4 ? type : 0];
}

const st::Text& orientationName(int orientation) {
  static const st::Text* const names[] = {&st::kOrthoFront, &st::kOrthoBack,  &st::kOrthoTop,
                                          &st::kOrthoBottom, &st::kOrthoLeft, &st::kOrthoRight};
  return *names[orientation >= 1 && orientation <= 6 ? orientation - 1 : 2];
}

// The closest point to p on the line through origin along direction.
OdGePoint3d onLine(const OdGePoint3d& origin, const OdGeVector3d& direction, const OdGePoint3d& p) {
  const OdGeVector3d unit = direction.normal();
  return origin + unit * (p - origin).dotProduct(unit);
}

}  // namespace

CKvSectionPlaneCmd::~CKvSectionPlaneCmd() { delete pendingSection; }

void CKvSectionPlaneCmd::loadRememberedOptions() {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  if (!values)
    return;
  const std::pair<const wchar_t*, int*> remembered[] = {{kOrthographicKey, &orthographicIndex},
                                                        {kStateTypeKey, &sectionType}};
  for (const auto& [key, field] : remembered) {
    const int answer = values->reg(1, key);
    if (answer == 0) {
      values->set(key, static_cast<short>(*field));
    } else if (answer == 2) {
      short value = 0;
      if (values->get(key, value) == 0)
        *field = value;
    }
  }
}

int CKvSectionPlaneCmd::execute() {
  kvedGetCurrentUCS(commandUcs);
  loadRememberedOptions();
  for (;;) {
    kvutPrintf(st::textOf(st::kTypeLine).c_str(), st::textOf(typeName(sectionType)).c_str());
    const bool slice = sectionType == 1;
    kvedInitGet(512, st::keywordsOf(slice ? st::kFirstKeywordsSlice : st::kFirstKeywords).c_str());
    double picked[3] = {0, 0, 0};
    const int status =
        kvedGetPoint(nullptr, st::textOf(slice ? st::kFirstPromptSlice : st::kFirstPrompt).c_str(), picked);
    if (status == RTCAN)
      return RTCAN;
    if (status == RTNORM) {
      const OdGePoint3d point(picked[0], picked[1], picked[2]);
      if (pickFaceAt(point) == 0)
        return RTNORM;
      return lineWay(&point);
    }
    if (status != RTKWORD)
      return status;
    wchar_t keyword[133] = {0};
    kvedGetInput(keyword, 133);
    if (_wcsicmp(keyword, L"Draw") == 0) {
      return lineWay(nullptr);
    }
    if (_wcsicmp(keyword, L"Orthographic") == 0) {
      const int answer = promptOrthographic();
      if (answer == RTNORM || answer == RTNONE)
        createOrthographicSection();
      return answer;
    }
    if (_wcsicmp(keyword, L"Type") == 0) {
      const int answer = promptType();
      if (answer == RTNORM || answer == RTNONE)
        continue;
      return answer;
    }
    return RTKWORD;
  }
}

int CKvSectionPlaneCmd::promptType() {
  kvedInitGet(0, st::keywordsOf(st::kTypeKeywords).c_str());
  OdString prompt;
  prompt.format(st::textOf(st::kTypePrompt).c_str(), st::textOf(typeName(sectionType)).c_str());
  wchar_t answer[133] = {0};
  const int status = kvedGetKword(prompt.c_str(), answer, 133);
  if (status != RTNORM)
    return status;
  if (answer[0] == 0)
    return RTNONE;
  const wchar_t* const names[] = {L"Plane", L"Slice", L"Boundary", L"Volume"};
  for (int type = 0; type < 4; ++type) {
    if (_wcsicmp(answer, names[type]) == 0) {
      sectionType = type;
      if (KvGlobalVarManager* values = KvGlobalVarManager::instance())
        values->set(kStateTypeKey, static_cast<short>(type));
    }
  }
  return RTNORM;
}

int CKvSectionPlaneCmd::promptOrthographic() {
  kvedInitGet(0, st::keywordsOf(st::kOrthoKeywords).c_str());
  OdString prompt;
  prompt.format(st::textOf(st::kOrthoPrompt).c_str(), st::textOf(orientationName(orthographicIndex)).c_str());
  wchar_t answer[133] = {0};
  const int status = kvedGetKword(prompt.c_str(), answer, 133);
  if (status != RTNORM || answer[0] == 0)
    return status == RTNORM ? RTNONE : status;
  const wchar_t* const names[] = {L"Front", L"bAck", L"Top", L"Bottom", L"Left", L"Right"};
  for (int i = 0; i < 6; ++i) {
    if (_wcsicmp(answer, names[i]) == 0) {
      orthographicIndex = i + 1;
      if (KvGlobalVarManager* values = KvGlobalVarManager::instance())
        values->set(kOrthographicKey, static_cast<short>(orthographicIndex));
    }
  }
  return status;
}

int CKvSectionPlaneCmd::lineWay(const OdGePoint3d* firstUcs) {
  ArxSectionPlaneJig jig;
  if (firstUcs)
    jig.setFirstPoint(primitives::ucsToWcs(*firstUcs));
  const bool found = collectModelExtents(modelBox);
  jig.setExtents(modelBox.minWcs, modelBox.maxWcs, found);
  OdDbSection* section = newSectionObject();
  if (!section)
    return RTERROR;
  return jig.run(firstUcs ? 1 : 2, sectionType, section);
}

int CKvSectionPlaneCmd::pickFaceAt(const OdGePoint3d& pointUcs) {
  kvedInitGet(0, nullptr);
  AdsName set = {0, 0};
  const double point[3] = {pointUcs.x, pointUcs.y, pointUcs.z};
  if (kvedSSGet(L"_:S:A:N", point, nullptr, nullptr, set) != RTNORM)
    return kNotAFace;
  long count = 0;
  kvedSSLength(set, &count);
  int answer = 0;
  OdGeVector3d toViewer;
  if (jwutads::getCurViewDirection(toViewer) != RTNORM)
    toViewer = OdGeVector3d::kZAxis;
  for (long i = 0; i < count && answer == 0; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk) {
      answer = kNotAFace;
      break;
    }
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull() || !entity->isKindOf(OdDb3dSolid::desc())) {
      answer = kNotAFace;
      break;
    }
    // The face under the pick, seen along the view.
    OdDbSubentId face;
    double depth = 0.0;
    if (entity->pickSubentity(primitives::ucsToWcs(pointUcs), toViewer, 1e-6, face, depth) != eOk ||
        face.type() != OdDb::kFaceSubentType) {
      answer = kFaceFailed;
      break;
    }
    OdDbEntityPtr faceEntity = entity->subentPtr(OdDbFullSubentPath(id, face));
    const OdDbRegion* region = OdDbRegion::cast(faceEntity).get();
    OdGeExtents3d objectExtents, faceExtents;
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    if (!region || region->getGeomExtents(faceExtents) != eOk || region->getPlane(plane, planarity) != eOk ||
        entity->getGeomExtents(objectExtents) != eOk) {
      answer = kFaceFailed;
      break;
    }
    entity.release();
    if (sectionFromFace(objectExtents, faceExtents, plane) != RTNORM)
      answer = kFaceFailed;
  }
  kvedSSFree(set);
  return answer;
}

int CKvSectionPlaneCmd::sectionFromFace(const OdGeExtents3d& objectExtents, const OdGeExtents3d& faceExtents,
                                        const OdGePlane& plane) {
  OdGeMatrix3d current;
  kvedGetCurrentUCS(current);
  if (current != commandUcs)
    kvedSetCurrentUCS(commandUcs);
  if (!pendingSection && !(pendingSection = newSectionObject()))
    return RTERROR;
  const double offset = 0.01 * objectExtents.minPoint().distanceTo(objectExtents.maxPoint());
  const OdGeVector3d n = plane.normal();
  const OdGeVector3d p = n.perpVector().normal();
  const OdGeVector3d d = n.crossProduct(p).normal();
  OdGePoint3d origin;
  OdGeVector3d uAxis, vAxis;
  plane.getCoordSystem(origin, uAxis, vAxis);
  const OdGeVector3d w = (-n).normal();
  const OdGePoint3d c = faceExtents.minPoint() + (faceExtents.maxPoint() - faceExtents.minPoint()) * 0.5;
  collectModelExtents(modelBox);
  OdArray<OdGePoint3d> corners;
  boxCorners(modelBox.minWcs, modelBox.maxWcs, corners);
  // The line spans the box as the eight corners lie along it: the two
  // corners min and max alone meet at one point when the line runs
  // across the box's diagonal.
  double low = 0.0, high = 0.0;
  for (const OdGePoint3d& corner : corners) {
    const double along = (corner - c).dotProduct(p);
    low = std::min(low, along);
    high = std::max(high, along);
  }
  const double half = (high - low) / 2.0;
  const OdGeVector3d dir = (modelBox.maxWcs - modelBox.minWcs).dotProduct(p) < 0 ? -p : p;
  OdGePoint3dArray vertices;
  vertices.append(c - dir * half + w * offset);
  vertices.append(c + dir * half + w * offset);
  double up = 0.0, down = 0.0;
  for (const OdGePoint3d& corner : corners) {
    const OdGePoint3d f = onLine(c, d, corner);
    const double along = (f - c).dotProduct(d);
    if (along < 0)
      down = std::max(down, -along);
    else
      up = std::max(up, along);
  }
  const double margin = 0.3 * 0.5 * (up + down);
  const double depth = sliceDepth(corners, w);
  if (!pendingSection->isSlice())
    pendingSection->setIsSlice(true);
  pendingSection->setThicknesDepth(depth);
  pendingSection->setState(OdDbSection::kPlane);
  const int status = setupSection(vertices, true, up + margin, down + margin, vAxis, w);
  return status == RTNORM ? postSection() : status;
}

void CKvSectionPlaneCmd::orthographicLine(int orientation, const SectionModelBox& box, const OdGeVector3d& x,
                                          const OdGeVector3d& y, OdGePoint3d& first, OdGePoint3d& second,
                                          double& height) {
  const OdGePoint3d c = box.minWcs + (box.maxWcs - box.minWcs) * 0.5;
  // The lines run along the UCS axes: they span the model's size along
  // those, which under a turned UCS is not its size along the world's.
  const OdGeVector3d ucsSize = box.maxUcs - box.minUcs;
  const OdGeVector3d size(std::fabs(ucsSize.x), std::fabs(ucsSize.y), std::fabs(ucsSize.z));
  // A model flat across the line (one region standing edgewise) still
  // gets a line of some length: the box's largest size stands in.
  const auto halfOf = [&size](double along) {
    return 0.6 * (along > OdGeContext::gTol.equalPoint() ? along : std::max({size.x, size.y, size.z}));
  };
  if (orientation >= 5) {
    const double half = halfOf(size.y);
    first = c - y * half;
    second = c + y * half;
    height = 0.5 * 1.3 * std::fabs(ucsSize.z);
    return;
  }
  const double half = halfOf(size.x);
  first = c - x * half;
  second = c + x * half;
  height = 0.5 * 1.3 * std::fabs(orientation <= 2 ? ucsSize.z : ucsSize.y);
}

bool CKvSectionPlaneCmd::createOrthographicSection() {
  const bool found = collectModelExtents(modelBox);
  if (!pendingSection && !(pendingSection = newSectionObject()))
    return false;
  const primitives::Ucs ucs = primitives::currentUcs();
  OdGePoint3d first, second;
  double height = 0.0;
  orthographicLine(orthographicIndex, modelBox, ucs.x, ucs.y, first, second, height);
  const OdGeVector3d l = second - first;
  const OdGeVector3d z = ucs.x.crossProduct(ucs.y);
  OdGeVector3d vertical = z, viewing = z.crossProduct(l);
  switch (orthographicIndex) {
    case 2: case 5: viewing = -viewing; break;
    case 3: vertical = ucs.y; viewing = ucs.y.crossProduct(l); break;
    case 4: vertical = ucs.y; viewing = -ucs.y.crossProduct(l); break;
    default: break;
  }
  if (found) {
    OdArray<OdGePoint3d> corners;
    boxCorners(modelBox.minWcs, modelBox.maxWcs, corners);
    if (!pendingSection->isSlice())
      pendingSection->setIsSlice(true);
    pendingSection->setThicknesDepth(sliceDepth(corners, viewing));
    pendingSection->setState(OdDbSection::kPlane);
  }
  OdGePoint3dArray vertices;
  vertices.append(first);
  vertices.append(second);
  if (setupSection(vertices, true, height, height, vertical, viewing) != RTNORM)
    return false;
  return postSection() == RTNORM;
}

int CKvSectionPlaneCmd::setupSection(const OdGePoint3dArray& vertices, bool setViewing, double above, double below,
                                     const OdGeVector3d& vertical, const OdGeVector3d& viewing) {
  if (!pendingSection)
    return RTERROR;
  pendingSection->setVerticalDirection(vertical);
  pendingSection->setVertices(vertices);
  pendingSection->setHeight(OdDbSection::kHeightAboveSectionLine, above);
  pendingSection->setHeight(OdDbSection::kHeightBelowSectionLine, below);
  if (sectionType != 0)
    setSectionPlaneType(pendingSection, sectionType);
  if (setViewing)
    pendingSection->setViewingDirection(viewing);
  if (!nameNewSection(pendingSection)) {
    delete pendingSection;
    pendingSection = nullptr;
    return RTERROR;
  }
  return RTNORM;
}

int CKvSectionPlaneCmd::postSection() {
  if (!pendingSection)
    return RTERROR;
  OdDbEntity* posted = pendingSection;
  pendingSection = nullptr;
  const OdDbObjectId id = jwutads::postToDb(posted, nullptr, nullptr, true);
  delete posted;
  if (!id.isValid())
    return RTERROR;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForWrite) == eOk) {
    static_cast<OdDbSection*>(object)->enableLiveSection(true);
    object->close();
  }
  return RTNORM;
}
