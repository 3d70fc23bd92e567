#include "preview/Render2DC.h"

#include "frame/MaterialResources.h"

#include <plot/JwImage.h>

#include <win32/Gdi.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec operator*(Vec a, Vec b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
Vec normalised(Vec a) {
  const double n = length(a);
  return n > 0 ? a * (1.0 / n) : a;
}
Vec vecOf(const SceneVec3& v) { return {v.x, v.y, v.z}; }
SceneVec3 sceneVecOf(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
// A colour 0x00BBGGRR as fractions, scaled.
Vec colourOf(uint32_t colour, double factor = 1.0) {
  return Vec{(colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0} * factor;
}

SceneMatrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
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
Vec transformPoint(const SceneMatrix& m, Vec p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
Vec transformDirection(const SceneMatrix& m, Vec d) {
  return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
          m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

struct LightState {
  bool enabled = false;
  Vec position{0, 0, 1};  // eye space
  bool directional = true;
  Vec ambient, diffuse, specular;
  Vec spotDirection{0, 0, -1};
  double cutoff = 180, exponent = 0;
  double constant = 1, linear = 0, quadratic = 0;
};

struct MaterialState {
  Vec ambient, diffuse, specular, emission;
  double shininess = 0;
};

// The last colours sent: a colour equal to the cached one is not sent again.
struct ColourCache {
  uint32_t ambient = 0xFFFFFF, diffuse = 0xFFFFFF, specular = 0xFFFFFF;
};

struct ShadedVertex {
  double x, y, z;  // window coordinates, depth 0 to 1
  Vec primary, secondary;  // the lit colour and the highlight added after texturing
  double fog = 1;          // the share of the lit colour against the fog's
  double s = 0, t = 0;     // texture coordinates
};

// A texture: 8-bit red, green, blue, alpha; row 0 at t = 0.
struct Texture {
  long width = 0, height = 0;
  std::vector<BYTE> rgba;
};

int textureLoads = 0;

bool isDdsName(const CStringW& path) {
  const int dot = path.ReverseFind(L'.');
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return dot > slash && path.Mid(dot).CompareNoCase(L".dds") == 0;
}

// The image file as a texture; a .dds file is refused unopened.
bool loadTextureFile(const CStringW& path, Texture& texture) {
  if (path.IsEmpty() || isDdsName(path)) return false;
  CJwImage image;
  if (!image.Load(path.GetString(), 0, false, 0, nullptr) || !image.IsValid()) return false;
  BYTE* rgba = nullptr;
  long size = 0;
  if (!image.Encode2RGBA(rgba, size)) return false;
  texture.width = image.GetWidth();
  texture.height = image.GetHeight();
  texture.rgba.assign(rgba, rgba + size);
  CJwImage::FreeMemory(rgba);
  ++textureLoads;
  return true;
}

class Renderer {
 public:
  Renderer(CZarnRenderData& scene, int width, int height) : m_scene(scene), m_width(width), m_height(height) {
    m_colour.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Vec{});
    m_depth.assign(m_colour.size(), 1.0);
  }

  void renderFrame() {
    const SceneView& view = m_scene.view;
    m_centre = (vecOf(view.extentsA) + vecOf(view.extentsB)) * 0.5;
    m_radius = length(vecOf(view.extentsA) - vecOf(view.extentsB)) / 2;
    setViewport();
    setupDefaultLighting();
    setupCamera();
    m_fog = (view.fogFlags & 1) != 0;
    if (m_fog) {
      m_fogColour = colourOf(view.fogColor);
      const double k = (view.fogFar - view.fogNear) / 100.0;
      m_fogLinear = k >= 0.000001;
      if (m_fogLinear) {
        m_fogStart = (0 - view.fogNear) / k * (view.fogBack - view.fogFront);
        m_fogEnd = (1 - view.fogNear) / k * (view.fogBack - view.fogFront);
      }
    }
    int number = 0;
    for (const auto& entity : m_scene.entities) {
      const auto* light = dynamic_cast<const Light*>(entity.get());
      if (entity->type != Entity::kLightType || !light || light->intensity <= 0.000001f) continue;
      if (number < static_cast<int>(std::size(m_lights))) applySceneLight(number++, *light);
    }
    drawEntities();
  }

  // The picture into 32-bit bottom-up rows (the frame's row 0 is its bottom).
  void copyTo(void* bits) const {
    auto* out = static_cast<unsigned char*>(bits);
    for (size_t i = 0; i < m_colour.size(); ++i) {
      const Vec& c = m_colour[i];
      out[i * 4 + 0] = toByte(c.z);
      out[i * 4 + 1] = toByte(c.y);
      out[i * 4 + 2] = toByte(c.x);
      out[i * 4 + 3] = 255;
    }
  }

 private:
  static unsigned char toByte(double value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
  }

  // Covers the picture and keeps the view's aspect, overhanging at the top
  // or the right.
  void setViewport() {
    const SceneView& view = m_scene.view;
    const double viewWidth = view.viewWidth, viewHeight = view.viewHeight;
    if (viewWidth <= 0 || viewHeight <= 0) {
      m_viewport = {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)};
      return;
    }
    const double f = viewHeight * m_width / viewWidth;
    if (f > m_height)
      m_viewport = {0, 0, static_cast<double>(m_width), std::trunc(f)};
    else
      m_viewport = {0, 0, std::trunc(viewWidth * m_height / viewHeight), static_cast<double>(m_height)};
  }

  void setupDefaultLighting() {
    m_modelAmbient = {0.2, 0.2, 0.2};
    LightState& light = m_lights[0];
    light.enabled = true;
    light.directional = true;
    light.position = normalised({-1, 1, 1});  // given with the identity model-view: eye space
    light.ambient = {0.2, 0.2, 0.2};
    light.diffuse = light.specular = {0.8, 0.8, 0.8};
    m_material.ambient = {0.25, 0.25, 0.25};
    m_material.diffuse = {0.4, 0.4, 0.4};
    m_material.specular = {0.9, 0.9, 0.9};
    m_material.shininess = 60;
    m_material.emission = {};
  }

  void setupCamera() {
    const SceneView& view = m_scene.view;
    const SceneVec3 eye = sceneVecOf(vecOf(view.target) + vecOf(view.eyeOffset));
    m_modelView = lookAtMatrix(eye, view.target, view.up);
    const double d = length(transformPoint(m_modelView, m_centre));
    SceneMatrix projection = orthoMatrix(m_zoom * view.viewWidth, m_zoom * view.viewHeight,
                                         static_cast<float>(-(d + m_radius)), static_cast<float>(d + m_radius));
    SceneMatrix pan = identity();
    pan[12] = static_cast<float>(m_panX * view.viewWidth * m_zoom - view.viewOffsetX);
    pan[13] = static_cast<float>(m_panY * view.viewHeight * m_zoom - view.viewOffsetY);
    m_projection = multiply(projection, pan);
  }

  void applySceneLight(int number, const Light& light) {
    LightState& state = m_lights[number];
    state = LightState{};
    const Vec position = vecOf(light.position);
    switch (light.lightType) {
      case 1:
        state.directional = true;
        state.position = transformDirection(m_modelView, vecOf(light.lightTarget) - position);
        break;
      case 2:
      case 3:
        state.directional = false;
        state.position = transformPoint(m_modelView, position);
        state.cutoff = 180;
        if (light.lightType == 3) {
          state.spotDirection = transformDirection(m_modelView, normalised(vecOf(light.lightTarget) - position));
          state.cutoff = 45;
        }
        if (light.attenuationKind == 0) {
          state.constant = 1;
          state.linear = state.quadratic = 0;
        } else if (light.attenuationKind == 1) {
          state.constant = light.attenuation1;
          state.linear = light.attenuation2;
          state.quadratic = 0;
        } else if (light.attenuationKind == 2) {
          state.constant = light.attenuation1;
          state.linear = 0;
          state.quadratic = light.attenuation2;
        }
        break;
      default:
        break;
    }
    state.diffuse = state.specular = colourOf(light.color, light.intensity);
    state.enabled = true;
  }

  void applyMaterialColors(uint32_t colour, ColourCache& cache, const MaterialRecord* record) {
    const bool ambientOverride = record && record->ambientMethod != 0;
    const uint32_t base = ambientOverride ? record->ambientColor : colour;
    const double ambientFactor = ambientOverride ? 0.3 : 0.8;
    if (colour != cache.ambient) {
      m_material.ambient = colourOf(colour, ambientFactor);
      cache.ambient = colour;
    }
    const uint32_t diffuse = record && record->diffuseMethod != 0 ? record->diffuseColor : base;
    if (diffuse != cache.diffuse) {
      m_material.diffuse = colourOf(diffuse, 0.8);
      cache.diffuse = diffuse;
    }
    const uint32_t specular = record && record->specularMethod != 0 ? record->specularColor : base;
    if (specular != cache.specular) {
      m_material.specular = colourOf(specular, 0.8);
      cache.specular = specular;
    }
  }

  // The record a part is drawn with: its own by id, else "Global", else none.
  const MaterialRecord* recordFor(const MeshPart& part) const {
    if (!m_scene.materialSwitch()) return nullptr;
    const MaterialRecord* global = nullptr;
    for (const auto& record : m_scene.materials) {
      if (record->oldId == part.materialId) return record.get();
      if (!global && record->name.CompareNoCase(L"Global") == 0) global = record.get();
    }
    return global;
  }

  static bool verticesInRange(const MeshPart& part) {
    const auto fits = [&](int32_t index) { return index >= 0 && static_cast<size_t>(index) < part.vertices.size(); };
    for (const SceneTriangle& triangle : part.triangles)
      for (int32_t index : triangle.vertex)
        if (!fits(index)) return false;
    size_t used = 0;
    for (int32_t count : part.polygonVertexCounts) {
      if (count < 0 || static_cast<size_t>(count) > part.polygonIndices.size() - used) return false;
      for (int32_t k = 0; k < count; ++k)
        if (!fits(part.polygonIndices[used + static_cast<size_t>(k)])) return false;
      used += static_cast<size_t>(count);
    }
    return part.polygonFaceNormals.size() >= part.polygonVertexCounts.size();
  }

  void drawEntities() {
    ColourCache cache;
    applyMaterialColors(0, cache, nullptr);
    for (auto& entity : m_scene.entities) {
      if (entity->type == Entity::kLightType) continue;
      for (MeshPart& part : entity->parts) {
        if (part.hidden != 0 || !verticesInRange(part)) continue;
        const MaterialRecord* record = recordFor(part);
        m_material.emission = record ? Vec{1, 1, 1} * record->selfIllumination : Vec{};
        // The diffuse channel on: its map textures the part, or nothing does.
        if (record && (record->channelFlags & 1))
          m_texture = record->diffuseMap.source != 0 ? getTexture(record->diffuseMap.fileName) : nullptr;
        if (part.faceNormals.empty()) ComputeFaceNormals(part);
        if (part.vertexNormals.empty()) ComputeVertexNormals(part, 45);
        // Only a part whose every index lies inside its array is drawn.
        if (!part.IndicesInRange()) continue;
        size_t used = 0;
        for (size_t j = 0; j < part.polygonVertexCounts.size(); ++j) {
          const auto count = static_cast<size_t>(part.polygonVertexCounts[j]);
          uint32_t colour = part.color;
          if (!part.polygonColors.empty())
            colour = j < part.polygonColors.size() && part.polygonColors[j] != -1
                         ? static_cast<uint32_t>(part.polygonColors[j])
                         : 0;
          applyMaterialColors(colour, cache, record);
          const Vec normal = vecOf(part.faceNormals[static_cast<size_t>(part.polygonFaceNormals[j])]);
          // A convex polygon as a fan of triangles about its first vertex.
          for (size_t k = 1; k + 1 < count; ++k) {
            const int32_t* at = part.polygonIndices.data() + used;
            drawTriangle({vecOf(part.vertices[static_cast<size_t>(at[0])]),
                          vecOf(part.vertices[static_cast<size_t>(at[k])]),
                          vecOf(part.vertices[static_cast<size_t>(at[k + 1])])},
                         {normal, normal, normal});
          }
          used += count;
        }
        for (const SceneTriangle& triangle : part.triangles) {
          applyMaterialColors(triangle.color, cache, record);
          std::array<Vec, 3> corners, normals;
          for (int i = 0; i < 3; ++i) {
            corners[i] = vecOf(part.vertices[static_cast<size_t>(triangle.vertex[i])]);
            normals[i] = vecOf(part.vertexNormals[static_cast<size_t>(triangle.normal[i])]);
          }
          drawTriangle(corners, normals);
        }
      }
    }
  }

  // The lit colour of a vertex at eye-space point p with normal n.
  void light(Vec p, Vec n, ShadedVertex& vertex) const {
    Vec primary = m_material.emission + m_material.ambient * m_modelAmbient;
    Vec secondary;
    for (const LightState& light : m_lights) {
      if (!light.enabled) continue;
      Vec toLight;
      double attenuation = 1;
      if (light.directional) {
        toLight = normalised(light.position);
      } else {
        const Vec d = light.position - p;
        const double distance = length(d);
        toLight = normalised(d);
        const double divisor = light.constant + light.linear * distance + light.quadratic * distance * distance;
        attenuation = divisor > 0 ? 1 / divisor : 1;
      }
      double spot = 1;
      if (!light.directional && light.cutoff != 180) {
        const double angle = dot(toLight * -1, normalised(light.spotDirection));
        const double pi = std::acos(-1.0);
        spot = angle < std::cos(light.cutoff * pi / 180) ? 0 : std::pow(std::max(angle, 0.0), light.exponent);
      }
      const double facing = std::max(dot(n, toLight), 0.0);
      const double k = attenuation * spot;
      primary = primary + (m_material.ambient * light.ambient + m_material.diffuse * light.diffuse * facing) * k;
      if (facing > 0) {
        const Vec half = normalised(toLight + normalised(p * -1));  // the viewer is local
        const double highlight = std::pow(std::max(dot(n, half), 0.0), m_material.shininess);
        secondary = secondary + m_material.specular * light.specular * (highlight * k);
      }
    }
    vertex.primary = clamped(primary);
    vertex.secondary = secondary;
    vertex.fog = 1;
    if (m_fog) {
      const double distance = std::abs(p.z);
      double f = m_fogLinear ? (m_fogEnd - distance) / (m_fogEnd - m_fogStart) : std::exp(-distance);
      if (!std::isfinite(f)) f = 1;
      vertex.fog = std::clamp(f, 0.0, 1.0);
    }
  }

  static Vec clamped(Vec c) {
    return Vec{std::clamp(c.x, 0.0, 1.0), std::clamp(c.y, 0.0, 1.0), std::clamp(c.z, 0.0, 1.0)};
  }

  // Reflection-map coordinates of the vertex, scaled by the view's size.
  void sphereMap(Vec p, Vec n, ShadedVertex& vertex) const {
    const Vec u = normalised(p);
    const Vec r = u - n * (2 * dot(n, u));
    const double m = 2 * std::sqrt(r.x * r.x + r.y * r.y + (r.z + 1) * (r.z + 1));
    vertex.s = m > 0 ? r.x / m + 0.5 : 0.5;
    vertex.t = m > 0 ? r.y / m + 0.5 : 0.5;
    const SceneView& view = m_scene.view;
    if (view.viewWidth > 0) vertex.s /= view.viewWidth;
    if (view.viewHeight > 0) vertex.t /= view.viewHeight;
  }

  ShadedVertex toWindow(Vec eyePoint) const {
    const Vec ndc = transformPoint(m_projection, eyePoint);
    ShadedVertex vertex{};
    vertex.x = m_viewport[0] + (ndc.x + 1) * m_viewport[2] / 2;
    vertex.y = m_viewport[1] + (ndc.y + 1) * m_viewport[3] / 2;
    vertex.z = (ndc.z + 1) / 2;
    return vertex;
  }

  void drawTriangle(const std::array<Vec, 3>& corners, const std::array<Vec, 3>& normals) {
    std::array<ShadedVertex, 3> v;
    std::array<Vec, 3> eyePoints;
    for (int i = 0; i < 3; ++i) {
      eyePoints[i] = transformPoint(m_modelView, corners[i]);
      v[i] = toWindow(eyePoints[i]);
    }
    const double area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
    if (area == 0 || !std::isfinite(area)) return;
    // Both sides are lit: a face turned away is lit on its back.
    const double side = area > 0 ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
      const Vec normal = normalised(transformDirection(m_modelView, normals[i]));
      light(eyePoints[i], normal * side, v[i]);
      if (m_texture) sphereMap(eyePoints[i], normal, v[i]);
    }
    const double minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    const double minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double w0 = ((v[1].x - px) * (v[2].y - py) - (v[2].x - px) * (v[1].y - py)) / area;
        const double w1 = ((v[2].x - px) * (v[0].y - py) - (v[0].x - px) * (v[2].y - py)) / area;
        const double w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const double z = w0 * v[0].z + w1 * v[1].z + w2 * v[2].z;
        if (z < 0 || z > 1) continue;
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
        if (z >= m_depth[at]) continue;
        m_depth[at] = z;
        Vec colour = v[0].primary * w0 + v[1].primary * w1 + v[2].primary * w2;
        if (m_texture)
          colour = colour * sample(*m_texture, w0 * v[0].s + w1 * v[1].s + w2 * v[2].s,
                                   w0 * v[0].t + w1 * v[1].t + w2 * v[2].t);
        colour = clamped(colour + v[0].secondary * w0 + v[1].secondary * w1 + v[2].secondary * w2);
        if (m_fog) {
          const double f = w0 * v[0].fog + w1 * v[1].fog + w2 * v[2].fog;
          colour = colour * f + m_fogColour * (1 - f);
        }
        m_colour[at] = colour;
      }
  }

  // The texture of a map file: found as stored, else in "Textures" beside
  // the program; made once per name (case aside) for the picture. Null
  // when neither loads.
  const Texture* getTexture(const CStringW& name) {
    if (name.IsEmpty()) return nullptr;
    CStringW key = name;
    key.MakeUpper();
    const std::wstring keyText(key.GetString());
    auto found = m_textures.find(keyText);
    if (found != m_textures.end()) return &found->second;
    Texture texture;
    if (!loadTextureFile(name, texture) && !loadTextureFile(HostExecutableFolder() + L"/Textures/" + name, texture))
      return nullptr;
    return &m_textures.emplace(keyText, std::move(texture)).first->second;
  }

  // Bilinear, repeating.
  Vec sample(const Texture& texture, double s, double t) const {
    const double u = s * texture.width - 0.5, v = t * texture.height - 0.5;
    const double fu = std::floor(u), fv = std::floor(v);
    const double au = u - fu, av = v - fv;
    auto wrap = [](long value, long size) { return ((value % size) + size) % size; };
    auto texel = [&](long x, long y) {
      const BYTE* p = texture.rgba.data() +
                      (static_cast<size_t>(wrap(y, texture.height)) * texture.width + wrap(x, texture.width)) * 4;
      return Vec{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    };
    const long x0 = static_cast<long>(fu), y0 = static_cast<long>(fv);
    return (texel(x0, y0) * (1 - au) + texel(x0 + 1, y0) * au) * (1 - av) +
           (texel(x0, y0 + 1) * (1 - au) + texel(x0 + 1, y0 + 1) * au) * av;
  }

  CZarnRenderData& m_scene;
  std::map<std::wstring, Texture> m_textures;
  const Texture* m_texture = nullptr;  // bound and enabled, or none
  int m_width, m_height;
  std::vector<Vec> m_colour;
  std::vector<double> m_depth;
  Vec m_centre;
  double m_radius = 1.0;
  double m_zoom = 1.0, m_panX = 0, m_panY = 0;
  std::array<double, 4> m_viewport{};
  SceneMatrix m_modelView = identity(), m_projection = identity();
  Vec m_modelAmbient;
  LightState m_lights[8];
  MaterialState m_material;
  bool m_fog = false, m_fogLinear = false;
  double m_fogStart = 0, m_fogEnd = 1;
  Vec m_fogColour;
};

}  // namespace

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
      part.faceNormals[triangles + j] = sceneVecOf(normalised(cross(first - last, second - last)));
    }
    part.polygonFaceNormals[j] = static_cast<int32_t>(triangles + j);
    used += count;
  }
}

