// MESH: the option prompt, the primitives it runs and the smoothness
// level of Settings.
#include <sculptor/mesh/MeshCommand.h>
#include <sculptor/mesh/MeshPyramidJig.h>
#include <sculptor/mesh/MeshSetDialog.h>
#include <sculptor/mesh/MeshSphereJig.h>
#include <sculptor/mesh/MeshTexts.h>
#include <sculptor/mesh/MeshTorusJig.h>

#include <sculptor/frame/SculptorResources.h>
#include <sculptor/frame/primitives/BoxCmdImpl.h>
#include <sculptor/frame/primitives/ConeCommand.h>
#include <sculptor/frame/primitives/MeshWedgeJig.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/ui/MainFrame.h>
#include <host/StatusCodes.h>
#include <win32/Format.h>

#include <string>

using namespace primitives;

namespace {

// Both values outlast a single run of the command: the smoothness level and the primitive offered
// as the default next time.
const wchar_t kMeshSmoothKey[] = L"g_KeyMeshSmoothApp";
const wchar_t kMeshGridKey[] = L"g_KeyMeshGridApp";
// Settings' answers run up to the largest short.
constexpr int kLargestLevelAnswer = 32767;

// False means there is no variable manager or it returned no value. Callers here ignore the
// result, and those in runPrimitive set the level to 0 beforehand.
bool readMeshLevel(double& level) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  return values && values->get(kMeshSmoothKey, level) == 0;
}

void storeMeshLevel(double level) {
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    // The key is registered before each write, so storing also works the first time.
    values->reg(1, kMeshSmoothKey);
    values->set(kMeshSmoothKey, level);
  }
}

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvMeshCmd)

int CKvMeshCmd::execute() {
  // Box is the default until an earlier run has stored another primitive under the grid key.
  m_primitive = textOf(meshtext::kBox).c_str();
  readMeshLevel(m_level);
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) values->get(kMeshGridKey, m_primitive);
  // Kept so that a cancel can undo a level changed through Settings during this run.
  const int startLevel = static_cast<int>(m_level);
  kvutPrintf(textOf(meshtext::kCurrentLevel).c_str(), startLevel);

  int result = RTNORM;
  const std::wstring keywords = keywordsOf(meshtext::kOptionKeywords);
  // Only Settings asks for another pass, through m_promptAgain. A primitive or a cancel ends the
  // loop.
  for (;;) {
    const std::wstring prompt = zarnFormat(textOf(meshtext::kOptions).c_str(), m_primitive.GetString());
    m_promptAgain = false;
    kvedInitGet(0, keywords.c_str());
    wchar_t answer[256] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 256);
    if (status == RTCAN) {
      // Settings stores its level at once, so the old one must go back into m_level to be written
      // again below. Start at 1, set 3, then cancel, and 1 is stored.
      m_level = startLevel;
      result = RTCAN;
      break;
    }
    if (status == RTNONE)
      result = runPrimitive(OdString(m_primitive.GetString()));
    else if (status == RTNORM)
      result = runPrimitive(OdString(answer));
    else
      result = status;
    if (m_promptAgain) continue;
    // On any other outcome the stored level is read back, because Settings doesn't update m_level;
    // otherwise the final store would overwrite the new level with the old one.
    if (result == RTCAN)
      m_level = startLevel;
    else
      readMeshLevel(m_level);
    break;
  }

  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    if (!m_primitive.IsEmpty()) {
      values->reg(1, kMeshGridKey);
      values->set(kMeshGridKey, m_primitive);
    }
  }
  storeMeshLevel(m_level);
  return result;
}

