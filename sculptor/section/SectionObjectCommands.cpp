#include <sculptor/section/SectionObjectCommands.h>

#include <sculptor/section/SectionTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbSection.h>
#include <drawing/GeLineSeg3d.h>

RX_DEFINE_COMMAND_DESC(CKvSectionPlaneJogCmd)
RX_DEFINE_COMMAND_DESC(CKvLiveSectionCmd)

namespace st = sectiontext;

namespace {

constexpr unsigned kExclamationOk = 0x30;

// RTNORM when model space is current (or any model-space viewport of a
// layout, not only the first); otherwise the message and the status of the
// CVPORT read.
int checkModelSpace(const st::Text& message, bool& inModel) {
  inModel = true;
  short tileMode = 1;
  jwutads::getVar(L"TILEMODE", tileMode, true);
  if (tileMode != 0)
    return RTNORM;
  short viewport = 1;
  const int status = jwutads::getVar(L"CVPORT", viewport, true);
  if (viewport >= 2)
    return RTNORM;
  kvutPrintf(L"%s", st::textOf(message).c_str());
  inModel = false;
  return status;
}

bool isExactlySection(const OdDbObjectId& id) { return !id.isNull() && id.objectClass() == OdDbSection::desc(); }

// The single section of the pick-first set, which stays selected; any
// other pick-first set is cleared.
OdDbObjectId preselectedSection() {
  AdsName set = {0, 0};
  OdDbObjectId taken;
  if (kvedSSGet(L"I", nullptr, nullptr, nullptr, set) == RTNORM) {
    long count = 0;
    kvedSSLength(set, &count);
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (count == 1 && kvedSSName(set, 0, name) == RTNORM && oddbGetObjectId(id, name) == eOk && isExactlySection(id))
      taken = id;
    kvedSSSetFirst(taken.isNull() ? nullptr : set, nullptr);
    kvedSSFree(set);
  } else {
    kvedSSSetFirst(nullptr, nullptr);
  }
  return taken;
}

// Picks until a section is picked (RTNORM), or cancel or another error
// ends it; empty input and missed picks ask again.
int pickSection(const st::Text& prompt, const st::Text& notSection, OdDbObjectId& sectionId) {
  for (;;) {
    AdsName name = {0, 0};
    double point[3] = {0, 0, 0};
    const int status = kvedEntSel(st::textOf(prompt).c_str(), name, point);
    if (status == RTCAN)
      return RTCAN;
    if (status == RTNONE)
      continue;
    if (status == RTERROR) {
      const short value = st::errnoValue();
      if (value == 52 || value == 7)
        continue;
      return RTERROR;
    }
    if (status != RTNORM)
      return status;
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk || id.isNull())
      continue;
    if (isExactlySection(id)) {
      sectionId = id;
      return RTNORM;
    }
    kvedPrompt(st::textOf(notSection).c_str());
  }
}

OdGePoint3d askedPoint(int& status, const st::Text& prompt) {
  double point[3] = {0, 0, 0};
  status = kvedGetPoint(nullptr, st::textOf(prompt).c_str(), point);
  return primitives::ucsToWcs(point);
}

}  // namespace

int CKvSectionPlaneJogCmd::execute() {
  bool inModel = true;
  const int checked = checkModelSpace(st::kJogModelOnly, inModel);
  if (!inModel)
    return checked;
  OdDbObjectId sectionId = preselectedSection();
  if (sectionId.isNull()) {
    const int status = pickSection(st::kJogSelect, st::kJogNotSection, sectionId);
    if (status != RTNORM)
      return status;
  }
  return addJog(sectionId);
}

int CKvSectionPlaneJogCmd::addJog(const OdDbObjectId& sectionId) {
  if (sectionId.isNull())
    return RTERROR;
  {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, sectionId, OdDb::kForRead) != eOk)
      return RTERROR;
    const bool slice = static_cast<OdDbSection*>(object)->isSlice();
    object->close();
    if (slice) {
      KvUiMessageBox(st::textOf(st::kJogSlice).c_str(), nullptr, kExclamationOk);
      return RTERROR;
    }
  }
  int status = RTNORM;
  OdGePoint3d point = askedPoint(status, st::kJogPoint);
  if (status != RTNORM)
    return status;
  while (!isOnSectionLine(sectionId, point)) {
    KvUiMessageBox(st::textOf(st::kJogOffLine).c_str(), nullptr, kExclamationOk);
    point = askedPoint(status, st::kJogPoint);
    if (status != RTNORM)
      return status;
  }
  // A section that cannot be changed (a locked layer) gets no jog: say so.
  OdDbObject* object = nullptr;
  OdResult jogged = oddbOpenObject(object, sectionId, OdDb::kForWrite);
  if (jogged == eOk) {
    jogged = static_cast<OdDbSection*>(object)->createJog(point);
    object->close();
  }
  if (jogged == eOk)
    return RTNORM;
  KvUiMessageBox(st::textOf(st::kJogRefused).c_str(), nullptr, kExclamationOk);
  return RTERROR;
}

bool CKvSectionPlaneJogCmd::isOnSectionLine(const OdDbObjectId& sectionId, const OdGePoint3d& point) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, sectionId, OdDb::kForRead) != eOk)
    return false;
  const OdDbSection* section = static_cast<const OdDbSection*>(object);
  OdGePoint3dArray vertices;
  section->getVertices(vertices);
  const double above = section->height(OdDbSection::kHeightAboveSectionLine);
  const double below = section->height(OdDbSection::kHeightBelowSectionLine);
  const OdGeVector3d vertical = section->verticalDirection();
  const OdDbSection::State state = section->state();
  object->close();
  const int n = static_cast<int>(vertices.size());
  const int k = ((state == OdDbSection::kBoundary || state == OdDbSection::kVolume) && n >= 4) ? 3 : 1;
  for (int i = 0; i <= n - k - 1; ++i) {
    if (OdGeLineSeg3d(vertices[i], vertices[i + 1]).isOn(point))
      return true;
    if (state == OdDbSection::kVolume) {
      const OdGeVector3d up = vertical * above, down = vertical * -below;
      if (OdGeLineSeg3d(vertices[i] + up, vertices[i + 1] + up).isOn(point) ||
          OdGeLineSeg3d(vertices[i] + down, vertices[i + 1] + down).isOn(point))
        return true;
    }
  }
  return false;
}

int CKvLiveSectionCmd::execute() {
  bool inModel = true;
  const int checked = checkModelSpace(st::kLiveModelOnly, inModel);
  if (!inModel)
    return checked;
  OdDbObjectId sectionId = preselectedSection();
  if (sectionId.isNull() && pickSection(st::kLiveSelect, st::kLiveNotSection, sectionId) != RTNORM)
    sectionId = OdDbObjectId();
  OdDbObject* object = nullptr;
  if (sectionId.isNull() || oddbOpenObject(object, sectionId, OdDb::kForWrite) != eOk)
    return RTERROR;
  OdDbSection* section = static_cast<OdDbSection*>(object);
  section->enableLiveSection(!section->isLiveSectionEnabled());
  object->close();
  return RTNORM;
}
