/*
 * Lets the user select point clouds and sets one stylization type on them inside a single undo
 * group. execute() gathers the ids into m_ids and starts m_type from the remembered value;
 * askOption() replaces m_type with the answer and hands it to apply(), which works through m_ids.
 * The ids must therefore be filled before the question is asked. The type is written back to the
 * global variable only after that chain returns RTNORM, so a cancelled or unknown answer leaves
 * the remembered one alone.
 */
#include <sculptor/pointcloud/PointCloudStylizeCommand.h>

#include <sculptor/pointcloud/PointCloudAttach.h>
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbPointCloudEx.h>
#include <drawing/ResBuf.h>

#include <win32/Format.h>

#include <cwctype>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwPointCloudStylizeCmd)

namespace pointcloudtext {

// Types count from 1, so type 2 reads kTexts[1], OBJECT. Values such as 0 or 7 give null, and
// askOption() then shows RGB in the prompt.
const Text* stylizationText(int type) {
  // Ordered by type, not by resource id: the third entry has id 8509 and the fifth 8507. Sorting
  // by id would mislabel types.
  static constexpr Text kTexts[] = {{8505, L"RGB"},       {8506, L"OBJECT"}, {8509, L"NORMAL"},
                                    {8508, L"ELEVATION"}, {8507, L"INTENSITY"}, {8510, L"CLASSIFICATION"}};
  return type >= 1 && type <= 6 ? &kTexts[type - 1] : nullptr;
}

}  // namespace pointcloudtext

namespace {

using namespace pointcloudtext;

constexpr const wchar_t* kTypeKey = L"PointCloudStylize_Type";

std::wstring lowered(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

int rememberedType() {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  short type = 1;
  if (values) values->get(kTypeKey, type);
  return type;
}

}  // namespace

int CJwPointCloudStylizeCmd::execute() {
  setUndoBegin(nullptr);
  m_type = rememberedType();
  short pickFirst = 0;
  // Without a readable, nonzero PICKFIRST an earlier selection is dropped, so the user is asked to
  // select.
  if (jwutads::getVar(L"PICKFIRST", pickFirst, true) != 5100 || pickFirst == 0) kvedSSSetFirst(nullptr, nullptr);
  resbuf* filter = odutBuildList(-4, L"<OR", RTDXF0, L"ACDBPOINTCLOUDEX", -4, L"OR>", RTNONE);
  const std::wstring prompt = load(kStylizeSelect);
  const wchar_t* prompts[2] = {prompt.c_str(), prompt.c_str()};
  int result = RTERROR;
  for (;;) {
    AdsName set = {0, 0};
    const int status = kvedSSGet(L"_:L:C:P:$:R", prompts, nullptr, filter, set);
    if (status == RTNORM) {
      m_ids.clear();
      kvedGetCurrentSelectionSet(m_ids);
      kvedSSFree(set);
      if (askOption() == RTNORM) {
        if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
          values->reg(2, kTypeKey);
          values->set(kTypeKey, static_cast<short>(m_type));
        }
        result = RTNORM;
      }
      break;
    }
    // Other statuses ask for the selection again. Each way out of the loop is a break, so the
    // filter is released and the undo group closed.
    if (status == RTERROR || status == RTCAN) break;
  }
  odutRelRb(filter);
  setUndoEnd();
  return result;
}

int CJwPointCloudStylizeCmd::askOption() {
  // The full list first, then the one in force, as the keyword library gives them.
  kvedInitGet(0, loadKeywords(kStylizeKeywordsAll).c_str());
  kvedInitGet(0, loadKeywords(kStylizeKeywords).c_str());
  const Text* current = stylizationText(m_type);
  const std::wstring shown = current ? load(*current) : std::wstring(L"RGB");
  const std::wstring prompt = zarnFormat(load(kStylizeOption).c_str(), shown.c_str());
  for (;;) {
    wchar_t answer[132] = L"";
    const int status = kvedGetKword(prompt.c_str(), answer, 132);
    if (status == RTNONE || status == RTERROR || status == RTCAN) return status;
    if (status != RTNORM) continue;
    const std::wstring keyword = lowered(answer);
    int type = 0;
    if (keyword == L"rgb") type = 1;
    if (keyword == L"object") type = 2;
    if (type == 0) return RTERROR;
    m_type = type;
    return apply(type) == RTNORM ? RTNORM : RTERROR;
  }
}

int CJwPointCloudStylizeCmd::apply(int type) {
  int count = 0;
  for (const OdDbObjectId& id : m_ids) {
    // Locked clouds are passed over silently and are not counted.
    if (jwutads::isObjLocked(id, 0) == 1) continue;
    OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(id.openObject(OdDb::kForWrite).get());
    if (cloud.isNull()) continue;
    if (cloud->setStylizationType(static_cast<OdDbPointCloudEx::StylizationType>(type)) == eOk) {
      ++count;
      continue;
    }
    OdString name;
    pointCloudDefinitionKey(cloud->pointCloudDefExId(), name);
    kvutPrintf(load(kStylizeRefused).c_str(), name.c_str());
  }
  kvutPrintf(load(kStylized).c_str(), count);
  return RTNORM;
}
