#include <sculptor/transform/PFaceCommand.h>
#include <sculptor/transform/ClassicEntityTexts.h>
#include <sculptor/transform/TransformSupport.h>

#include <kitbase/utils/ColorPrompt.h>
#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/ColorNames.h>
#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <win32/Format.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbPolyFaceMesh.h>

#include <cstdlib>
#include <cwctype>
#include <string>

RX_DEFINE_COMMAND_DESC(CKvPFaceCmd)

namespace {

constexpr int kPFaceKeywordBit = 128;  // any text comes back as RTKWORD
constexpr int kPFaceMostVertices = 32767;

OdString pfText(const classictext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  return OdString(loaded.load());
}

bool pfSameNoCase(const OdString& a, const OdString& b) {
  const std::wstring x = a.c_str(), y = b.c_str();
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::towupper(x[i]) != std::towupper(y[i])) return false;
  return true;
}

}  // namespace

int CKvPFaceCmd::execute() {
  OdDbPolyFaceMesh* mesh = new OdDbPolyFaceMesh;
  if (!inputVertices(mesh)) {
    delete mesh;
    return RTNORM;
  }
  collectLayers();
  OdDbObjectId added;
  OdDbEntity* entity = mesh;
  if (inputFaces(mesh) == RTNONE) added = jwutads::postToDb(entity);
  if (added.isNull()) delete entity;
  return RTNORM;
}

bool CKvPFaceCmd::inputVertices(OdDbPolyFaceMesh* mesh) {
  OdString prompt = pfText(classictext::kPFaceFirstVertex);
  for (;;) {
    kvedInitGet(0, nullptr);
    double point[3] = {0, 0, 0};
    const int status = kvedGetPoint(nullptr, prompt.c_str(), point);
    if (status == RTNORM) {
      // Face records number their vertices with 16 bits: a vertex beyond
      // that could never be named by a face, and the mesh's count of them
      // would no longer fit in the drawing file.
      if (m_vertexCount > kPFaceMostVertices) continue;
      double world[3];
      kvdbUcs2Wcs(point, world, false);
      // A point of a UCS far out can lie past the range of a drawing's numbers.
      if (!transform::isFinitePoint(OdGePoint3d(world[0], world[1], world[2]))) {
        kvutPrintf(L"%s", pfText(classictext::kPolyInvalidPoint).c_str());
        continue;
      }
      auto* vertex = new OdDbPolyFaceMeshVertex(OdGePoint3d(world[0], world[1], world[2]));
      OdDbObjectId id;
      if (mesh->appendVertex(id, vertex) != eOk) {
        delete vertex;
        continue;
      }
      ++m_vertexCount;
      prompt = pfText(classictext::kPFaceVertexHead);
      prompt += OdString().format(L"%d", m_vertexCount);
      prompt += pfText(classictext::kPFaceVertexTail);
      continue;
    }
    if (status == RTNONE) {
      --m_vertexCount;
      return m_vertexCount > 0;
    }
    return false;
  }
}

void CKvPFaceCmd::collectLayers() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* db = document ? document->database() : nullptr;
  if (!db) return;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  if (table.isNull()) return;
  const OdDbObjectId current = db->getCLAYER();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
    if (record.isNull()) continue;
    const OdString name = record->getName();
    m_layerNames.append(name);
    m_layerIds.append(id);
    if (id == current) m_currentLayerName = name;
  }
}

int CKvPFaceCmd::inputFaces(OdDbPolyFaceMesh* mesh) {
  int face = 1, position = 1;
  std::vector<int> numbers;
  for (;;) {
    wchar_t prompt[ResText::kCapacity + 32];
    if (position == 1) {
      ResText format(classictext::kPFaceFirstOfFace.id, classictext::kPFaceFirstOfFace.builtIn);
      swprintf_s(prompt, sizeof prompt / sizeof prompt[0], format.load(), face);
    } else {
      ResText format(classictext::kPFaceNextOfFace.id, classictext::kPFaceNextOfFace.builtIn);
      swprintf_s(prompt, sizeof prompt / sizeof prompt[0], format.load(), face, position);
    }
    ResText keywords(classictext::kPFaceKeywords.id, classictext::kPFaceKeywords.builtIn);
    kvedInitGet(kPFaceKeywordBit, keywords.loadKeyword());
    int number = 0;
    const int status = kvedGetInt(prompt, &number);
    if (status == RTNORM) {
      if (number > m_vertexCount || number < -m_vertexCount) {
        ResText range(classictext::kPFaceRange.id, classictext::kPFaceRange.builtIn);
        kvutPrintf(range.load(), -m_vertexCount, m_vertexCount);
        kvedTerminalLsp(0);
      } else if (number == 0) {
        ResText invalid(classictext::kPFaceInvalidVertex.id, classictext::kPFaceInvalidVertex.builtIn);
        kvedPromptF(L"%s", invalid.load());
        kvedTerminalLsp(0);
      } else {
        numbers.push_back(number);
        ++position;
      }
      continue;
    }
    if (status == RTNONE) {
      if (position == 1) return RTNONE;
      ++face;
      makeFaces(mesh, numbers);
      numbers.clear();
      position = 1;
      continue;
    }
    if (status == RTKWORD) {
      wchar_t text[257] = {0};
      kvedGetInput(text, sizeof text / sizeof text[0]);
      const OdString answer(text);
      bool known = true, done = true;
      if (pfSameNoCase(answer, L"Layer"))
        done = layerOption();
      else if (pfSameNoCase(answer, L"Color") || pfSameNoCase(answer, L"Colour"))
        done = colourOption();
      else
        known = false;
      if (!done) return RTKWORD;
      if (!known) {
        ResText range(classictext::kPFaceRange.id, classictext::kPFaceRange.builtIn);
        kvedPromptF(range.load(), -m_vertexCount, m_vertexCount);
        kvedTerminalLsp(0);
      }
      continue;
    }
    return status;
  }
}

