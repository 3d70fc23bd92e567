// The drawing's scale list and page setups.
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbScale.h>

namespace {

// Added in this order, under names that sort in it.
struct StandardScale {
  const wchar_t* name;
  // The two numbers form the ratio in the name: "1:50" puts 50 drawing units on 1 paper unit,
  // "2:1" draws at twice the size.
  double paperUnits;
  double drawingUnits;
};
constexpr StandardScale kStandardScales[] = {
    {L"1:1", 1, 1},    {L"1:2", 1, 2},   {L"1:4", 1, 4},   {L"1:5", 1, 5},    {L"1:8", 1, 8},    {L"1:10", 1, 10},
    {L"1:16", 1, 16},  {L"1:20", 1, 20}, {L"1:30", 1, 30}, {L"1:40", 1, 40},  {L"1:50", 1, 50},  {L"1:100", 1, 100},
    {L"2:1", 2, 1},    {L"4:1", 4, 1},   {L"8:1", 8, 1},   {L"10:1", 10, 1},  {L"100:1", 100, 1},
};

OdDbObjectId namedDictionary(OdDbDatabase* database, const wchar_t* name, bool create, bool& made) {
  // Lets the caller tell a dictionary created by this call from one that was already there.
  made = false;
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
  if (named.isNull())
    return OdDbObjectId();
  OdDbObjectId id = named->getAt(name);
  if (!id.isNull() || !create)
    return id;
  // Opened for read until now, so a plain lookup never needs write access to the named objects
  // dictionary.
  named->upgradeOpen();
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  if (named->setAt(name, dictionary, id) != eOk)
    return OdDbObjectId();
  made = true;
  return id;
}

}  // namespace

OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool createIfNotFound) {
  bool made = false;
  const OdDbObjectId id = namedDictionary(this, L"ACAD_SCALELIST", createIfNotFound, made);
  // Only a new list is filled. One that exists is returned as it is, even if scales were removed
  // from it.
  if (!made)
    return id;
  OdDbDictionaryPtr list = id.openObject(OdDb::kForWrite);
  int index = 0;
  for (const StandardScale& standard : kStandardScales) {
    OdDbScalePtr scale = OdDbScale::createObject();
    scale->setScaleName(standard.name);
    scale->setPaperUnits(standard.paperUnits);
    scale->setDrawingUnits(standard.drawingUnits);
    // The keys run from A00 for "1:1" to A16 for "100:1". The two digits keep A02 ahead of A10
    // when sorted as text.
    list->setAt(OdString().format(L"A%02d", index++), scale);
  }
  return id;
}

OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool createIfNotFound) {
  bool made = false;
  return namedDictionary(this, L"ACAD_PLOTSETTINGS", createIfNotFound, made);
}
