// Writes the render scene files the material preview draws on into the
// folder given (beside zarn): "sphere.rd", "column.rd" and "box.rd", each
// one mesh with vertex normals, the material "Global" applied, and a view
// that frames the shape with a margin. No light: the preview's default
// light lights them.
#include "preview/RenderScene.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr float kPi = 3.14159265358979f;
// Ties the mesh part to its material: sceneOf writes it into both the record and the part.
constexpr int32_t kGlobalId = 1;

SceneVec3 vec(float x, float y, float z) { return SceneVec3{x, y, z}; }

// A vector of length zero has no direction and becomes the z axis, which keeps the division from
// yielding NaN.
SceneVec3 unit(SceneVec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? vec(v.x / length, v.y / length, v.z / length) : vec(0, 0, 1);
}

// A triangle whose corners use the vertex normals of the same indices and
// the face normal given.
void addTriangle(MeshPart& part, int32_t a, int32_t b, int32_t c, SceneVec3 faceNormal) {
  SceneTriangle triangle;
  triangle.vertex[0] = triangle.normal[0] = a;
  triangle.vertex[1] = triangle.normal[1] = b;
  triangle.vertex[2] = triangle.normal[2] = c;
  triangle.color = 0x00808080;
  // Taken before the push, when the size is still the index the new normal is about to get.
  triangle.faceNormal = static_cast<int32_t>(part.faceNormals.size());
  part.faceNormals.push_back(faceNormal);
  part.triangles.push_back(triangle);
}

// Grows both arrays together, so one index serves a vertex and its normal. addTriangle relies on
// that.
int32_t addVertex(MeshPart& part, SceneVec3 position, SceneVec3 normal) {
  part.vertices.push_back(position);
  part.vertexNormals.push_back(normal);
  return static_cast<int32_t>(part.vertices.size()) - 1;
}

// The cross product of the edges from a to b and from a to c, so the order of the corners decides
// the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Corners that run counter-clockwise seen from
// outside give an outward normal. The vertices must have been added before.
SceneVec3 faceNormalOf(const MeshPart& part, int32_t a, int32_t b, int32_t c) {
  const SceneVec3 p = part.vertices[a], q = part.vertices[b], r = part.vertices[c];
  const SceneVec3 u = vec(q.x - p.x, q.y - p.y, q.z - p.z), w = vec(r.x - p.x, r.y - p.y, r.z - p.z);
  return unit(vec(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x));
}

// Lays stacks + 1 rings from the top pole to the bottom one. Each ring has slices + 1 vertices,
// the last at the place of the first, so that the faces of the last slice need no wrap-around: 24
// slices and 16 stacks make 17 x 25 = 425 vertices. Both counts must be above zero, as they are
// divisors.
MeshPart sphere(float radius, int slices, int stacks) {
  MeshPart part;
  for (int stack = 0; stack <= stacks; ++stack) {
    const float phi = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
    for (int slice = 0; slice <= slices; ++slice) {
      const float theta = 2 * kPi * static_cast<float>(slice) / static_cast<float>(slices);
      const SceneVec3 normal = vec(std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi));
      addVertex(part, vec(radius * normal.x, radius * normal.y, radius * normal.z), normal);
    }
  }
  for (int stack = 0; stack < stacks; ++stack) {
    for (int slice = 0; slice < slices; ++slice) {
      // a and b are neighbours on one ring, c and d lie below them on the next. With 24 slices,
      // stack 1 and slice 2 give a = 27, b = 28, c = 52 and d = 53.
      const int32_t a = stack * (slices + 1) + slice, b = a + 1, c = a + slices + 1, d = c + 1;
      // At the top pole a and b are the same point, and at the bottom pole c and d are, so one
      // triangle of the pair would have no area there and is left out.
      if (stack > 0) addTriangle(part, a, c, b, faceNormalOf(part, a, c, b));
      if (stack < stacks - 1) addTriangle(part, b, c, d, faceNormalOf(part, b, c, d));
    }
  }
  return part;
}

// Stands centred on the origin along z. Each segment adds ten vertices of its own, four for the
// side and three for each cap: a rim point needs a sideways normal for the wall and an upright one
// for the cap, or the edge would be shaded round.
MeshPart column(float radius, float height, int segments) {
  MeshPart part;
  const float bottom = -height / 2, top = height / 2;
  for (int segment = 0; segment < segments; ++segment) {
    const float a0 = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(segment + 1) / static_cast<float>(segments);
    const SceneVec3 n0 = vec(std::cos(a0), std::sin(a0), 0), n1 = vec(std::cos(a1), std::sin(a1), 0);
    const int32_t p = addVertex(part, vec(radius * n0.x, radius * n0.y, bottom), n0);
    const int32_t q = addVertex(part, vec(radius * n1.x, radius * n1.y, bottom), n1);
    const int32_t r = addVertex(part, vec(radius * n1.x, radius * n1.y, top), n1);
    const int32_t s = addVertex(part, vec(radius * n0.x, radius * n0.y, top), n0);
    addTriangle(part, p, q, r, faceNormalOf(part, p, q, r));
    addTriangle(part, p, r, s, faceNormalOf(part, p, r, s));
    // The caps: fans around their centres.
    const int32_t c0 = addVertex(part, vec(0, 0, top), vec(0, 0, 1));
    const int32_t t0 = addVertex(part, vec(radius * n0.x, radius * n0.y, top), vec(0, 0, 1));
    const int32_t t1 = addVertex(part, vec(radius * n1.x, radius * n1.y, top), vec(0, 0, 1));
    addTriangle(part, c0, t0, t1, vec(0, 0, 1));
    const int32_t c1 = addVertex(part, vec(0, 0, bottom), vec(0, 0, -1));
    const int32_t b1 = addVertex(part, vec(radius * n1.x, radius * n1.y, bottom), vec(0, 0, -1));
    const int32_t b0 = addVertex(part, vec(radius * n0.x, radius * n0.y, bottom), vec(0, 0, -1));
    // The rim points come in the opposite order to the top cap, since this face is seen from
    // below.
    addTriangle(part, c1, b1, b0, vec(0, 0, -1));
  }
  return part;
}

