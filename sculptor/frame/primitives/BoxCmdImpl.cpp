/*
 * Asks for the first point of a box and hands it to a jig that drags the rest. A point answer goes
 * straight to the corner jig, while the Center keyword leads to a second prompt whose point goes
 * to the centre jig. The mesh flag travels into either jig's constructor, and the jig's status
 * comes back as the command's.
 */
#include <sculptor/frame/primitives/BoxCmdImpl.h>
#include <sculptor/frame/primitives/AngularPointBoxJig.h>
#include <sculptor/frame/primitives/BoxTexts.h>
#include <sculptor/frame/primitives/CenterBoxJig.h>

#include <moduleframe/ResText.h>

#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>

#include <cwctype>

namespace {

// kvedInitGet's bits of the first prompts: no empty input; 512 tracks the UCS.
constexpr int kPointPromptBits = RSG_NONULL | 0x200;

// Ignores case, and both strings must end together: "cENTER" matches "Center", "Cen" does not.
bool sameKeyword(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

int runFromCenter(bool isMesh) {
  CJwCenterBoxJIg jig(isMesh);
  // Loaded before the prompt, so that missing session values end the command before the user is
  // asked for a point.
  if (jig.loadDefaults() != RTNORM) return RTERROR;
  kvedInitGet(kPointPromptBits, nullptr);
  double point[3] = {};
  ResText prompt(boxtext::kCenter.id, boxtext::kCenter.builtIn);
  const int status = kvedGetPoint(nullptr, prompt.load(), point);
  if (status != RTNORM) return status;
  double world[3] = {};
  kvdbUcs2Wcs(point, world, false);
  jig.setCenter(OdGePoint3d(world[0], world[1], world[2]));
  return jig.runFromCenter();
}

}  // namespace

int CJwBoxCmdImpl::run() {
  ResText keywords(boxtext::kCenterKeyword.id, boxtext::kCenterKeyword.builtIn);
  if (kvedInitGet(kPointPromptBits, keywords.loadKeyword()) != RTNORM) return RTERROR;
  double point[3] = {};
  ResText prompt(boxtext::kFirstCorner.id, boxtext::kFirstCorner.builtIn);
  const int status = kvedGetPoint(nullptr, prompt.load(), point);
  if (status == RTKWORD) {
    wchar_t keyword[256] = {};
    kvedGetInput(keyword, 256);
    if (!sameKeyword(keyword, L"Center") && !sameKeyword(keyword, L"_Center")) return RTKWORD;
    return runFromCenter(m_isMesh);
  }
  if (status != RTNORM) return status;
  CJwAngularPointBoxJIg jig(m_isMesh);
  return jig.runFromCorner(OdGePoint3d(point[0], point[1], point[2]));
}