void ComputeVertexNormals(MeshPart& part, double limitDegrees) {
  const double limit = std::cos(limitDegrees * std::acos(-1.0) / 180);
  const size_t count = part.triangles.size();
  part.vertexNormals.clear();
  part.vertexNormals.reserve(4 * count + 1);
  auto faceOf = [&](const SceneTriangle& t) {
    const auto at = static_cast<size_t>(t.faceNormal);
    return at < part.faceNormals.size() ? vecOf(part.faceNormals[at]) : Vec{};
  };
  for (size_t i = 0; i < count; ++i) {
    SceneTriangle& t = part.triangles[i];
    part.vertexNormals.push_back(sceneVecOf(faceOf(t)));
    for (int32_t& normal : t.normal) normal = static_cast<int32_t>(i);
  }
  std::map<int32_t, std::vector<size_t>> users;
  for (size_t i = 0; i < count; ++i)
    for (int32_t vertex : part.triangles[i].vertex) {
      auto& list = users[vertex];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  for (const auto& [vertex, list] : users) {
    if (list.size() < 2) continue;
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
    if (taken.empty()) continue;
    const auto index = static_cast<int32_t>(part.vertexNormals.size());
    part.vertexNormals.push_back(sceneVecOf(length(sum) > 0 ? normalised(sum) : sum));
    for (size_t i : taken)
      for (int corner = 0; corner < 3; ++corner)
        if (part.triangles[i].vertex[corner] == vertex) part.triangles[i].normal[corner] = index;
  }
}

int SetGlobalMaterialRecord(CZarnRenderData* scene, MaterialRecord* record) {
  if (!scene || !record) return 0;
  if (scene->materials.empty()) {
    record->name = L"Global";
    scene->materials.emplace_back(record);
    return 1;
  }
  for (auto& slot : scene->materials) {
    if (slot.get() == record || slot->name.CompareNoCase(L"Global") != 0) continue;
    record->oldId = slot->oldId;
    record->name = L"Global";
    slot.reset(record);
    return 1;
  }
  return 0;
}

void DrawScene(CZarnRenderData& scene, int width, int height, void* bits) {
  if (width <= 0 || height <= 0 || !bits) return;
  Renderer renderer(scene, width, height);
  renderer.renderFrame();
  renderer.copyTo(bits);
}

int PreviewTextureLoads() { return textureLoads; }

CStringW HostExecutableFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD size = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  CStringW folder(path, static_cast<int>(std::min<DWORD>(size, MAX_PATH)));
  const int slash = std::max(folder.ReverseFind(L'/'), folder.ReverseFind(L'\\'));
  return slash >= 0 ? folder.Left(slash) : CStringW(L".");
}

