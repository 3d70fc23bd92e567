// What another program keeps on a line follows it through the 3D
// transforms: its extended data moves as each group's code says, and a
// copy owns a copy of its extension dictionary. In-process, each command
// and its undo; then zarn on a drawing ezdxf wrote, the saved files read
// back by ezdxf.
#include "TransformTestSupport.h"

#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbXrecord.h>
#include <testing/ExtendedDataValues.h>
#include <testing/Python.h>
#include <win32/Utf16.h>

#include <map>
#include <regex>
#include <set>
#include <string>

using namespace transformtest;

namespace {

MovedData lineDataOf(const OdDbObjectId& id) { return movedDataOf(OdDbObjectPtr(id.safeOpenObject()).get()); }

// The names and texts of what an extension dictionary holds, by key path,
// with the id of each object.
void walkHoldings(const OdDbObjectId& id, const std::string& path, std::map<std::string, std::string>& texts,
                  std::map<std::string, OdDbObjectId>& ids) {
  OdDbObjectPtr object = id.safeOpenObject();
  ids[path] = id;
  if (OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object)) {
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
      walkHoldings(it->objectId(), path + "/" + zarnToUtf8(it->name().c_str()), texts, ids);
    return;
  }
  resbuf* chain = nullptr;
  OdDbXrecord::cast(object)->rbChain(&chain);
  for (const resbuf* item = chain; item; item = item->rbnext)
    if (item->restype == 1) texts[path] += zarnToUtf8(item->resval.rstring) + " ";
  odutRelRb(chain);
}

class ExtendedDataTransforms : public TransformCommand {
 protected:
  // The line (1,2,0)-(5,2,0) with the data and an extension dictionary of
  // NOTE ("kept") and SUB holding INNER ("deep").
  OdDbObjectId addKeptLine() {
    db()->newRegApp(L"ZARNTEST");
    const OdDbObjectId id = addLine(OdGePoint3d(1, 2, 0), OdGePoint3d(5, 2, 0));
    OdDbObjectPtr line = id.safeOpenObject(OdDb::kForWrite);
    resbuf* chain = movedDataChain();
    EXPECT_EQ(line->setXData(chain), eOk);
    odutRelRb(chain);
    EXPECT_EQ(line->createExtensionDictionary(), eOk);
    OdDbDictionaryPtr dictionary = line->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    const auto xrecord = [](OdDbDictionary* in, const wchar_t* key, const wchar_t* text) {
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      in->setAt(key, record);
      resbuf* data = odutBuildList(1, text, 0);
      record->setFromRbChain(data);
      odutRelRb(data);
    };
    xrecord(dictionary, L"NOTE", L"kept");
    OdDbDictionaryPtr sub = OdDbDictionary::createObject();
    dictionary->setAt(L"SUB", sub);
    xrecord(sub, L"INNER", L"deep");
    return id;
  }
  static std::map<std::string, std::string> holdings(const OdDbObjectId& line,
                                                     std::map<std::string, OdDbObjectId>* ids = nullptr) {
    std::map<std::string, std::string> texts;
    std::map<std::string, OdDbObjectId> found;
    const OdDbObjectId dictionary = OdDbEntityPtr(line.safeOpenObject())->extensionDictionary();
    if (!dictionary.isNull()) walkHoldings(dictionary, "", texts, found);
    if (ids) *ids = found;
    return texts;
  }
};

// Each command moves the data as the format says, and UNDO puts it back.
TEST_F(ExtendedDataTransforms, EachCommandMovesTheDataAndUndoPutsItBack) {
  const struct {
    const wchar_t* script;
    MovedData expected;
  } cases[] = {
      {L"3DMOVE L\n\n0,0,0\n21,12,0\n", {{1, 2, 0}, {22, 14, 0}, {1, 0, 0}, {0, 1, 0}, 2, 3}},
      {L"3DSCALE L\n\n1,0,0\n2\n", {{1, 2, 0}, {1, 4, 0}, {2, 0, 0}, {0, 1, 0}, 4, 6}},
      {L"3DROTATE L\n\n0,0,0 90\n", {{1, 2, 0}, {-2, 1, 0}, {0, 1, 0}, {-1, 0, 0}, 2, 3}},
      {L"ROTATE3D L\n\nX\n0,0,0\n90\n", {{1, 2, 0}, {1, 0, 2}, {1, 0, 0}, {0, 0, 1}, 2, 3}},
      {L"MIRROR3D L\n\nYZ\n3,0,0\nY\n", {{1, 2, 0}, {5, 2, 0}, {-1, 0, 0}, {0, 1, 0}, 2, 3}},
  };
  const OdDbObjectId line = addKeptLine();
  for (const auto& c : cases) {
    SCOPED_TRACE(zarnToUtf8(c.script));
    run(c.script);
    ASSERT_EQ(entitiesOf<OdDbLine>().size(), 1u) << transcript();
    EXPECT_EQ(lineDataOf(line), c.expected) << transcript();
    run(L"UNDO 1\n");
    EXPECT_EQ(lineDataOf(line), kMovedDataFixture) << transcript();
  }
}

