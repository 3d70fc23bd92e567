// While reactors hear that an object was modified, the object says it was.
#include "DbTestSupport.h"

#include <vector>

namespace {

class ModifiedReportTest : public DatabaseTest {};

// Notes what isModified() answers while the change is reported.
class ModifiedProbe : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override {
    whileReporting.push_back(object->isModified());
  }
  std::vector<bool> whileReporting;
};

TEST_F(ModifiedReportTest, AnObjectIsModifiedWhileItsChangeIsReportedAndNotAfter) {
  const OdDbObjectId lineId = addLine();
  ModifiedProbe probe;
  db->addReactor(&probe);
  {
    OdDbObjectPtr opened = lineId.safeOpenObject(OdDb::kForWrite);
    auto* line = static_cast<OdDbLine*>(opened.get());
    line->setStartPoint(OdGePoint3d(5, 5, 0));
    EXPECT_TRUE(line->isModified());
  }
  EXPECT_EQ(probe.whileReporting, std::vector<bool>{true});
  EXPECT_FALSE(lineId.safeOpenObject()->isModified());

  // Through downgradeOpen as well.
  OdDbObjectPtr again = lineId.safeOpenObject(OdDb::kForWrite);
  static_cast<OdDbLine*>(again.get())->setEndPoint(OdGePoint3d(7, 7, 0));
  EXPECT_EQ(again->downgradeOpen(), eOk);
  EXPECT_EQ(probe.whileReporting, (std::vector<bool>{true, true}));
  EXPECT_FALSE(again->isModified());
  db->removeReactor(&probe);
}

}  // namespace
