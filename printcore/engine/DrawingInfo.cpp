/*
 * Gathers the user, the plot time, the title and the property list in one pass and keeps them as
 * members for the getters to read. Most getters run collect() on demand, and it does nothing more
 * until markForCollection() clears its flag. setLayoutId() leaves that flag alone, so another
 * layout's data appears only after both calls. The property objects belong to this class, and a
 * pointer to one is good only until the next collection deletes it.
 */
#include <printcore/engine/DrawingInfo.h>

#include <host/PathText.h>
#include <host/System.h>
#include <win32/UserName.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>
#include <drawing/DbSummaryInfo.h>

#include <ctime>

namespace {

// Gives local time on a 12-hour clock, so 13:05:09 ends in "01:05:09 PM" in the C locale.
OdString drawingTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local);
  return OdString(text);
}

// The size passed in counts the terminator as well. A failed query gives an empty name rather than
// an error.
OdString processUserName() {
  wchar_t name[256] = {};
  DWORD size = 256;
  if (!GetUserNameW(name, &size)) return OdString();
  name[255] = L'\0';
  return OdString(name);
}

}  // namespace

KvDrawingInfo::~KvDrawingInfo() { clearProperties(); }

const wchar_t* KvDrawingInfo::userName() {
  collect();
  return m_userName.c_str();
}

const wchar_t* KvDrawingInfo::plotTime() {
  collect();
  return m_plotTime.c_str();
}

const wchar_t* KvDrawingInfo::plotTimeText() { return plotTime(); }

// A sheet name wins and is answered without collecting, so this call alone does not guarantee that
// the properties are filled.
const wchar_t* KvDrawingInfo::title() {
  if (!m_sheetName.isEmpty()) return m_sheetName.c_str();
  collect();
  return m_title.c_str();
}

int KvDrawingInfo::propertyCount() {
  collect();
  return static_cast<int>(m_properties.size());
}

// Does not collect by itself: call propertyCount() first, or the index is tested against the list
// of the previous collection.
HI_Property* KvDrawingInfo::propertyAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_properties.size())) return nullptr;
  return m_properties[static_cast<unsigned>(index)];
}

void KvDrawingInfo::setLayoutId(const OdDbObjectId& layoutId) { m_layoutId = layoutId; }

void KvDrawingInfo::clearProperties() {
  for (KvProperty* property : m_properties) delete property;
  m_properties.clear();
}

void KvDrawingInfo::addProperty(const OdString& name, const OdString& value, const OdString& group) {
  m_properties.push_back(new KvProperty(name, value, group));
}

// Each collection replaces the last one's properties, so a device reads one
// set per page, never a list that grows with the pages.
void KvDrawingInfo::collect() {
  if (m_collected) return;
  // Set before the work is done, so a layout without a database is not tried again at every getter
  // call.
  m_collected = true;
  clearProperties();
  m_title.empty();
  m_userName = processUserName();
  m_plotTime = drawingTimeText(std::time(nullptr));

  OdDbDatabase* database = m_layoutId.database();
  // The user and the plot time are already set here; the title and the properties stay empty.
  if (!database) return;
  OdString layoutName;
  {
    OdDbLayoutPtr layout = m_layoutId.openObject(OdDb::kForRead);
    if (!layout.isNull()) layoutName = layout->getLayoutName();
  }
  const OdDbDatabaseSummaryInfo summary = oddbGetSummaryInfo(database);
  // The layout's name stands in for a missing title, and both "Description" and "Title" below take
  // the result.
  m_title = summary.title.isEmpty() ? layoutName : summary.title;

  OdString group, creator;
  if (CJwSystem* system = CJwSystem::instance()) {
    group = OdString(system->productInfo().productTitle()) + L" Drawing";
    creator = system->productInfo().productName();
  }
  OdString folder, fileName;
  const OdString path = database->getFilename();
  kvutSplitPath(path.c_str(), folder, fileName);

  addProperty(L"Author", summary.author, group);
  addProperty(L"Comments", summary.comments, group);
  addProperty(L"Copyright", OdString(), group);
  addProperty(L"Creation Time", drawingTimeText(oddbDrawingCreated(database)), group);
  addProperty(L"Creator", creator, group);
  addProperty(L"Description", m_title, group);
  addProperty(L"File Name", fileName, group);
  addProperty(L"Keywords", summary.keywords, group);
  addProperty(L"Layout Name", layoutName, group);
  addProperty(L"Modification Time", drawingTimeText(oddbDrawingUpdated(database)), group);
  addProperty(L"Subject", summary.subject, group);
  addProperty(L"Title", m_title, group);
  // Custom entries follow the twelve fixed ones: with three of them propertyCount() is 15 and the
  // first is at index 12.
  for (const OdDbSummaryEntry& entry : summary.customEntries) addProperty(entry.key, entry.value, group);
}
