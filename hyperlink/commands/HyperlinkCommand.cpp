// -HYPERLINK: attach links to objects or to an area, or remove them.
#include "CommandSteps.h"

#include "core/AddressRules.h"
#include "core/HyperlinkStorage.h"
#include "core/HyperlinkTexts.h"

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/DbObjectUtils.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/SelectionTypes.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbVertex.h>

#include <climits>
#include <cmath>
#include <map>
#include <utility>

namespace hyperlinks {
namespace {

// Read at most this many leading digits of a Remove answer.
constexpr int kMostDigits = 133;

// The keyword answered, with Enter as the default; false on cancel.
bool askKeyword(unsigned listId, const wchar_t* defaultList, unsigned promptId, const wchar_t* defaultPrompt,
                const wchar_t* onEnter, CString& keyword) {
  // The keyword list applies to the next input call, so no other prompt may come between this line
  // and kvedGetKword.
  kvedInitGet(0, keywordText(listId, defaultList));
  wchar_t answer[kTextRoom] = {};
  const int status = kvedGetKword(hyperlinkText(promptId, defaultPrompt), answer, kTextRoom);
  // Enter leaves the answer buffer empty, so the caller's default is handed back instead. Callers
  // compare the result with "Object" or "Yes", and onEnter has to be spelled the same way.
  if (status == RTNONE) {
    keyword = onEnter;
    return true;
  }
  if (status != RTNORM) return false;
  keyword = answer;
  return true;
}

// The number of the answer's leading digits: -1 without one, INT_MAX for
// one that does not fit (no entry has it).
long long leadingNumber(const CString& answer) {
  // -1 means no digit has been read yet, which keeps "abc" (-1) apart from "0" (0). "12 b" gives
  // 12, because reading stops at the first character that is no digit.
  long long number = -1;
  for (int i = 0; i < answer.GetLength() && i < kMostDigits && answer[i] >= L'0' && answer[i] <= L'9'; ++i) {
    if (number < 0) number = 0;
    number = number * 10 + (answer[i] - L'0');
    // Leaving as soon as the value passes INT_MAX keeps the long long from overflowing however
    // many digits follow. The result is INT_MAX + 1, which removeHyperlinkCmd turns into a key its
    // list never holds.
    if (number > INT_MAX) return INT_MAX + 1LL;
  }
  return number;
}

bool eraseObject(const OdDbObjectId& id) {
  OdDbObjectPtr object;
  if (id.openObject(object, OdDb::kForWrite) != eOk) return false;
  return object->erase() == eOk;
}

// The URLLAYER layer, made with colour 1 when missing; null when the
// layer table cannot be opened.
OdDbObjectId urlLayer(OdDbDatabase* database) {
  // The table is opened for writing even when the layer exists, because adding a missing one needs
  // the same open table.
  OdDbObjectPtr tableObject;
  if (database->getLayerTableId().openObject(tableObject, OdDb::kForWrite) != eOk) return OdDbObjectId();
  OdDbLayerTablePtr table = OdDbLayerTable::cast(tableObject);
  OdDbObjectId id = table->getAt(L"URLLAYER");
  if (id.isNull()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"URLLAYER");
    OdCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
    id = table->add(layer);
  }
  return id;
}

// RTNORM with the point; RTCAN on cancel. Enter asks again.
int askPoint(const double* base, unsigned promptId, const wchar_t* defaultPrompt, double* point) {
  // With a base the input is a corner relative to that point, without one a plain point. Every
  // status other than RTNORM and RTNONE is folded into RTCAN, so callers need to test only for
  // RTNORM.
  const CString prompt = hyperlinkText(promptId, defaultPrompt);
  for (;;) {
    const int status = base ? kvedGetCorner(base, prompt, point) : kvedGetPoint(nullptr, prompt, point);
    if (status == RTNORM) return RTNORM;
    if (status != RTNONE) return RTCAN;
  }
}

}  // namespace

