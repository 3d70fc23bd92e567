/*
 * Renders a loaded scene with fixed-function OpenGL in whatever context is current.
 * ComputeSceneBounds and SetViewport come first, because RenderFrame's camera takes its depth
 * range from the bounds. RenderFrame then sets state, default light, camera, fog and scene lights
 * in that order and ends in DrawEntities, which picks a record for each mesh part, computes
 * missing normals and sends the polygons and triangles. Normals computed on the way are stored in
 * the scene's parts, and textures stay in a map until the engines are destroyed.
 */
#include "preview/RenderEngines.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Calculations run in doubles; the scene's own vectors are floats, converted by vecOf and
// sceneVecOf.
struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
// A zero vector comes back unchanged instead of being divided by zero, so a degenerate triangle
// gets a zero normal.
Vec normalised(Vec a) {
  const double n = length(a);
  return n > 0 ? a * (1.0 / n) : a;
}
Vec vecOf(const SceneVec3& v) { return {v.x, v.y, v.z}; }
SceneVec3 sceneVecOf(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

SceneMatrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
// Matrices are stored column by column, as glLoadMatrixf reads them: element (row, column) is at
// column * 4 + row. The product applies b to a point first, then a.
SceneMatrix multiply(const SceneMatrix& a, const SceneMatrix& b) {
  SceneMatrix out{};
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      out[column * 4 + row] = sum;
    }
  return out;
}
// Takes w as 1 and drops the resulting w, which is right for view matrices but not for a
// perspective one. The translation sits in elements 12 to 14.
Vec transformPoint(const SceneMatrix& m, Vec p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// A colour 0x00BBGGRR as GL's four floats, scaled.
void sendMaterialColour(GLenum which, uint32_t colour, float factor, float alpha) {
  // Colour 0x000080FF with factor 0.8 gives red 0.8, green about 0.4 and blue 0.
  const GLfloat value[4] = {(colour & 0xFF) / 255.0f * factor, ((colour >> 8) & 0xFF) / 255.0f * factor,
                            ((colour >> 16) & 0xFF) / 255.0f * factor, alpha};
  glMaterialfv(GL_FRONT_AND_BACK, which, value);
}

void setLight(GLenum light, GLenum name, GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
  const GLfloat value[4] = {a, b, c, d};
  glLightfv(light, name, value);
}

void setMaterial(GLenum name, GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
  const GLfloat value[4] = {a, b, c, d};
  glMaterialfv(GL_FRONT_AND_BACK, name, value);
}

// The first and third parts of the frame's set-up, the wrap only the first time.
void frameState(bool wrap) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  if (wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  glEnable(GL_NORMALIZE);
}

// Picture sizes beyond any viewport GL draws.
int viewportSize(double size) { return static_cast<int>(std::clamp(std::trunc(size), 0.0, 32768.0)); }

// Vertices the normals are computed from must exist.
bool verticesInRange(const MeshPart& part) {
  const auto fits = [&](int32_t index) { return index >= 0 && static_cast<size_t>(index) < part.vertices.size(); };
  for (const SceneTriangle& triangle : part.triangles)
    for (int32_t index : triangle.vertex)
      if (!fits(index)) return false;
  // The number of indices taken by the polygons so far. It never exceeds the array's size, so the
  // subtraction below cannot wrap: with 8 indices and counts 4 and 5, the second polygon finds 4
  // left and the part is refused.
  size_t used = 0;
  for (int32_t count : part.polygonVertexCounts) {
    if (count < 0 || static_cast<size_t>(count) > part.polygonIndices.size() - used) return false;
    for (int32_t k = 0; k < count; ++k)
      if (!fits(part.polygonIndices[used + static_cast<size_t>(k)])) return false;
    used += static_cast<size_t>(count);
  }
  return part.polygonFaceNormals.size() >= part.polygonVertexCounts.size();
}

}  // namespace

