#include <sculptor/frame/primitives/ConeCommand.h>
#include <sculptor/frame/primitives/ConeBaseJigs.h>
#include <sculptor/frame/primitives/ConeTexts.h>

#include <host/Editor.h>
#include <host/StatusCodes.h>

using namespace primitives;

RX_DEFINE_COMMAND_DESC(CKvConeCmd)
RX_DEFINE_COMMAND_DESC(CCylinderCmd)

int CKvConeCmd::execute() { return CJwConeCmdImpl(0, 0).run(); }

int CCylinderCmd::execute() { return CJwConeCmdImpl(1, 0).run(); }

int CJwConeCmdImpl::run() {
  const std::wstring keywords = keywordsOf(conetext::kBaseKeywords);
  // No empty input; 512 tracks the UCS.
  const int init = kvedInitGet(RSG_NONULL | 0x200, keywords.c_str());
  if (init != RTNORM) return init;
  double point[3] = {};
  const int status = kvedGetPoint(nullptr, textOf(conetext::kFirstPrompt).c_str(), point);
  if (status == RTNORM) {
    CJWConeJigCenter jig(m_isCylinder, m_isMesh, ucsToWcs(point));
    return jig.runCone();
  }
  if (status != RTKWORD) return RTNORM;
  wchar_t keyword[260] = {};
  kvedGetInput(keyword, 260);
  if (equalsIgnoringCase(keyword, L"2P")) {
    CJWConeJigTwoPoint jig(m_isCylinder, m_isMesh);
    return jig.runCone();
  }
  if (equalsIgnoringCase(keyword, L"3P")) {
    CJWConeJigThreePoint jig(m_isCylinder, m_isMesh);
    return jig.runCone();
  }
  if (equalsIgnoringCase(keyword, L"Ttr")) {
    CJWConeJigTangencyPoint jig(m_isCylinder, m_isMesh);
    return jig.runCone();
  }
  if (equalsIgnoringCase(keyword, L"Elliptical")) return CJWConeJigEllipse(m_isCylinder, m_isMesh).run();
  return RTNORM;
}