// Null when there is no document manager, no current document or no database behind it; callers
// test for that before they touch the drawing.
OdDbDatabase* workingDatabase() {
  const KvApDocumentManager* manager = kvDocManagerPtr();
  const KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// openHyperlink passes this to splitLocation, which maps the localised name back to the fixed
// "Model".
CString modelLayoutName() { return hyperlinkText(804, L"Model"); }

void hyperlinkCommand() {
  kvedInitGet(0, keywordText(50002, L"Remove Insert _Remove Insert"));
  wchar_t answer[kTextRoom] = {};
  const int status = kvedGetKword(hyperlinkText(761, L"\n输入选项 [删除(R)/插入(I)] <插入>: "), answer, kTextRoom);
  // Enter (RTNONE) goes on as Insert, the default shown in the prompt; any other status, such as a
  // cancel, ends the command.
  if (status != RTNORM && status != RTNONE) return;
  if (status == RTNORM && CString(answer).CompareNoCase(L"Remove") == 0)
    removeHyperlinkCmd();
  else
    insertHyperlinkCmd();
}

void removeHyperlinkCmd() {
  OdDbObjectIdArray ids;
  // Objects selected before the command are taken first, whatever the status; the user is asked to
  // select only when that yields nothing.
  selectObjects(ids, L"I");
  if (ids.empty() && selectObjects(ids, L":L:P:C") != RTNORM) return;
  if (ids.empty()) return;

  std::map<int, std::pair<CString, OdDbObjectId>> listed;
  for (const OdDbObjectId& id : ids) {
    HyperlinkData link;
    if (!readFirstHyperlink(id, link)) continue;
    // Numbers count the linked objects, not the selected ones: of three objects where the second
    // has no link, the first and third are listed as 1 and 2. The number is taken before the
    // insertion, while size() is still the old count.
    const int number = static_cast<int>(listed.size()) + 1;
    listed[number] = {link.name, id};
    kvutPrintf(L"%i. %s (%s) \n", number, link.name.GetString(), link.description.GetString());
  }
  // Nothing to remove: said, or the command would end as if it had removed
  // the links.
  if (listed.empty()) {
    kvutPrintf(L"%s", hyperlinkText(48712, L"\nNone of the objects selected has a hyperlink.").GetString());
    return;
  }

  const CString prompt = hyperlinkText(760, L"\n输入编号、超链接或 * (表示所有): ");
  OdDbObjectIdArray chosen;
  bool eraseAreas = true;
  for (;;) {
    wchar_t typed[kTextRoom] = {};
    if (kvedGetString(1, prompt, typed, kTextRoom) != RTNORM) return;
    CString answer(typed);
    answer.Trim();
    if (answer.IsEmpty()) return;
    // Set again on each round, since a name that matched nothing in the round before has left it
    // false.
    eraseAreas = true;
    if (answer == L"*") {
      for (const auto& entry : listed) chosen.append(entry.second.second);
    } else {
      const long long number = leadingNumber(answer);
      if (number > 0) {
        // A number too large for int is looked up as -1. Keys start at 1, so that finds nothing
        // and the user is asked again.
        const auto found = listed.find(number > INT_MAX ? -1 : static_cast<int>(number));
        if (found != listed.end()) chosen.append(found->second.second);
      } else {
        // An answer without a leading number above 0 is compared with the listed addresses,
        // ignoring case, and picks every object that has that address. Only this way of choosing
        // passes false for eraseAreas.
        eraseAreas = false;
        for (const auto& entry : listed)
          if (entry.second.first.CompareNoCase(answer) == 0) chosen.append(entry.second.second);
      }
    }
    if (!chosen.empty()) break;
    kvutPrintf(L"%s", hyperlinkText(768, L"\n非有效选择，请重试。").GetString());
  }
  const int removed = removeHyperlinks(chosen, eraseAreas);
  // The localised text is itself the format string, so a translation must keep exactly one %i for
  // the count.
  kvutPrintf(hyperlinkText(764, L"\n %i个超链接已删除。"), removed);
}

void insertHyperlinkCmd() {
  OdDbObjectIdArray ids;
  // A selection made beforehand skips the Area or Object question, because the objects to link are
  // already known.
  selectObjects(ids, L"I");
  CString keyword;
  if (ids.empty()) {
    if (!askKeyword(50001, L"Area Object _Area Object", 772, L"\n输入超链接插入选项 [区域(A)/对象(O)] <对象>: ",
                    L"Object", keyword))
      return;
    if (keyword.CompareNoCase(L"Object") == 0) {
      if (selectObjects(ids, L":L:P:C") == RTNORM && !ids.empty()) promptAndAttach(ids);
    } else {
      insertAreaHyperlink();
    }
    return;
  }
  if (anyHasHyperlink(ids) == 1) {
    // Anything but Yes or Enter returns here, before a link is written, so the existing links stay
    // as they are.
    if (!askKeyword(10001, L"Yes No _Yes No", 778, L"是否覆盖现有的超链接？[是(Y)/否(N)] <是>:", L"Yes", keyword))
      return;
    if (keyword.CompareNoCase(L"Yes") != 0) return;
  }
  promptAndAttach(ids);
}

int promptAndAttach(const OdDbObjectIdArray& ids) {
  if (ids.empty()) return RTERROR;
  kvedInitGet(0, nullptr);
  // The order of the prompts fixes the meaning of answers[]: 0 is the address, 1 the named
  // location and 2 the description.
  const struct {
    unsigned id;
    const wchar_t* text;
  } prompts[] = {{779, L"\n输入超链接 <当前图形>: "}, {762, L"\n输入命名位置 <无>: "}, {759, L"\n输入说明 <无>: "}};
  CString answers[3];
  for (int i = 0; i < 3; ++i) {
    wchar_t typed[kTextRoom] = {};
    const int status = kvedGetString(1, hyperlinkText(prompts[i].id, prompts[i].text), typed, kTextRoom);
    // The status is passed on unchanged, and nothing has been written yet. insertAreaHyperlink
    // relies on this to tell a cancel (RTCAN) from other failures.
    if (status != RTNORM) return status;
    answers[i] = typed;
  }
  if (answers[0].IsEmpty() && answers[1].IsEmpty() && answers[2].IsEmpty()) {
    removeHyperlinks(ids, true);
    return RTNORM;
  }
  HyperlinkData link;
  link.name = answers[0];
  link.subLocation = answers[1];
  link.description = answers[2];
  link.flags = 1;
  // A link stored nowhere is no success: an area's rectangle goes with it.
  return writeHyperlinks(ids, link) ? RTNORM : RTERROR;
}

int insertAreaHyperlink() {
  OdDbDatabase* database = workingDatabase();
  if (!database) return RTERROR;
  // The layer is checked before any point is asked for, so a frozen or locked URLLAYER ends the
  // command before the user has picked anything.
  const OdDbObjectId layerId = urlLayer(database);
  if (layerId.isNull()) return RTERROR;
  {
    OdDbObjectPtr layerObject;
    if (layerId.openObject(layerObject, OdDb::kForRead) != eOk) return RTERROR;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerObject);
    if (layer->isFrozen()) {
      kvutPrintf(L"%s", hyperlinkText(784, L"URLLAYER 已冻结。要使用“按区域插入”应解冻 URLLAYER。\n").GetString());
      return RTERROR;
    }
    if (layer->isLocked()) {
      kvutPrintf(L"%s", hyperlinkText(787, L"URLLAYER 已锁定。要使用“按区域插入”应解锁 URLLAYER。\n").GetString());
      return RTERROR;
    }
  }
  double first[3] = {};
  double corner[3] = {};
  if (askPoint(nullptr, 785, L"\n第一角点: ", first) != RTNORM) return RTCAN;
  // A rectangle without width or height is no area anyone could pick.
  for (;;) {
    if (askPoint(first, 786, L"\n另一角点: ", corner) != RTNORM) return RTCAN;
    // Both sides must differ. From (0,0) to (5,0) the height is 0, so the corner is asked for
    // again while the first point is kept.
    if (std::fabs(corner[0] - first[0]) > 1e-10 && std::fabs(corner[1] - first[1]) > 1e-10) break;
    kvutPrintf(L"%s", hyperlinkText(48700, L"\nThe two corners make no area. Specify another corner.").GetString());
  }

  // The corners run around the outline: (0,0) and (4,3) give (0,0), (0,3), (4,3), (4,0). They are
  // laid out in user coordinates and converted one by one below, so the rectangle follows the axes
  // of the user's coordinate system even when that is rotated. The first two take the first
  // point's height, the last two the corner's.
  const double ucs[4][3] = {{first[0], first[1], first[2]},
                            {first[0], corner[1], first[2]},
                            {corner[0], corner[1], corner[2]},
                            {corner[0], first[1], corner[2]}};
  OdDb3dPolylinePtr rectangle = OdDb3dPolyline::createObject();
  rectangle->setPolyType(OdDb::k3dSimplePoly);
  for (const auto& point : ucs) {
    double world[3] = {};
    kvdbUcs2Wcs(point, world, false);
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(OdGePoint3d(world[0], world[1], world[2]));
    rectangle->appendVertex(vertex);
  }
  rectangle->makeClosed();
  OdDbObjectId id;
  if (!appendToCurrentSpace(rectangle.get(), layerId, id)) return RTERROR;  // the pointer deletes it
  // The rectangle now belongs to the drawing. Letting go of the pointer closes it, so that
  // promptAndAttach and eraseObject can open it again by its id.
  rectangle.release();

  OdDbObjectIdArray area;
  area.append(id);
  const int status = promptAndAttach(area);
  if (status == RTNORM) return RTNORM;
  if (status == RTCAN) kvutPrintf(L"%s", hyperlinkText(769, L"命令已取消，正在删除区域。\n").GetString());
  // The rectangle was added before the link was asked for, so whatever kept the link from being
  // stored, a cancel or a failed write, has to take it out again.
  eraseObject(id);
  return RTERROR;
}

// On false the entity has not been added and still belongs to the caller; on true the drawing owns
// it and id names it.
bool appendToCurrentSpace(OdDbEntity* entity, const OdDbObjectId& layerId, OdDbObjectId& id) {
  OdDbDatabase* database = workingDatabase();
  if (!database || !entity) return false;
  try {
    entity->setDatabaseDefaults(database);
  } catch (const OdError&) {
  }
  // Set after the defaults, which would otherwise put the entity back on the drawing's current
  // layer.
  if (!layerId.isNull()) entity->setLayer(layerId, true);
  OdDbObjectPtr spaceObject;
  if (database->currentSpaceId().openObject(spaceObject, OdDb::kForWrite) != eOk) return false;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceObject);
  if (space.isNull() || space->appendOdDbEntity(id, entity) != eOk) return false;
  // The space is closed before the update of the new entity on screen. That update is an extra:
  // without an ads name it is skipped and the result is still true.
  space.release();
  spaceObject.release();
  AdsName name = {0, 0};
  if (oddbGetAdsName(name, id) == eOk) kvdbEntUpd(name);
  return true;
}

}  // namespace hyperlinks