// The context that made the textures must be current here. GetTexture stores each texture it loads
// under one key, so none is deleted twice.
CKvRenderEngines::~CKvRenderEngines() {
  for (const auto& [name, texture] : textures) glDeleteTextures(1, &texture);
}

// The sphere around the box between the two extents corners: (0, 0, 0) and (2, 4, 4) give centre
// (1, 2, 2) and radius 3. SetupCamera reads both values.
void CKvRenderEngines::ComputeSceneBounds() {
  const Vec a = vecOf(scene->view.extentsA), b = vecOf(scene->view.extentsB);
  sceneCentre = sceneVecOf((a + b) * 0.5);
  sceneRadius = static_cast<float>(length(a - b) / 2);
}

void CKvRenderEngines::SetViewport(int width, int height) {
  const double viewWidth = scene->view.viewWidth, viewHeight = scene->view.viewHeight;
  // A view of no size has no aspect to keep: the picture itself.
  if (!(viewWidth > 0) || !(viewHeight > 0)) {
    glViewport(0, 0, width, height);
    return;
  }
  // The height the view needs at the picture's full width. The viewport keeps the view's
  // proportions and covers the whole picture, and what sticks out is cut off: a 4 x 3 view in 100
  // x 50 has f = 75 and gets 100 x 75, while in 100 x 100 it gets 133 x 100.
  const double f = viewHeight * width / viewWidth;
  if (f > height)
    glViewport(0, 0, width, viewportSize(f));
  else
    glViewport(0, 0, viewportSize(viewWidth * height / viewHeight), height);
}

void CKvRenderEngines::RenderFrame() {
  frameState(true);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // 0xFFFFFFFF stands for no background colour and gives black.
  if (backgroundColor != 0xFFFFFFFF)
    glClearColor((backgroundColor & 0xFF) / 255.0f, ((backgroundColor >> 8) & 0xFF) / 255.0f,
                 ((backgroundColor >> 16) & 0xFF) / 255.0f, 1.0f);
  else
    glClearColor(0, 0, 0, 1);
  // Clears a second time, now with the colour just set; the first clear still used the previous
  // one.
  frameState(false);
  GLint lights = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &lights);
  for (GLint i = 0; i < lights; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
  // GL transforms a light's position by the modelview matrix of the moment. The default light is
  // set while that matrix is the identity, so it stays fixed to the viewer; the scene lights come
  // after SetupCamera and so stand in scene coordinates.
  SetupDefaultLighting();
  SetupCamera();

  const SceneView& view = scene->view;
  if (view.fogFlags & 1) {
    glEnable(GL_FOG);
    const GLfloat colour[4] = {(view.fogColor & 0xFF) / 255.0f, ((view.fogColor >> 8) & 0xFF) / 255.0f,
                               ((view.fogColor >> 16) & 0xFF) / 255.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
    // A hundredth of the fog span, used as a divisor below. When it is close to zero or negative,
    // the mode and the distances are left as they are.
    const float k = (view.fogFar - view.fogNear) / 100.0f;
    if (k >= 0.000001f) {
      glFogi(GL_FOG_MODE, GL_LINEAR);
      glFogf(GL_FOG_START, (0 - view.fogNear) / k * (view.fogBack - view.fogFront));
      glFogf(GL_FOG_END, (1 - view.fogNear) / k * (view.fogBack - view.fogFront));
    }
  } else {
    glDisable(GL_FOG);
  }

  // Counts only the lights in use. The first one takes over GL_LIGHT0 from the default light,
  // whose ambient part stays because ApplySceneLight sets none; without scene lights the default
  // light remains. Lights beyond GL's limit are dropped.
  int number = 0;
  for (const auto& entity : scene->entities) {
    const auto* light = dynamic_cast<const Light*>(entity.get());
    if (entity->type != Entity::kLightType || !light || !(light->intensity > 0.000001f)) continue;
    if (number < lights) ApplySceneLight(number++, *light);
  }
  DrawEntities();
}

void CKvRenderEngines::SetupCamera() {
  const SceneView& view = scene->view;
  const SceneVec3 eye = sceneVecOf(vecOf(view.target) + vecOf(view.eyeOffset));
  viewMatrix = lookAtMatrix(eye, view.target, view.up);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(viewMatrix.data());
  // Distance from the eye to the scene's centre, so viewMatrix must be ready by now. The depth
  // range reaches this far plus the radius to both sides of the eye: distance 10 and radius 3 give
  // -13 to 13, which holds the whole sphere wherever it lies.
  const float d = static_cast<float>(length(transformPoint(viewMatrix, vecOf(sceneCentre))));
  SceneMatrix pan = identity();
  // panX and panY are fractions of the visible size: 0.25 with a view 4 wide and zoom 1 shifts by
  // 1, less the view's offset. The pan is the right-hand factor of the product, so it acts in view
  // units before the projection scales them.
  pan[12] = panX * view.viewWidth * zoom - view.viewOffsetX;
  pan[13] = panY * view.viewHeight * zoom - view.viewOffsetY;
  projectionMatrix =
      multiply(orthoMatrix(zoom * view.viewWidth, zoom * view.viewHeight, -(d + sceneRadius), d + sceneRadius), pan);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projectionMatrix.data());
  glMatrixMode(GL_MODELVIEW);
}

