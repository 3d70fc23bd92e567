/*
 * Converts selected surfaces and 3D solids into NURBS surfaces. A pass of execute resets its
 * state, takes the preselected objects or prompts for some, filters them, converts what is left
 * and reports the counts of refused objects. The flag telling that the objects were preselected
 * steers much of this: it switches on the locked layer and workset checks, the extra messages and
 * the retry. Ids of converted sources and of created surfaces are collected separately, so that
 * the final decision can erase either group.
 */
#include <sculptor/mesh/ConvtoNurbsCommand.h>
#include <sculptor/mesh/SelectedEntities.h>

#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSurface.h>

#include <memory>
#include <string>

RX_DEFINE_COMMAND_DESC(CKvConvtoNurbsCmd)

namespace {

struct NurbsText {
  unsigned id;
  const wchar_t* builtIn;
};

constexpr NurbsText kNurbsSelect = {8100, L"\n选择要转换为的对象: "};
constexpr NurbsText kNurbsFound = {8101, L"\n找到 %d 个\n"};
// Shared with SURFOFFSET, whose texts end without the line break this list
// ends with.
constexpr NurbsText kNurbsSomeInvalid = {8102, L"\n%d 个未选定，对象类型无效。"};
constexpr NurbsText kNurbsInvalid = {8103, L"\n对象类型无效。"};
constexpr NurbsText kNurbsLocked = {8105, L"\n%d 个在锁定的图层上。\n"};
constexpr NurbsText kNurbsOutsideWorkset = {8106, L"\n%d 个不在工作集中。\n"};
constexpr NurbsText kNurbsTitle = {8107, L"曲面建模 - 控制点太多"};
constexpr NurbsText kNurbsQuestion = {8108, L"此操作将产生大量控制点。希望执行什么操作？"};
constexpr NurbsText kNurbsContinue = {8109, L"继续"};
constexpr NurbsText kNurbsSlower = {8110, L"性能可能会降低。"};
constexpr NurbsText kNurbsCancel = {8111, L"取消操作"};
constexpr NurbsText kNurbsDoNotAsk = {8112, L"不再显示此消息"};
constexpr const wchar_t* kNurbsAskFlag = L"MoreCtrlPointsDlg";
// The limit itself is allowed: a spline with 150 control points passes and one with 151 sets off
// the question.
constexpr int kMostControlPoints = 150;

std::wstring nurbsText(const NurbsText& text) {
  ResText loaded(text.id, text.builtIn);
  return loaded.load();
}

// A tick disables "cancel", item 1, and focuses "continue", item 0; clearing it reverses both. The
// stored flag follows each toggle at once.
void onDoNotAskTicked(CKvSelectMessageboxDlg* dialog) {
  const bool ticked = dialog->IsCheck();
  dialog->SetItemEnable(1, !ticked);
  dialog->SetItemFocus(ticked ? 0 : 1);
  jwutads::SetValueFromReg(kNurbsAskFlag, ticked ? 1 : 0);
}

// Asked for each dense surface, so a large selection can bring the dialog up repeatedly until the
// box is ticked. Calls from LISP or ARX get false, which means dense surfaces are refused there.
bool askManyControlPoints() {
  if (jwutads::isCalledLispOrArx())
    return false;
  DWORD dontAsk = 0;
  jwutads::GetValueFromReg(kNurbsAskFlag, dontAsk);
  if (dontAsk == 1)
    return true;
  CKvSelectMessageboxDlg dialog(kvedGetZarnFrame(), nullptr);
  dialog.SetIconResId(CKvSelectMessageboxDlg::IconNone);
  dialog.SetWindowWidth(400);
  dialog.SetTitleText(CString(nurbsText(kNurbsTitle).c_str()));
  dialog.SetWarnningText(CString(nurbsText(kNurbsQuestion).c_str()));
  dialog.AddSelectedItem(CString(nurbsText(kNurbsContinue).c_str()), CString(nurbsText(kNurbsSlower).c_str()));
  dialog.AddSelectedItem(CString(nurbsText(kNurbsCancel).c_str()), CString());
  dialog.SetCheckButtonText(CString(nurbsText(kNurbsDoNotAsk).c_str()));
  dialog.SetItemFocus(1);
  dialog.SetOnCheckChange(&onDoNotAskTicked);
  if (dialog.DoModal() != IDOK)
    return false;
  // With the box ticked "continue" is the only enabled choice, so the tick alone is enough for a
  // yes.
  return dialog.IsCheck() || dialog.SelectResult() == 0;
}

// NURBS surfaces are themselves a kind of OdDbSurface and have to be excluded by name. The entity
// must not be null.
bool isNurbsConvertible(const OdDbEntity* entity) {
  return (entity->isKindOf(OdDbSurface::desc()) && !entity->isKindOf(OdDbNurbSurface::desc())) ||
         entity->isKindOf(OdDb3dSolid::desc());
}

}  // namespace