// Each copy owns its own extension dictionary holding the same, and its
// data moved; UNDO takes the copy away with all it owns.
TEST_F(ExtendedDataTransforms, EachCopyOwnsItsOwnDictionaryAndUndoTakesItAway) {
  const struct {
    const wchar_t* script;
    MovedData expected;
  } cases[] = {
      {L"3DROTATE L\n\n0,0,0\nC\n90\n", {{1, 2, 0}, {-2, 1, 0}, {0, 1, 0}, {-1, 0, 0}, 2, 3}},
      {L"MIRROR3D L\n\nYZ\n3,0,0\nN\n", {{1, 2, 0}, {5, 2, 0}, {-1, 0, 0}, {0, 1, 0}, 2, 3}},
      {L"3DSCALE L\n\n1,0,0\nC\n2\n", {{1, 2, 0}, {1, 4, 0}, {2, 0, 0}, {0, 1, 0}, 4, 6}},
  };
  const OdDbObjectId line = addKeptLine();
  std::map<std::string, OdDbObjectId> sourceIds;
  const std::map<std::string, std::string> held = holdings(line, &sourceIds);
  ASSERT_EQ(held, (std::map<std::string, std::string>{{"/NOTE", "kept "}, {"/SUB/INNER", "deep "}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(zarnToUtf8(c.script));
    run(c.script);
    const std::vector<OdDbObjectId> lines = entitiesOf<OdDbLine>();
    ASSERT_EQ(lines.size(), 2u) << transcript();
    const OdDbObjectId copy = lines[0] == line ? lines[1] : lines[0];
    EXPECT_EQ(lineDataOf(copy), c.expected) << transcript();
    EXPECT_EQ(lineDataOf(line), kMovedDataFixture);
    std::map<std::string, OdDbObjectId> copyIds;
    EXPECT_EQ(holdings(copy, &copyIds), held);
    ASSERT_EQ(copyIds.size(), sourceIds.size());
    for (const auto& [path, id] : copyIds) {
      EXPECT_NE(id, sourceIds.at(path)) << path;
      const OdDbObjectId owner = OdDbObjectPtr(id.safeOpenObject())->ownerId();
      EXPECT_EQ(owner, path.empty() ? copy : copyIds.at(path.substr(0, path.rfind('/')))) << path;
    }
    run(L"UNDO 1\n");
    EXPECT_EQ(entitiesOf<OdDbLine>().size(), 1u) << transcript();
    for (const auto& [path, id] : copyIds) EXPECT_FALSE(id.isValid()) << path;
    EXPECT_EQ(holdings(line), held);
  }
}

// zarn on the drawing ezdxf wrote: moved, scaled, turned with a copy and
// mirrored keeping the source, a drawing saved after each. ezdxf finds the
// data where the format puts it, each copy with a dictionary of its own
// (handles of their own, each owned by what it stands under) holding the
// same xrecords, their pointer to the circle kept.
TEST(ExtendedDataScript, EzdxfFindsTheDataMovedAndEachCopysOwnDictionary) {
  const std::string dir = zarnTestTempDir() + "/ExtendedDataScript";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string script = ztesting::python3() + " '" ZARN_EXTENDED_DATA_SCRIPT "' ";
  const std::string drawing = dir + "/kept.dxf";
  ASSERT_EQ(std::system((script + "write '" + drawing + "'").c_str()), 0);
  const std::string out = runZarnScript("ExtendedDataScript", "SETVAR FILEDIA 0\nOPEN " + drawing +
                                                                  "\n3DMOVE L\n\n0,0,0\n21,12,0\nSAVE " + dir +
                                                                  "/moved.dxf\n3DSCALE L\n\n0,0,0\n2\nSAVE " + dir +
                                                                  "/scaled.dxf\n3DROTATE L\n\n0,0,0\nC\n90\nSAVE " +
                                                                  dir + "/turned.dxf\nMIRROR3D L\n\nYZ\n0,0,0\nN\nSAVE " +
                                                                  dir + "/mirrored.dxf\n");
  const std::string listed = dir + "/listed.txt";
  ASSERT_EQ(std::system((script + "list '" + dir + "/moved.dxf' '" + dir + "/scaled.dxf' '" + dir + "/turned.dxf' '" +
                         dir + "/mirrored.dxf' >'" + listed + "'")
                            .c_str()),
            0)
      << out;
  const std::string text = zarnReadFile(listed);
  // Within each file every handle names one object.
  std::set<std::string> handles;
  std::string file;
  const std::regex handle("#[0-9A-F]+");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("FILE ", 0) == 0) {
      handles.clear();
      continue;
    }
    for (std::sregex_iterator it(line.begin(), line.end(), handle), end; it != end; ++it)
      EXPECT_TRUE(handles.insert(it->str()).second) << it->str() << " twice in\n" << text;
  }
  const std::string tree =
      "  dictionary # owned\n"
      "    NOTE XRECORD # owned: 1=kept 40=1.5 340=circle\n"
      "    SUB DICTIONARY # owned\n"
      "      INNER XRECORD # owned: 1=deep\n";
  const std::string scaledLine =
      "LINE # 44,28,0 52,28,0\n"
      "  xdata 1000=tag 1010=1,2,0 1011=44,28,0 1012=2,0,0 1013=0,1,0 1041=4 1042=6\n" + tree;
  const std::string turnedCopy =
      "LINE # -28,44,0 -28,52,0\n"
      "  xdata 1000=tag 1010=1,2,0 1011=-28,44,0 1012=0,2,0 1013=-1,0,0 1041=4 1042=6\n" + tree;
  const std::string expected =
      "FILE moved.dxf\n"
      "LINE # 22,14,0 26,14,0\n"
      "  xdata 1000=tag 1010=1,2,0 1011=22,14,0 1012=1,0,0 1013=0,1,0 1041=2 1042=3\n" + tree +
      "FILE scaled.dxf\n" + scaledLine +
      "FILE turned.dxf\n" + scaledLine + turnedCopy +
      "FILE mirrored.dxf\n" + scaledLine + turnedCopy +
      "LINE # 28,44,0 28,52,0\n"
      "  xdata 1000=tag 1010=1,2,0 1011=28,44,0 1012=0,2,0 1013=1,0,0 1041=4 1042=6\n" + tree;
  EXPECT_EQ(std::regex_replace(text, handle, "#"), expected) << out;
}

}  // namespace