void CKvRenderEngines::DrawEntities() {
  // Remembers the colours last sent to GL, so one cache has to serve the whole pass.
  MaterialColorCache cache;
  ApplyMaterialColors(0, cache, nullptr, 1.0f);
  const SceneView& view = scene->view;
  for (auto& entity : scene->entities) {
    if (entity->type == Entity::kLightType) continue;
    for (MeshPart& part : entity->parts) {
      // This test must come before the normals are computed, since both functions index vertices
      // without checks of their own.
      if (part.hidden != 0 || !verticesInRange(part)) continue;
      // Its own record by id, else "Global", else none.
      const MaterialRecord* record = nullptr;
      if (scene->materialSwitch()) {
        const MaterialRecord* global = nullptr;
        for (const auto& candidate : scene->materials) {
          // An id match ends the search at once. The first "Global" met on the way is only
          // remembered, so a later record with the right id still wins.
          if (candidate->oldId == part.materialId) {
            record = candidate.get();
            break;
          }
          if (!global && candidate->name.CompareNoCase(L"Global") == 0) global = candidate.get();
        }
        if (!record) record = global;
      }
      if (record) {
        const float s = record->selfIllumination;
        setMaterial(GL_EMISSION, s, s, s, 1);
        if (record->channelFlags & 1) {
          const GLuint texture =
              record->diffuseMap.source != 0 ? GetTexture(record->diffuseMap.fileName) : 0;
          if (texture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_TEXTURE_2D);
            SceneMatrix matrix = identity();
            // Scales texture coordinates by the view's size: a width of 4 gives 0.25. A size of
            // zero would divide by zero, so it leaves the scale at 1.
            if (view.viewWidth > 0) matrix[0] /= view.viewWidth;
            if (view.viewHeight > 0) {
              matrix[5] /= view.viewHeight;
              matrix[10] /= view.viewHeight;
            }
            glMatrixMode(GL_TEXTURE);
            glLoadMatrixf(matrix.data());
            glMatrixMode(GL_MODELVIEW);
          } else {
            glDisable(GL_TEXTURE_2D);
          }
        }
      } else {
        setMaterial(GL_EMISSION, 0, 0, 0, 1);
      }
      // Face normals come first, because vertex normals are built from them and from the
      // faceNormal index set with them. The indices these two calls fill in are part of what
      // IndicesInRange then checks, so that test has to follow them.
      if (part.faceNormals.empty()) ComputeFaceNormals(part);
      if (part.vertexNormals.empty()) ComputeVertexNormals(part, 45);
      // Only a part whose every index lies inside its array is drawn.
      if (!part.IndicesInRange()) continue;

      glEnable(GL_LIGHTING);
      size_t used = 0;
      for (size_t j = 0; j < part.polygonVertexCounts.size(); ++j) {
        const auto count = static_cast<size_t>(part.polygonVertexCounts[j]);
        glBegin(GL_POLYGON);
        uint32_t colour = part.color;
        // A polygon's own colour wins over the part's, with -1 meaning 0; polygons past the end of
        // the colour list use the part's colour.
        if (j < part.polygonColors.size()) colour = part.polygonColors[j] == -1 ? 0 : part.polygonColors[j];
        // glMaterial is one of the few calls GL allows between glBegin and glEnd.
        ApplyMaterialColors(colour, cache, record, 1.0f);
        // One normal for all corners makes polygons flat-shaded, while the triangles below take a
        // normal per corner.
        const SceneVec3& normal = part.faceNormals[static_cast<size_t>(part.polygonFaceNormals[j])];
        for (size_t k = 0; k < count; ++k) {
          const SceneVec3& vertex = part.vertices[static_cast<size_t>(part.polygonIndices[used + k])];
          glNormal3f(normal.x, normal.y, normal.z);
          glVertex3f(vertex.x, vertex.y, vertex.z);
        }
        glEnd();
        used += count;
      }
      for (const SceneTriangle& triangle : part.triangles) {
        ApplyMaterialColors(triangle.color, cache, record, 1.0f);
        const Vec a = vecOf(part.vertices[static_cast<size_t>(triangle.vertex[0])]);
        const Vec b = vecOf(part.vertices[static_cast<size_t>(triangle.vertex[1])]);
        const Vec c = vecOf(part.vertices[static_cast<size_t>(triangle.vertex[2])]);
        const Vec e1 = b - a, e2 = c - a;
        const double edge = length(e1);
        // Twice the cross product's length over the first edge is twice the triangle's height on
        // that edge. With edges of 2 and 3 at a right angle, the cross product has length 6, q
        // becomes 12 / 2 = 6, s is 0.5 and t is 1/6. Lengths near zero give 1 instead of a huge
        // quotient.
        double q = 2 * length(cross(e1, e2));
        if (edge > 1e-10) q /= edge;
        const double s = edge > 1e-10 ? 1 / edge : 1;
        const double t = q > 1e-10 ? 1 / q : 1;
        const double coordinates[3][2] = {{0, 0}, {s, 0}, {0, t}};
        glBegin(GL_TRIANGLES);
        for (int corner = 0; corner < 3; ++corner) {
          const SceneVec3& normal = part.vertexNormals[static_cast<size_t>(triangle.normal[corner])];
          const SceneVec3& vertex = part.vertices[static_cast<size_t>(triangle.vertex[corner])];
          glTexCoord2d(coordinates[corner][0], coordinates[corner][1]);
          glNormal3f(normal.x, normal.y, normal.z);
          glVertex3f(vertex.x, vertex.y, vertex.z);
        }
        glEnd();
      }
      glDisable(GL_LIGHTING);
    }
  }
  glFlush();
}