// Here half is half an edge. Each face gets its own four vertices, as the three faces that meet in
// a corner need different normals there: 24 vertices and 12 triangles in all.
MeshPart box(float half) {
  MeshPart part;
  const SceneVec3 normals[6] = {vec(1, 0, 0), vec(-1, 0, 0), vec(0, 1, 0), vec(0, -1, 0), vec(0, 0, 1), vec(0, 0, -1)};
  for (const SceneVec3& n : normals) {
    // Two axes across the face, so that its corners wind counter-clockwise
    // seen from outside.
    const SceneVec3 u = std::fabs(n.z) > 0.5f ? vec(1, 0, 0) : vec(0, 0, 1);
    // The cross product of n and u, which makes u, w and n a right-handed set. For n = (1,0,0) and
    // u = (0,0,1) it is (0,-1,0).
    const SceneVec3 w = vec(n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x);
    int32_t corners[4];
    // The corners go round the square; the two triangles below share the diagonal from corner 0 to
    // corner 2 and need this order.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
      const float su = signs[k][0] * half, sw = signs[k][1] * half;
      corners[k] = addVertex(part,
                             vec(n.x * half + u.x * su + w.x * sw, n.y * half + u.y * su + w.y * sw,
                                 n.z * half + u.z * su + w.z * sw),
                             n);
    }
    addTriangle(part, corners[0], corners[1], corners[2], n);
    addTriangle(part, corners[0], corners[2], corners[3], n);
  }
  return part;
}

// The extent is half the edge of the cube that the view is framed on, so it must cover the shape's
// largest reach along an axis: 1.0 for the column, whose half height exceeds its radius of 0.6.
CZarnRenderData sceneOf(MeshPart part, float extent) {
  CZarnRenderData scene;
  scene.setMaterialSwitch(true);
  std::unique_ptr<MaterialRecord> global(new MaterialRecord());
  global->oldId = kGlobalId;
  global->name = L"Global";
  global->channelFlags = 0x7F;
  global->ambientMethod = global->diffuseMethod = global->specularMethod = 1;
  global->ambientFactor = 1.0f;
  global->ambientColor = global->diffuseColor = 0x00808080;
  global->specularColor = 0x00FFFFFF;
  global->opacity = 1.0f;
  global->refractionIndex = 1.0f;
  for (MaterialMapRecord* map : {&global->diffuseMap, &global->specularMap, &global->reflectionMap,
                                 &global->opacityMap, &global->bumpMap, &global->refractionMap}) {
    map->blendFactor = map->unitFactor = 1.0f;
    map->source = map->projection = map->uTiling = map->autoTransform = 1;
    // Sets entries 0, 5, 10 and 15, the diagonal of a 4 x 4 matrix, to one: the identity.
    for (int i = 0; i < 16; ++i) map->transform[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  // The pointer is empty after the move, so the record has to be filled in before this.
  scene.materials.push_back(std::move(global));
  part.materialId = kGlobalId;
  part.color = 0x00808080;
  auto mesh = std::make_unique<Entity>();
  mesh->parts.push_back(std::move(part));
  scene.entities.push_back(std::move(mesh));
  // Looking down at the shape from the front right, with a margin of a fifth.
  scene.view.eyeOffset = vec(3 * extent, -4 * extent, 3 * extent);
  scene.view.target = vec(0, 0, 0);
  scene.view.up = vec(0, 0, 1);
  // An extent of 1.0 gives 2.4 for a shape 2.0 across, and the box's 0.8 gives 1.92 for 1.6.
  scene.view.viewWidth = scene.view.viewHeight = 2 * extent * 1.2f;
  scene.view.extentsA = vec(-extent, -extent, -extent);
  scene.view.extentsB = vec(extent, extent, extent);
  return scene;
}

// Written beside and renamed over: a file is never left half written.
bool writeFile(const std::string& path, const std::string& bytes) {
  // In the same folder as the target, so the rename stays within one file system.
  const std::string partial = path + ".partial";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // the last bytes reach the disk here, or fail to
  // The stream remembers an earlier failure, so this one test covers opening, writing and closing.
  // Only then is the rename tried, and until it succeeds the old file is untouched.
  if (out && std::rename(partial.c_str(), path.c_str()) == 0) return true;
  std::remove(partial.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // The scenes are built in full before the first file is written.
  const struct {
    const char* name;
    CZarnRenderData scene;
  } kScenes[] = {
      {"sphere.rd", sceneOf(sphere(1.0f, 24, 16), 1.0f)},
      {"column.rd", sceneOf(column(0.6f, 2.0f, 24), 1.0f)},
      {"box.rd", sceneOf(box(0.8f), 0.8f)},
  };
  for (const auto& scene : kScenes) {
    // Stops at the first failure. Scenes written earlier in the loop stay in place, so a failed
    // run can leave new files beside old ones.
    if (!writeFile(folder + "/" + scene.name, scene.scene.Write())) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), scene.name);
      return 1;
    }
  }
  return 0;
}
