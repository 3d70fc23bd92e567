// The summary information lives in the named-objects dictionary's xrecord
// "DWGPROPS", where drawing files keep it: group 1 "DWGPROPS COOKIE", then
// 2 title, 3 subject, 4 author, 6 comments, 7 keywords, one "key=value"
// text per custom entry in groups 300 to 309 (the tenth and later all in
// 309), and what else the record holds (8 last saved by, 9 revision number
// ... empty in a new record) as it was. Being an ordinary object it follows
// undo, copies and files.
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbSummaryInfo.h>
#include <drawing/DbXrecord.h>
#include <drawing/ResBuf.h>

#include "DatabaseImpl.h"

namespace {

constexpr const wchar_t* kSummaryRecordName = L"DWGPROPS";
constexpr const wchar_t* kSummaryCookie = L"DWGPROPS COOKIE";

// The groups the summary is read from; every other group of the record
// (last saved by, revision, times, hyperlink base of other writers) is kept.
bool isSummaryText(int code) {
  return code == 2 || code == 3 || code == 4 || code == 6 || code == 7 || (code >= 300 && code <= 309);
}

}  // namespace

OdDbDatabaseSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database) {
  OdDbDatabaseSummaryInfo info;
  if (!database)
    return info;
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
  if (named.isNull())
    return info;
  OdDbXrecordPtr record = OdDbXrecord::cast(named->getAt(kSummaryRecordName).openObject(OdDb::kForRead).get());
  if (record.isNull())
    return info;
  resbuf* chain = record->rbChain();
  if (chain && chain->restype == 1 && chain->resval.rstring && OdString(chain->resval.rstring) == kSummaryCookie) {
    for (const resbuf* item = chain->rbnext; item; item = item->rbnext) {
      if (!isSummaryText(item->restype))
        continue;
      const OdString text = item->resval.rstring ? OdString(item->resval.rstring) : OdString();
      switch (item->restype) {
        case 2: info.title = text; break;
        case 3: info.subject = text; break;
        case 4: info.author = text; break;
        case 6: info.comments = text; break;
        case 7: info.keywords = text; break;
        default: {
          const int equals = text.find(L'=');
          if (equals > 0)
            info.customEntries.append(OdDbSummaryEntry{text.left(equals), text.mid(equals + 1)});
          break;
        }
      }
    }
  }
  odutRelRb(chain);
  return info;
}

OdResult oddbPutSummaryInfo(OdDbDatabase* database, const OdDbDatabaseSummaryInfo& info) {
  if (!database)
    return eNoDatabase;
  // A key is the text before the first "=", so it can hold none.
  for (const OdDbSummaryEntry& entry : info.customEntries) {
    if (entry.key.isEmpty() || entry.key.find(L'=') >= 0)
      return eInvalidInput;
  }
  resbuf* chain = odutBuildList(1, kSummaryCookie, 2, info.title.c_str(), 3, info.subject.c_str(), 4,
                                info.author.c_str(), 6, info.comments.c_str(), 7, info.keywords.c_str(), 0);
  if (!chain)
    return eOutOfMemory;
  resbuf* last = chain;
  while (last->rbnext)
    last = last->rbnext;
  int code = 300;
  for (const OdDbSummaryEntry& entry : info.customEntries) {
    const OdString text = entry.key + L"=" + entry.value;
    last->rbnext = odutBuildList(code, text.c_str(), 0);
    if (!last->rbnext) {
      odutRelRb(chain);
      return eOutOfMemory;
    }
    last = last->rbnext;
    code = code < 309 ? code + 1 : 309;
  }
  OdResult status = eOk;
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite);
  if (named.isNull()) {
    status = eNoDatabase;
  } else {
    OdDbXrecordPtr record = OdDbXrecord::cast(named->getAt(kSummaryRecordName).openObject(OdDb::kForWrite).get());
    if (record.isNull()) {
      record = OdDbXrecord::createObject();
      OdDbObjectId id;
      status = named->setAt(kSummaryRecordName, record, id);
      last->rbnext = odutBuildList(8, L"", 9, L"", 0);
    } else {
      // The record's other groups follow in their order.
      resbuf* rest = record->rbChain();
      if (rest && rest->restype == 1 && rest->resval.rstring && OdString(rest->resval.rstring) == kSummaryCookie) {
        resbuf* cookie = rest;
        rest = rest->rbnext;
        cookie->rbnext = nullptr;
        odutRelRb(cookie);
      }
      while (rest) {
        resbuf* item = rest;
        rest = rest->rbnext;
        item->rbnext = nullptr;
        if (isSummaryText(item->restype)) {
          odutRelRb(item);
        } else {
          last->rbnext = item;
          last = item;
        }
      }
    }
    if (status == eOk)
      status = record->setFromRbChain(chain, database);
  }
  odutRelRb(chain);
  return status;
}

std::time_t oddbDrawingCreated(const OdDbDatabase* database) {
  return database ? database->impl()->createdTime : 0;
}

std::time_t oddbDrawingUpdated(const OdDbDatabase* database) {
  return database ? database->impl()->updatedTime : 0;
}

void oddbSetDrawingTimes(OdDbDatabase* database, std::time_t created, std::time_t updated) {
  if (!database) return;
  OdDbDatabaseImpl* impl = database->impl();
  // A time set anew is this machine's.
  if (impl->createdTime != created)
    impl->createdZone = std::numeric_limits<double>::quiet_NaN();
  if (impl->updatedTime != updated)
    impl->updatedZone = std::numeric_limits<double>::quiet_NaN();
  impl->createdTime = created;
  impl->updatedTime = updated;
}