unsigned int CKvRenderEngines::GetTexture(const CStringW& name) {
  if (name.IsEmpty()) return 0;
  // The key is in upper case, so Wood.jpg and WOOD.JPG share one texture; the files are opened by
  // the name as given.
  CStringW key = name;
  key.MakeUpper();
  const std::wstring keyText(key.GetString());
  const auto found = textures.find(keyText);
  if (found != textures.end()) return found->second;
  unsigned int texture = LoadTextureFile(name.GetString());
  // The name is appended as it stands, even a full path.
  if (texture == 0) texture = LoadTextureFile((hostFolder() + L"\\Textures\\" + name).GetString());
  // Failures are not stored, so a missing file is looked for again at each request.
  if (texture != 0) textures.emplace(keyText, texture);
  return texture;
}

void SetupDefaultLighting() {
  glEnable(GL_LIGHTING);
  glEnable(GL_NORMALIZE);
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  // Adds the highlight after texturing, so a dark texture does not swallow it.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glEnable(GL_LIGHT0);
  // The last 0 makes this a direction, not a place: parallel light from the upper left in front.
  setLight(GL_LIGHT0, GL_POSITION, -1, 1, 1, 0);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
  setLight(GL_LIGHT0, GL_AMBIENT, 0.2f, 0.2f, 0.2f, 1);
  setLight(GL_LIGHT0, GL_DIFFUSE, 0.8f, 0.8f, 0.8f, 1);
  setLight(GL_LIGHT0, GL_SPECULAR, 0.8f, 0.8f, 0.8f, 1);
  setMaterial(GL_DIFFUSE, 0.8f, 0.8f, 0.8f, 1);
  glColor3f(0.8f, 0.8f, 0.8f);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glShadeModel(GL_SMOOTH);
  setMaterial(GL_AMBIENT, 0.25f, 0.25f, 0.25f, 1);
  // Replaces the diffuse value set above; ApplyMaterialColors later sends the colours of each face
  // over these.
  setMaterial(GL_DIFFUSE, 0.4f, 0.4f, 0.4f, 1);
  setMaterial(GL_SPECULAR, 0.9f, 0.9f, 0.9f, 1);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 60);
  setMaterial(GL_EMISSION, 0, 0, 0, 1);
  // Faces are not culled, so back sides are seen as well and are lit with the reversed normal.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
}