// Explodes the surface and looks at the splines among the pieces; one over the limit is enough. A
// null surface or a failed explode gives false, so the conversion then goes ahead without a
// question.
bool hasTooManyControlPoints(const OdDbSurface* surface) {
  OdRxObjectPtrArray parts;
  if (!surface || surface->explode(parts) != eOk)
    return false;
  for (const OdRxObjectPtr& part : parts)
    if (const OdDbSpline* spline = OdDbSpline::cast(part).get())
      if (spline->numControlPoints() > kMostControlPoints)
        return true;
  return false;
}

// Clears what one pass gathers. Without it a repeated pass would add to the counts and erase or
// report objects of the pass before.
void CKvConvtoNurbsCmd::resetPass() {
  m_implied = false;
  m_setLength = m_validCount = m_invalidCount = m_lockedCount = m_outsideWorksetCount = 0;
  m_selectedIds.clear();
  m_convertedIds.clear();
  m_createdIds.clear();
}

int CKvConvtoNurbsCmd::execute() {
  for (;;) {
    resetPass();
    AdsName set = {0, 0};
    int status = RTNONE;
    short pickFirst = 0;
    jwutads::getVar(L"PICKFIRST", pickFirst, true);
    if (pickFirst != 0) {
      status = kvedSSGet(L"_I", nullptr, nullptr, nullptr, set);
      if (status == RTNORM) {
        // Must be set before collectObjects runs, because its filter applies the layer and workset
        // checks only to preselected objects.
        m_implied = true;
        status = collectObjects(m_selectedIds, set);
        // Clears the preselection, so that a repeated pass finds none and prompts instead.
        kvedSSSetFirst(nullptr, nullptr);
      }
    } else {
      kvedSSSetFirst(nullptr, nullptr);
    }
    if (set[0] || set[1])
      kvedSSFree(set);
    if (!m_implied) {
      AdsName picked = {0, 0};
      const std::wstring prompt = nurbsText(kNurbsSelect);
      const wchar_t* prompts[2] = {prompt.c_str(), prompt.c_str()};
      status = kvedSSGet(L"_:$:U:R:L:C:P", prompts, nullptr, nullptr, picked);
      if (status == RTNORM) {
        status = collectObjects(m_selectedIds, picked);
        kvedSSFree(picked);
      }
    }
    // A preselection that could not be gone through is dropped, and the next pass asks the user.
    if (m_implied && status == RTERROR)
      continue;
    // Only a cancel leaves here. A prompt that ends in another way without a selection goes on
    // with an empty list, for which convertAll returns RTNORM.
    if (status == RTCAN)
      return RTCAN;
    const int result = convertAll();
    if (m_implied) {
      if (m_setLength != 0)
        kvedPromptF(nurbsText(kNurbsFound).c_str(), m_setLength);
      if (m_lockedCount != 0)
        kvedPromptF(nurbsText(kNurbsLocked).c_str(), m_lockedCount);
      if (m_outsideWorksetCount != 0)
        kvedPromptF(nurbsText(kNurbsOutsideWorkset).c_str(), m_outsideWorksetCount);
    }
    // Of 5 objects with 2 unsuitable, the first message reports 2. A single unsuitable object gets
    // the wording without a number.
    if (m_setLength > 1 && m_invalidCount >= 1)
      kvedPromptF((nurbsText(kNurbsSomeInvalid) + L"\n").c_str(), m_invalidCount);
    else if (m_setLength == 1 && m_invalidCount == 1 && m_outsideWorksetCount == 0)
      kvedPromptF((nurbsText(kNurbsInvalid) + L"\n").c_str());
    // The sources converted, not the last object's outcome, decide: a
    // refused object at the end of the set must not keep the others' sources
    // beside their NURBS copies.
    if (!m_convertedIds.isEmpty()) {
      SurfaceCreateSettings settings;
      settings.readSystemVariables(true, false, true);
      bool deleteProfiles = false, deletePaths = false, deleteAll = false;
      const int decided = settings.decideDeletion(deleteProfiles, deletePaths, deleteAll);
      if (decided == RTNORM && deleteProfiles)
        eraseEntities(m_convertedIds);
      else if (decided == RTCAN) {
        // Cancelling the decision takes back this pass: the new surfaces go and the sources stay.
        eraseEntities(m_createdIds);
        return result;
      }
    }
    // A preselection in which nothing was suitable leads to a prompt; a prompted selection is
    // never repeated.
    if (m_implied && m_validCount == 0)
      continue;
    return result;
  }
}