int CKvMeshCmd::runPrimitive(const OdString& option) {
  m_promptAgain = false;
  const std::wstring name = option.c_str();
  // Both spellings are accepted because Enter passes m_primitive, which holds the text from
  // textOf, while a typed option can arrive as the global keyword.
  auto is = [&name](const wchar_t* global, const meshtext::Text* local) {
    return name == global || (local && name == textOf(*local));
  };
  if (is(L"Box", &meshtext::kBox)) {
    m_primitive = textOf(meshtext::kBox).c_str();
    CJwBoxCmdImpl box;
    box.setMesh(true);
    return box.run();
  }
  if (is(L"Cone", &meshtext::kCone) || is(L"CYlinder", &meshtext::kCylinder)) {
    const bool cylinder = is(L"CYlinder", &meshtext::kCylinder);
    m_primitive = textOf(cylinder ? meshtext::kCylinder : meshtext::kCone).c_str();
    // Cone and cylinder share one command class, and the first argument selects the cylinder.
    CJwConeCmdImpl cone(cylinder ? 1 : 0, 1);
    return cone.run();
  }
  if (is(L"Pyramid", &meshtext::kPyramid)) {
    m_primitive = textOf(meshtext::kPyramid).c_str();
    CKvMeshPyramidJig pyramid;
    return pyramid.run();
  }
  if (is(L"Sphere", &meshtext::kSphere)) {
    m_primitive = textOf(meshtext::kSphere).c_str();
    CJwMeshSphereJig sphere;
    double level = 0.0;
    // Read from the store and not from m_level, which is out of date after Settings has changed
    // the level in the same run.
    readMeshLevel(level);
    sphere.setSmoothness(level);
    if (!sphere.createMesh()) return RTERROR;
    return sphere.run();
  }
  if (is(L"Wedge", &meshtext::kWedge)) {
    m_primitive = textOf(meshtext::kWedge).c_str();
    CJwMeshWedgeJig wedge;
    return wedge.run();
  }
  if (is(L"Torus", &meshtext::kTorus)) {
    m_primitive = textOf(meshtext::kTorus).c_str();
    CJwMeshTorusJig torus;
    double level = 0.0;
    readMeshLevel(level);
    torus.setSmoothness(level);
    torus.run();
    // A torus that was to be posted and was not (its level refused) is a
    // failure, not a torus made.
    return torus.failed() ? RTERROR : RTNORM;
  }
  if (name == L"SEttings") {
    double level = 0.0;
    const int status = promptSmoothness(level);
    // Every result except a cancel leads back to the option prompt, including a dialog closed
    // without OK, which returns RTERROR.
    if (status != RTCAN) m_promptAgain = true;
    return status;
  }
  return RTNORM;
}

int CKvMeshCmd::promptSmoothness(double& level) {
  short maximum = 0;
  jwutads::getVar(L"SMOOTHMESHMAXLEV", maximum, true);
  readMeshLevel(level);
  const std::wstring prompt = zarnFormat(textOf(meshtext::kLevel).c_str(), static_cast<int>(level));
  const std::wstring keyword = keywordsOf(meshtext::kLevelKeyword);
  int answer = 0;
  for (;;) {
    // The settings of kvedInitGet apply only to the next input call, so they must be renewed on
    // each pass.
    kvedInitGet(RSG_NONEG, keyword.c_str());
    const int status = kvedGetIntInRange(prompt.c_str(), 0, kLargestLevelAnswer, &answer);
    if (status == RTCAN) return RTCAN;
    if (status == RTNONE) return RTNONE;
    if (status == RTERROR) return RTERROR;
    if (status == RTNORM) {
      // The input call accepts values up to 32767 so that this check can name the real limit. With
      // a maximum of 4, an answer of 5 prints the range and asks again, while 4 is stored.
      if (answer > maximum || answer < 0) {
        kvedPrompt(textOf(meshtext::kLevelTooHigh).c_str());
        kvedPrompt(zarnFormat(textOf(meshtext::kLevelRange).c_str(), static_cast<int>(maximum)).c_str());
        continue;
      }
      level = answer;
      storeMeshLevel(level);
      return RTNORM;
    }
    // The typed keyword has to be fetched separately. Tessellation opens the dialog, and the
    // smoothness level itself stays unchanged on this path.
    if (status == RTKWORD) {
      wchar_t typed[133] = {};
      const int read = kvedGetInput(typed, 133);
      if (read != RTNORM) return read;
      if (equalsIgnoringCase(typed, L"Tessellation")) {
        CKvMeshSetDilog dialog(kvedGetZarnFrame(), getModuleResourceHandle());
        return dialog.DoModal() == IDOK ? RTNORM : RTERROR;
      }
      return RTNORM;
    }
  }
}