void ApplySceneLight(int lightNumber, const Light& light) {
  const GLenum number = GL_LIGHT0 + static_cast<GLenum>(lightNumber);
  const Vec position = vecOf(light.position), target = vecOf(light.lightTarget);
  // GL divides the light by constant + linear * d + quadratic * d * d. Kind 1 with values 1 and
  // 0.5 gives 1 / (1 + 1), half the light, at distance 2. An unknown kind leaves GL's present
  // values.
  const auto attenuate = [&] {
    GLfloat constant = 0, linear = 0, quadratic = 0;
    switch (light.attenuationKind) {
      case 0: constant = 1; break;
      case 1: constant = light.attenuation1; linear = light.attenuation2; break;
      case 2: constant = light.attenuation1; quadratic = light.attenuation2; break;
      default: return;
    }
    glLightf(number, GL_CONSTANT_ATTENUATION, constant);
    glLightf(number, GL_LINEAR_ATTENUATION, linear);
    glLightf(number, GL_QUADRATIC_ATTENUATION, quadratic);
  };
  switch (light.lightType) {
    case 1: {
      const Vec from = target - position;
      // With 0 as the last value the light is directional. GL applies no distance attenuation to
      // such a light, so attenuate is not called.
      setLight(number, GL_POSITION, static_cast<GLfloat>(from.x), static_cast<GLfloat>(from.y),
               static_cast<GLfloat>(from.z), 0);
      break;
    }
    case 2:
      setLight(number, GL_POSITION, light.position.x, light.position.y, light.position.z, 1);
      glLightf(number, GL_SPOT_CUTOFF, 180);
      attenuate();
      break;
    case 3: {
      setLight(number, GL_POSITION, light.position.x, light.position.y, light.position.z, 1);
      const Vec direction = normalised(target - position);
      const GLfloat spot[3] = {static_cast<GLfloat>(direction.x), static_cast<GLfloat>(direction.y),
                               static_cast<GLfloat>(direction.z)};
      glLightfv(number, GL_SPOT_DIRECTION, spot);
      // The cutoff is measured from the axis, so the cone is 90 degrees wide; exponent 0 keeps the
      // light even across it.
      glLightf(number, GL_SPOT_CUTOFF, 45);
      glLightf(number, GL_SPOT_EXPONENT, 0);
      attenuate();
      break;
    }
    default: break;
  }
  // Intensity scales the colour and is not clamped here, so values above 1 reach GL.
  const float k = light.intensity;
  const GLfloat colour[4] = {(light.color & 0xFF) / 255.0f * k, ((light.color >> 8) & 0xFF) / 255.0f * k,
                             ((light.color >> 16) & 0xFF) / 255.0f * k, 1};
  glLightfv(number, GL_DIFFUSE, colour);
  glLightfv(number, GL_SPECULAR, colour);
  glEnable(number);
}

