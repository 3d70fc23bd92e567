/*
 * Drives a loop that asks for Copy or coLor, lets the user collect edges of one solid, and carries
 * the chosen operation out on them. The collected edges come back highlighted, so the loop takes
 * the highlight off after the operation, whatever its status. Both operations ask for their input
 * before they set the undo mark, so a cancelled prompt leaves no step behind. A cancel ends the
 * level, while a failure leads back to the option prompt.
 */
#include <sculptor/solidedit/SolidEdgeEdit.h>

#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/GeMatrix3d.h>

#include <cwctype>

RX_DEFINE_COMMAND_DESC(CJwSolidEdgeEdit)

using namespace solidedittext;

namespace {

// Case does not count but length does: "color" matches "coLor", "col" does not.
bool sameEdgeOption(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::towlower(*a) != std::towlower(*b))
      return false;
  }
  return *a == *b;
}

}  // namespace

int CJwSolidEdgeEdit::execute() {
  for (;;) {
    ResText keywords(kEdgeOptionKeywords.id, kEdgeOptionKeywords.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    wchar_t word[132] = {};
    ResText prompt(kEdgeOptionPrompt.id, kEdgeOptionPrompt.builtIn);
    int status = kvedGetKword(prompt.load(), word, 132);
    if (status == RTNONE || status == RTCAN)
      return status;
    if (status != RTNORM)
      continue;
    if (sameEdgeOption(word, L"Undo")) {
      undoLastEdit(true);
      continue;
    }
    if (sameEdgeOption(word, L"eXit"))
      return RTNONE;
    const bool copy = sameEdgeOption(word, L"Copy");
    if (!copy && !sameEdgeOption(word, L"coLor"))
      continue;
    OdDbObjectId solidId;
    OdDbFullSubentPathArray edges;
    status = selectEdges(solidId, edges);
    if (status == RTCAN)
      return RTCAN;
    // Nothing collected is no error: the option prompt comes back.
    if (status != RTNORM || solidId.isNull() || edges.isEmpty())
      continue;
    status = copy ? copyEdges(solidId, edges) : colorEdges(solidId, edges);
    // Needs the edge paths, so it comes before they are cleared.
    unhighlightPaths(solidId, edges);
    edges.clear();
    AdsName name = {0, 0};
    if (oddbGetAdsName(name, solidId) == eOk)
      kvedRedraw(name, 4);
    if (status == RTCAN)
      return RTCAN;
  }
}

// All or nothing: if the third of five edges fails, the loop stops and the two curves already
// added are taken back by the undo at the end.
int CJwSolidEdgeEdit::copyEdges(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& edges) {
  OdGeVector3d displacement;
  const int status = askDisplacement(displacement);
  if (status != RTNORM)
    return status;
  const OdGeMatrix3d move = OdGeMatrix3d::translation(displacement);
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  bool complete = true;
  for (const OdDbFullSubentPath& edge : edges) {
    OdDbEntityPtr copy;
    if (solid->copyEdge(edge.subentId(), copy) != eOk || copy.isNull() || copy->transformBy(move) != eOk) {
      complete = false;
      break;
    }
    // The smart pointer ends the adding open.
    OdDbEntity* posted = copy.get();
    if (!jwutads::postToDb(posted, nullptr, nullptr, false).isValid()) {
      complete = false;
      break;
    }
  }
  // Closed before the undo below, which has to reach the solid's database state.
  solid->close();
  if (complete)
    return RTNORM;
  undoLastEdit(true);
  return RTERROR;
}

// Unlike copying, an edge that cannot be coloured is reported and skipped; the others keep their
// new colour and the result is still RTNORM.
int CJwSolidEdgeEdit::colorEdges(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& edges) {
  OdCmColor chosen;
  const int status = askColor(chosen);
  if (status != RTNORM)
    return status;
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  for (const OdDbFullSubentPath& edge : edges) {
    if (solid->setSubentColor(edge.subentId(), chosen) != eOk)
      kvutPrintf(L"\nerror!");
  }
  solid->close();
  return RTNORM;
}