void CKvPFaceCmd::makeFaces(OdDbPolyFaceMesh* mesh, const std::vector<int>& numbers) {
  const size_t n = numbers.size();
  if (n == 0) return;
  auto hidden = [](int k) { return k < 0 ? k : -k; };
  if (n <= 4) {
    int record[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) record[i] = numbers[i];
    makeFaceRecord(mesh, record);
    return;
  }
  // A fan about the first vertex; its inner edges are hidden.
  const int first[4] = {numbers[0], numbers[1], numbers[2], hidden(numbers[3])};
  makeFaceRecord(mesh, first);
  for (size_t i = 4; i < n; ++i) {
    const int last = i == n - 1 ? numbers[i] : hidden(numbers[i]);
    const int triangle[4] = {hidden(numbers[0]), numbers[i - 1], last, 0};
    makeFaceRecord(mesh, triangle);
  }
}

void CKvPFaceCmd::makeFaceRecord(OdDbPolyFaceMesh* mesh, const int (&numbers)[4]) {
  auto* record = new OdDbFaceRecord;
  for (OdUInt16 corner = 0; corner < 4; ++corner) {
    // The record keeps the number and the visibility of the edge from it apart.
    record->setVertexAt(corner, static_cast<OdInt16>(std::abs(numbers[corner])));
    if (numbers[corner] < 0) record->makeEdgeInvisibleAt(corner);
  }
  // A record without a layer of its own takes all the mesh's properties
  // when the mesh enters the drawing; one with chosen properties starts
  // from the drawing's defaults, as the mesh does, so that they stay.
  if (m_layerSet || m_colourSet) record->setDatabaseDefaults(kitbase::currentDocumentDatabase());
  if (m_layerSet) record->setLayer(m_faceLayerId, true);
  if (m_colourSet) record->setColor(m_faceColour, true);
  OdDbObjectId id;
  if (mesh->appendFaceRecord(id, record) != eOk) delete record;
}

bool CKvPFaceCmd::layerOption() {
  for (;;) {
    ResText format(classictext::kPFaceLayerName.id, classictext::kPFaceLayerName.builtIn);
    wchar_t prompt[ResText::kCapacity + 300];
    swprintf_s(prompt, sizeof prompt / sizeof prompt[0], format.load(),
               (m_layerSet ? m_faceLayerName : m_currentLayerName).c_str());
    kvedInitGet(0, nullptr);
    wchar_t reply[257] = {0};
    if (kvedGetString(1, prompt, reply, sizeof reply / sizeof reply[0]) != RTNORM) return false;
    const OdString name(reply);
    if (name.isEmpty()) return true;
    if (std::wstring(reply).find_first_of(L"?;:,\\|=*`<>/") != std::wstring::npos) {
      ResText invalid(classictext::kPFaceInvalidLayer.id, classictext::kPFaceInvalidLayer.builtIn);
      kvedPromptF(L"%s", invalid.load());
      kvedTerminalLsp(0);
      continue;
    }
    for (unsigned i = 0; i < m_layerNames.size(); ++i) {
      if (!pfSameNoCase(m_layerNames[i], name)) continue;
      m_faceLayerName = name;
      m_faceLayerId = m_layerIds[i];
      m_layerSet = true;
      return true;
    }
    ResText format2(classictext::kPFaceLayerNotFound.id, classictext::kPFaceLayerNotFound.builtIn);
    wchar_t message[ResText::kCapacity + 300];
    swprintf_s(message, sizeof message / sizeof message[0], format2.load(), reply);
    kvutPrintf(L"%s", message);
    kvedTerminalLsp(0);
  }
}

bool CKvPFaceCmd::colourOption() {
  if (!m_colourSet) {
    CString text;
    jwutads::getVar(L"CECOLOR", text, true);
    m_colourText = OdString(static_cast<const wchar_t*>(text));
    const std::wstring value = m_colourText.c_str();
    const size_t colon = value.find(L':');
    const size_t dollar = value.find(L'$');
    if (colon != std::wstring::npos && colon > 0)
      kvcmGetColorFromRGBName(m_faceColour, value.substr(colon + 1).c_str());
    else if (dollar != std::wstring::npos && dollar > 0)
      kvcmGetColorFromColorBookName(m_faceColour, value.substr(0, dollar).c_str(), value.substr(dollar + 1).c_str());
    else if (kvcmGetColorFromACIName(m_faceColour, value.c_str()) != 0)
      kvcmGetColorFromRGBName(m_faceColour, value.c_str());  // the drawing keeps a true colour as "r,g,b"
  }
  if (!kvedSetColorPrompt(nullptr, m_faceColour, true)) return false;
  m_colourSet = true;
  return true;
}