void ApplyMaterialColors(uint32_t faceColor, MaterialColorCache& cache, const MaterialRecord* record, float alpha) {
  const bool ambientOverride = record && record->ambientMethod != 0;
  // The fallback for diffuse and specular: a channel uses its own colour if its method is set,
  // else the overriding ambient colour, else the face's. A red face whose record has a blue
  // ambient override and an inherited diffuse gets a blue diffuse.
  const uint32_t base = ambientOverride ? record->ambientColor : faceColor;
  const float ambientFactor = ambientOverride ? 0.3f : 0.8f;
  if (faceColor != cache.ambient) {
    sendMaterialColour(GL_AMBIENT, faceColor, ambientFactor, alpha);
    cache.ambient = faceColor;
  }
  const uint32_t diffuse = record && record->diffuseMethod != 0 ? record->diffuseColor : base;
  // Sent only when the colour differs from the last one. Alpha is not compared, so a change of
  // alpha alone would not reach GL; DrawEntities passes 1.0 throughout.
  if (diffuse != cache.diffuse) {
    sendMaterialColour(GL_DIFFUSE, diffuse, 0.8f, alpha);
    cache.diffuse = diffuse;
  }
  const uint32_t specular = record && record->specularMethod != 0 ? record->specularColor : base;
  if (specular != cache.specular) {
    sendMaterialColour(GL_SPECULAR, specular, 0.8f, alpha);
    cache.specular = specular;
  }
}

// The rows are the camera's side, up and back axes, and the last column moves the eye to the
// origin. Eye (0, 0, 5) looking at the origin with up (0, 1, 0) gives axes equal to x, y and z and
// -5 in element 14, so the target lies 5 in front. Up must be at a right angle to the line of
// sight for the side and up axes to have length 1.
SceneMatrix lookAtMatrix(const SceneVec3& eye, const SceneVec3& centre, const SceneVec3& up) {
  const Vec e = vecOf(eye);
  const Vec back = normalised(e - vecOf(centre));
  const Vec side = cross(normalised(vecOf(up)), back);
  const Vec upward = cross(back, side);
  SceneMatrix m = identity();
  const Vec rows[3] = {side, upward, back};
  for (int row = 0; row < 3; ++row) {
    m[0 * 4 + row] = static_cast<float>(rows[row].x);
    m[1 * 4 + row] = static_cast<float>(rows[row].y);
    m[2 * 4 + row] = static_cast<float>(rows[row].z);
    m[3 * 4 + row] = static_cast<float>(-dot(rows[row], e));
  }
  return m;
}

// A box centred on the line of sight: with width 4, x = 2 maps to 1. The planes are distances in
// front of the eye and may be negative; -13 and 13 put z = 13 at -1 and z = -13 at 1. Width and
// height must not be zero, nor the planes equal.
SceneMatrix orthoMatrix(float width, float height, float nearPlane, float farPlane) {
  SceneMatrix m = identity();
  m[0] = 2 / width;
  m[5] = 2 / height;
  m[10] = 2 / (nearPlane - farPlane);
  m[14] = (nearPlane + farPlane) / (nearPlane - farPlane);
  return m;
}