// Sorts each entity into one group, the tests running in order: locked layer, outside the workset,
// convertible, invalid. A preselected solid on a locked layer is thus counted as locked and not as
// valid. A repeated id is not counted a second time.
int CKvConvtoNurbsCmd::collectObjects(OdArray<OdDbObjectId>& ids, const AdsName set) {
  return convto::visitSelectedEntities(set, m_setLength, [&](const OdDbObjectId& id, OdDbEntity* entity) {
    if (m_implied && jwutads::isObjLocked(entity, 1)) {
      ++m_lockedCount;
    } else if (jwutads::isRefEditting() && m_implied && !jwutads::isObjInWorkset(entity, 0)) {
      ++m_outsideWorksetCount;
    } else if (isNurbsConvertible(entity)) {
      entity->unhighlight();
      if (!ids.contains(id)) {
        ids.append(id);
        ++m_validCount;
      }
    } else {
      ++m_invalidCount;
      entity->unhighlight();
    }
  });
}

int CKvConvtoNurbsCmd::convertAll() {
  m_convertedIds.clear();
  int result = RTNORM;
  for (const OdDbObjectId& id : m_selectedIds) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForWrite) != eOk || !entity) {
      result = RTERROR;
      continue;
    }
    // The surface made of a solid's faces is the command's own: freed
    // whatever becomes of the conversion.
    std::unique_ptr<OdDbSurface> ofSolid;
    OdDbSurface* surface = OdDbSurface::cast(entity).get();
    // A solid is no surface itself, so one is made from it first. If that fails, surface stays
    // null and the object is refused below.
    if (!surface && entity->isKindOf(OdDb3dSolid::desc())) {
      OdDbSurface* made = nullptr;
      if (OdDbSurface::createFrom(entity, made) == eOk)
        ofSolid.reset(made);
      surface = ofSolid.get();
    }
    OdDbNurbSurfaceArray produced;
    if (!surface) {
      // Refusing a dense surface affects this object alone; the loop carries on with the next.
      result = RTERROR;
    } else if (hasTooManyControlPoints(surface) && !askManyControlPoints()) {
      result = RTERROR;
    } else {
      result = surface->convertToNurbSurface(produced) == eOk ? RTNORM : RTERROR;
    }
    if (result == RTNORM) {
      for (const OdSmartPtr<OdDbNurbSurface>& nurbs : produced) {
        if (nurbs.isNull())
          break;
        // Properties come from the selected entity, not from the intermediate surface, so the
        // faces of a solid take over the solid's own properties.
        nurbs->setPropertiesFrom(entity, true);
      }
      for (OdSmartPtr<OdDbNurbSurface>& nurbs : produced) {
        if (nurbs.isNull())
          continue;
        // Appended open; letting the smart pointer go closes it, or frees
        // it when it did not get into the drawing.
        OdDbEntity* posted = nurbs.get();
        const OdDbObjectId madeId = jwutads::postToDb(posted, nullptr, nullptr, false);
        nurbs = nullptr;
        if (madeId.isValid())
          m_createdIds.append(madeId);
      }
      m_convertedIds.append(id);
    }
    entity->close();
  }
  // This is the outcome of the last object. Which sources were converted is told by
  // m_convertedIds.
  return result;
}