CKvRender2DC::CKvRender2DC() {
  cornerMark = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(38004));
}

CKvRender2DC::~CKvRender2DC() {
  if (image) ::DeleteObject(image);
  if (cornerMark) ::DeleteObject(cornerMark);
}

HBITMAP CKvRender2DC::Detach() {
  HBITMAP picture = image;
  image = nullptr;
  imageBits = nullptr;
  return picture;
}

int CKvRender2DC::RenderMaterial(int shape, int width, int height, int, int, int inUse, MaterialRecord* record) {
  std::unique_ptr<MaterialRecord> pending(record);
  if (image) ::DeleteObject(image);
  image = nullptr;
  imageBits = nullptr;
  if (width <= 0 || height <= 0) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  image = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &imageBits, nullptr, 0);
  if (!image || !imageBits) return 0;

  CZarnRenderData scene;
  const wchar_t* file = shape == 1 ? L"/box.rd" : shape == 2 ? L"/column.rd" : L"/sphere.rd";
  // A missing or bad file leaves the scene (partly) empty; it is drawn all the same.
  scene.Open(HostExecutableFolder() + file);
  if (SetGlobalMaterialRecord(&scene, pending.get())) pending.release();
  DrawScene(scene, width, height, imageBits);

  if (inUse && cornerMark) {
    HDC target = ::CreateCompatibleDC(nullptr);
    HDC mark = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldTarget = ::SelectObject(target, image);
    HGDIOBJ oldMark = ::SelectObject(mark, cornerMark);
    ::BitBlt(target, width - 16, height - 16, 16, 16, mark, 0, 0, SRCCOPY);
    ::SelectObject(mark, oldMark);
    ::SelectObject(target, oldTarget);
    ::DeleteDC(mark);
    ::DeleteDC(target);
  }
  return 1;
}
