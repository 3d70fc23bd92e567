/*
 * Asks for the corners of 3D faces and adds each face to the drawing as soon as it is complete.
 * execute collects points in m_facePoints, in world coordinates, and marks hidden edges in
 * m_edgeVisible; makeFace builds the entity from both. It then keeps the last two points and their
 * marks, so the loop goes on with the third corner of an adjoining face.
 */
#include <sculptor/transform/Face3dCommand.h>
#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ClassicEntityTexts.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/PostToDb.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/DbFace.h>

#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKv3dFaceCmd)

namespace {

struct FacePrompt {
  int controls;
  classictext::Text text;
};

// Indexed by the number of points held. Control 1 refuses an empty answer; the 0 of the third and
// fourth prompts lets Enter through.
const FacePrompt kFacePrompts[] = {
    {512, classictext::kFaceFirst},
    {1, classictext::kFaceSecond},
    {0, classictext::kFaceThird},
    {0, classictext::kFaceFourth},
};

// An inverted-colour vector between two world points, drawn in the UCS.
void faceVector(const OdGePoint3d& from, const OdGePoint3d& to) {
  const double a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  double ucsFrom[3], ucsTo[3];
  kvdbWcs2Ucs(a, ucsFrom, false);
  kvdbWcs2Ucs(b, ucsTo, false);
  kvedGrDraw(ucsFrom, ucsTo, -1, 0);
}

}  // namespace

int CKv3dFaceCmd::execute() {
  // Kept beside the world points because the rubber-band base passed to kvedGetPoint must be in
  // UCS coordinates.
  OdArray<OdGePoint3d> picked;  // UCS, in the order picked
  int status = RTNORM;
  for (;;) {
    const unsigned n = m_facePoints.size();
    const FacePrompt& step = kFacePrompts[n < 4 ? n : 3];
    ResText keywords(classictext::kFaceKeywords.id, classictext::kFaceKeywords.builtIn);
    // Holds for the next input only, so it is repeated on every pass, also after a keyword or a
    // refused point.
    kvedInitGet(step.controls, keywords.loadKeyword());
    ResText prompt(step.text.id, step.text.builtIn);
    double base[3] = {0, 0, 0};
    if (n > 0 && !picked.isEmpty()) {
      base[0] = picked.last().x;
      base[1] = picked.last().y;
      base[2] = picked.last().z;
    }
    double point[3] = {0, 0, 0};
    status = kvedGetPoint(n > 0 ? base : nullptr, prompt.load(), point);
    if (status == RTNORM) {
      double world[3];
      kvdbUcs2Wcs(point, world, false);
      // A point of a UCS far out can lie past the range of a drawing's numbers.
      if (!transform::isFinitePoint(OdGePoint3d(world[0], world[1], world[2]))) {
        ResText invalid(classictext::kPolyInvalidPoint.id, classictext::kPolyInvalidPoint.builtIn);
        kvutPrintf(L"%s", invalid.load());
        continue;
      }
      picked.append(OdGePoint3d(point[0], point[1], point[2]));
      m_facePoints.append(OdGePoint3d(world[0], world[1], world[2]));
      const unsigned count = m_facePoints.size();
      if (count >= 2) faceVector(m_facePoints[count - 2], m_facePoints[count - 1]);
      if (count == 4 && !makeFace()) {
        status = RTERROR;
        break;
      }
      continue;
    }
    if (status == RTKWORD) {
      wchar_t typed[132] = L"";
      kvedGetInput(typed);
      // A leading underscore marks the untranslated keyword and is dropped before comparing.
      const wchar_t* word = typed[0] == L'_' ? typed + 1 : typed;
      // Edge n starts at the point about to be picked, so the word comes before that point: typed
      // at the first prompt, it hides the edge from corner one to corner two.
      if (wcscasecmp(word, L"Invisible") == 0) m_edgeVisible[n] = 0;
      continue;
    }
    if (status == RTCAN) {
      // Drawing a vector a second time in inverted colour takes it off the screen.
      if (m_facesMade == 0 && (n == 2 || n == 3))
        for (unsigned i = 1; i < n; ++i) faceVector(m_facePoints[i - 1], m_facePoints[i]);
      break;
    }
    // Enter with three points held closes a triangle, and the loop goes on to the next face.
    if (n == 3) {
      if (!makeFace()) {
        status = RTERROR;
        break;
      }
      continue;
    }
    if (m_facesMade == 0 && n == 2) faceVector(m_facePoints[0], m_facePoints[1]);
    break;
  }
  kvedRedraw(nullptr, 1);
  return status;
}

// Needs at least three points. On failure the points and marks stay as they were.
bool CKv3dFaceCmd::makeFace() {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database) return false;
  OdGePoint3d corners[4];
  int visible[4] = {m_edgeVisible[0], m_edgeVisible[1], m_edgeVisible[2], m_edgeVisible[3]};
  // A triangle repeats its third point as the fourth corner: A, B, C becomes A, B, C, C.
  for (unsigned i = 0; i < 4; ++i) corners[i] = m_facePoints[i < m_facePoints.size() ? i : 2];
  // A triangle's closing edge follows its third edge.
  if (m_facePoints.size() == 3 && visible[2] == 0) visible[3] = 0;
  OdDbFace* face = new OdDbFace;
  for (OdUInt16 i = 0; i < 4; ++i) {
    face->setVertexAt(i, corners[i]);
    if (visible[i]) face->makeEdgeVisibleAt(i);
    else face->makeEdgeInvisibleAt(i);
  }
  face->setDatabaseDefaults(database);
  OdDbEntity* entity = face;
  const bool added = !jwutads::postToDb(entity).isNull();
  delete entity;  // left to the caller when the space could not be opened
  if (!added) return false;
  // The face's third and fourth points, and the marks on the edges they
  // start, begin the next face.
  if (m_facePoints.size() == 3) m_facePoints.append(m_facePoints[2]);
  // Removes the entries 0 to 1: A, B, C, D leaves C, D, and a triangle leaves C, C.
  m_facePoints.removeSubArray(0, 1);
  ++m_facesMade;
  // Marks of 1, 1, 0, 1 become 0, 1, 1, 1, so the shared edge stays hidden in the next face too.
  m_edgeVisible[0] = visible[2];
  m_edgeVisible[1] = visible[3];
  m_edgeVisible[2] = m_edgeVisible[3] = 1;
  return true;
}