void ComputeFaceNormals(MeshPart& part) {
  const size_t triangles = part.triangles.size(), polygons = part.polygonVertexCounts.size();
  // Triangles come first, polygons after them: with 2 triangles and 3 polygons, the first
  // polygon's normal is number 2. Everything starts at zero, which is what a polygon of fewer than
  // three corners keeps.
  part.faceNormals.assign(triangles + polygons, SceneVec3{});
  for (size_t i = 0; i < triangles; ++i) {
    SceneTriangle& t = part.triangles[i];
    const Vec a = vecOf(part.vertices[static_cast<size_t>(t.vertex[0])]);
    const Vec b = vecOf(part.vertices[static_cast<size_t>(t.vertex[1])]);
    const Vec c = vecOf(part.vertices[static_cast<size_t>(t.vertex[2])]);
    part.faceNormals[i] = sceneVecOf(normalised(cross(b - a, c - a)));
    t.faceNormal = static_cast<int32_t>(i);
  }
  part.polygonFaceNormals.resize(polygons, 0);
  size_t used = 0;
  for (size_t j = 0; j < polygons; ++j) {
    const auto count = static_cast<size_t>(part.polygonVertexCounts[j]);
    if (count >= 3) {
      const Vec first = vecOf(part.vertices[static_cast<size_t>(part.polygonIndices[used])]);
      const Vec second = vecOf(part.vertices[static_cast<size_t>(part.polygonIndices[used + 1])]);
      const Vec last = vecOf(part.vertices[static_cast<size_t>(part.polygonIndices[used + count - 1])]);
      // The first, second and last corners span the plane. For the square (0, 0), (1, 0), (1, 1),
      // (0, 1) this points along +z, so counter-clockwise corners face the viewer, as with the
      // triangles.
      part.faceNormals[triangles + j] = sceneVecOf(normalised(cross(first - last, second - last)));
    }
    part.polygonFaceNormals[j] = static_cast<int32_t>(triangles + j);
    used += count;
  }
}

void ComputeVertexNormals(MeshPart& part, double limitDegrees) {
  // Compared with dot products of unit normals: 45 degrees gives about 0.707, and a larger product
  // means a smaller angle.
  const double limit = std::cos(limitDegrees * std::acos(-1.0) / 180);
  const size_t count = part.triangles.size();
  part.vertexNormals.clear();
  part.vertexNormals.reserve(4 * count + 1);
  auto faceOf = [&](const SceneTriangle& t) {
    const auto at = static_cast<size_t>(t.faceNormal);
    // A negative index turns into a huge one in the cast, so it fails this test as well and yields
    // a zero normal.
    return at < part.faceNormals.size() ? vecOf(part.faceNormals[at]) : Vec{};
  };
  for (size_t i = 0; i < count; ++i) {
    SceneTriangle& t = part.triangles[i];
    // Normal i is the flat normal of triangle i, and all three corners start with it. Corners that
    // are not smoothed below keep it, which keeps sharp edges sharp.
    part.vertexNormals.push_back(sceneVecOf(faceOf(t)));
    for (int32_t& normal : t.normal) normal = static_cast<int32_t>(i);
  }
  std::map<int32_t, std::vector<size_t>> users;
  for (size_t i = 0; i < count; ++i)
    for (int32_t vertex : part.triangles[i].vertex) {
      auto& list = users[vertex];
      // Triangles are visited in order, so looking at the last entry is enough to list a triangle
      // once even if it names the vertex twice.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  for (const auto& [vertex, list] : users) {
    if (list.size() < 2) continue;
    // Each face is measured against the vertex's first triangle, not against its neighbours. Faces
    // turned by 0, 30 and 60 degrees about one axis smooth the first two to 15, while the third
    // stays flat.
    const Vec reference = faceOf(part.triangles[list.front()]);
    Vec sum;
    std::vector<size_t> taken;
    for (size_t i : list) {
      const Vec face = faceOf(part.triangles[i]);
      if (dot(face, reference) > limit) {
        sum = sum + face;
        taken.push_back(i);
      }
    }
    // Happens when the first triangle is degenerate: its zero normal gives a product of 0 with
    // each face, below the limit.
    if (taken.empty()) continue;
    const auto index = static_cast<int32_t>(part.vertexNormals.size());
    part.vertexNormals.push_back(sceneVecOf(length(sum) > 0 ? normalised(sum) : sum));
    // Only corners at this vertex switch to the shared normal; the triangle's other corners are
    // settled when their own vertices come up.
    for (size_t i : taken)
      for (int corner = 0; corner < 3; ++corner)
        if (part.triangles[i].vertex[corner] == vertex) part.triangles[i].normal[corner] = index;
  }
}
