// The material preview judged by properties of its pictures, never by
// golden images: the colour that dominates, shading that spans levels, the
// black ground, the in-use mark, and the scene rules for records and lights.
#include "MaterialTestSupport.h"

#include "frame/MaterialModule.h"
#include "preview/Render2DC.h"
#include "preview/RenderEngines.h"

#include <testing/TestSupport.h>

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/Threads.h>
#include <win32/Utf16.h>
#include <win32/Wgl.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Pixel {
  int r, g, b;
};

// Rows top-down, whatever order the image keeps them in.
std::vector<Pixel> pixelsOf(CImage& image) {
  std::vector<Pixel> pixels;
  const auto* top = static_cast<const unsigned char*>(image.GetBits());
  for (int y = 0; y < image.GetHeight(); ++y) {
    const unsigned char* row = top + static_cast<ptrdiff_t>(y) * image.GetPitch();
    for (int x = 0; x < image.GetWidth(); ++x) pixels.push_back({row[x * 4 + 2], row[x * 4 + 1], row[x * 4]});
  }
  return pixels;
}

struct PictureCounts {
  int red = 0, green = 0, blue = 0, black = 0, total = 0;
  // The levels of the dominant channel where red or blue dominates.
  int redLow = 255, redHigh = 0, blueLow = 255, blueHigh = 0;
};

// A pixel of a colour: that channel at least 120 and above the others by 60.
PictureCounts countColours(const std::vector<Pixel>& pixels) {
  PictureCounts counts;
  for (const Pixel& p : pixels) {
    ++counts.total;
    if (p.r >= 120 && p.r >= p.g + 60 && p.r >= p.b + 60) ++counts.red;
    if (p.r >= p.g + 20 && p.r >= p.b + 20) {
      counts.redLow = std::min(counts.redLow, p.r);
      counts.redHigh = std::max(counts.redHigh, p.r);
    }
    if (p.b >= p.r + 20 && p.b >= p.g + 20) {
      counts.blueLow = std::min(counts.blueLow, p.b);
      counts.blueHigh = std::max(counts.blueHigh, p.b);
    }
    if (p.g >= 120 && p.g >= p.r + 60 && p.g >= p.b + 60) ++counts.green;
    if (p.b >= 120 && p.b >= p.r + 60 && p.b >= p.g + 60) ++counts.blue;
    if (p.r == 0 && p.g == 0 && p.b == 0) ++counts.black;
  }
  return counts;
}

std::string solidBmp(int bpp, BYTE blue, BYTE green, BYTE red, BYTE alpha = 255);
MaterialRecord* mappedRecord(const std::wstring& file);

MaterialRecord* recordOfColour(uint32_t diffuse) {
  auto* record = new MaterialRecord();
  record->name = L"Mine";
  record->diffuseMethod = 1;
  record->diffuseColor = diffuse;
  return record;
}

class MaterialPreviewTest : public MaterialSessionTest {
 protected:
  void SetUp() override {
    MaterialSessionTest::SetUp();
    initModule();
  }
  void TearDown() override {
    unloadModule();
    MaterialSessionTest::TearDown();
  }
};

// A red and a blue material on every shape: pictures dominated by their
// colour (0x00BBGGRR kept), lit rather than filled, on the black ground.
TEST_F(MaterialPreviewTest, EachShapeShowsTheMaterialsColourLitOnBlack) {
  const struct {
    int shape;
    uint32_t colour;
    bool red;
  } kCases[] = {{0, 0x000000FF, true}, {3, 0x00FF0000, false}, {1, 0x000000FF, true},
                {2, 0x00FF0000, false}, {7, 0x000000FF, true}};
  for (const auto& c : kCases) {
    CKvRender2DC renderer;
    ASSERT_EQ(renderer.RenderMaterial(c.shape, 96, 96, 0, 0, 0, recordOfColour(c.colour)), 1);
    const PictureCounts counts = countColours(pixelsOf(renderer.image));
    SCOPED_TRACE(c.shape);
    EXPECT_GE((c.red ? counts.red : counts.blue) * 10, counts.total);
    EXPECT_EQ(c.red ? counts.blue : counts.red, 0);
    EXPECT_EQ(counts.green, 0);
    EXPECT_GE(counts.black * 20, counts.total) << "the ground shows";
    if (c.red)
      EXPECT_GE(counts.redHigh - counts.redLow, 40) << "lit, not filled";
    else
      EXPECT_GE(counts.blueHigh - counts.blueLow, 40) << "lit, not filled";
    const std::vector<Pixel> pixels = pixelsOf(renderer.image);
    for (size_t corner : {size_t{0}, size_t{95}, size_t{95 * 96}, size_t{96 * 96 - 1}})
      EXPECT_EQ(pixels[corner].r + pixels[corner].g + pixels[corner].b, 0) << "no geometry in the corners";
  }
}

// Shapes 0, 3 and any other number draw the same sphere; box and column differ.
TEST_F(MaterialPreviewTest, ShapesZeroAndThreeDrawTheSphere) {
  auto picture = [](int shape) {
    CKvRender2DC renderer;
    renderer.RenderMaterial(shape, 48, 48, 0, 0, 0, recordOfColour(0x0000A0FF));
    std::vector<int> levels;
    for (const Pixel& p : pixelsOf(renderer.image)) levels.insert(levels.end(), {p.r, p.g, p.b});
    return levels;
  };
  const auto sphere = picture(3);
  EXPECT_EQ(picture(0), sphere);
  EXPECT_EQ(picture(9), sphere);
  EXPECT_NE(picture(1), sphere);
  EXPECT_NE(picture(2), sphere);
  EXPECT_NE(picture(1), picture(2));
}

// The in-use mark fills the bottom-right 16 x 16 of a 32 x 32 picture and
// nothing else; without the flag there is none.
TEST_F(MaterialPreviewTest, TheInUseMarkSitsInTheBottomRightQuarter) {
  for (int inUse : {0, 1}) {
    CKvRender2DC renderer;
    ASSERT_EQ(renderer.RenderMaterial(3, 32, 32, 0, 0, inUse, recordOfColour(0x00808080)), 1);
    const std::vector<Pixel> pixels = pixelsOf(renderer.image);
    int insideMarked = 0, outsideMarked = 0;
    for (int row = 0; row < 32; ++row)  // row 0 is the top
      for (int x = 0; x < 32; ++x) {
        const Pixel& p = pixels[static_cast<size_t>(row * 32 + x)];
        const bool magenta = p.r == 255 && p.g == 0 && p.b == 255;
        (row >= 16 && x >= 16 ? insideMarked : outsideMarked) += magenta ? 1 : 0;
      }
    EXPECT_EQ(outsideMarked, 0);
    if (inUse)
      EXPECT_GE(insideMarked, 100);
    else
      EXPECT_EQ(insideMarked, 0);
  }
}

// The default light comes from the upper left, in front: the sphere's
// upper-left quarter is lit, its lower-right one holds the ambient light only.
TEST_F(MaterialPreviewTest, TheLitSideIsBrighterThanTheFarSide) {
  CKvRender2DC renderer;
  ASSERT_EQ(renderer.RenderMaterial(3, 64, 64, 0, 0, 0, recordOfColour(0x00C0C0C0)), 1);
  const std::vector<Pixel> pixels = pixelsOf(renderer.image);
  long lit[2] = {0, 0}, count[2] = {0, 0};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Pixel& p = pixels[static_cast<size_t>(y * 64 + x)];
      if (p.r + p.g + p.b == 0 || (x < 32) != (y < 32)) continue;  // the ground, or the other diagonal
      const int side = x < 32 ? 0 : 1;
      lit[side] += p.r + p.g + p.b;
      ++count[side];
    }
  ASSERT_GT(count[0], 200);
  ASSERT_GT(count[1], 200);
  EXPECT_GT(lit[0] / count[0], lit[1] / count[1] + 3 * 60);
}

// A picture wider than the view keeps the view's aspect: the viewport
// overhangs at the top, so the sphere's centre sits on the top edge.
TEST_F(MaterialPreviewTest, AWidePictureKeepsTheViewsAspect) {
  CKvRender2DC renderer;
  ASSERT_EQ(renderer.RenderMaterial(3, 96, 48, 0, 0, 0, recordOfColour(0x000000FF)), 1);
  const std::vector<Pixel> pixels = pixelsOf(renderer.image);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 96 + x)]; };
  EXPECT_GT(at(48, 0).r, 0) << "the centre, on the top row";
  EXPECT_GT(at(48, 30).r, 0) << "below it, within the radius of 40 pixels";
  EXPECT_EQ(at(48, 47).r + at(0, 47).r + at(95, 0).r, 0) << "beyond the radius";
}

// One context serves every picture of a preview object, and each picture
// starts anew: a texture of the one before leaves nothing behind.
TEST_F(MaterialPreviewTest, APreviewObjectKeepsOneContextAndStartsEachPictureAnew) {
  const std::string path = zarnTestTempDir() + "/anew.bmp";
  ASSERT_TRUE(zarnWriteFile(path, solidBmp(24, 0, 255, 0)));
  const int before = zarnLiveGlContexts();
  {
    CKvRender2DC renderer;
    ASSERT_EQ(renderer.RenderMaterial(3, 32, 32, 0, 0, 0, mappedRecord(zarnFromUtf8(path))), 1);
    EXPECT_GT(countColours(pixelsOf(renderer.image)).green, 0);
    ASSERT_EQ(renderer.RenderMaterial(3, 32, 32, 0, 0, 0, recordOfColour(0x00FFFFFF)), 1);
    EXPECT_EQ(countColours(pixelsOf(renderer.image)).green, 0);
    EXPECT_EQ(zarnLiveGlContexts(), before + 1);
  }
  EXPECT_EQ(zarnLiveGlContexts(), before);
}

// When the picture's DC takes no pixel format nothing is drawn: 0, the
// undrawn picture held, the record freed (the sanitizer sees a leak), no
// context made and no GDI object left behind.
TEST_F(MaterialPreviewTest, NoPixelFormatDrawsNothingAndFreesTheRecord) {
  const int contexts = zarnLiveGlContexts(), objects = zarnGdiObjectCount();
  {
    CKvRender2DC renderer;
    zarnFailNextChoosePixelFormat();
    EXPECT_EQ(renderer.RenderMaterial(3, 32, 32, 0, 0, 1, recordOfColour(0x000000FF)), 0);
    ASSERT_FALSE(renderer.image.IsNull());
    const PictureCounts counts = countColours(pixelsOf(renderer.image));
    EXPECT_EQ(counts.black, counts.total) << "undrawn, and no in-use mark";
    EXPECT_EQ(zarnLiveGlContexts(), contexts);
  }
  EXPECT_EQ(zarnGdiObjectCount(), objects);
}

TEST_F(MaterialPreviewTest, APictureOfNoSizeIsNotMadeAndTheRecordIsFreed) {
  CKvRender2DC renderer;
  EXPECT_EQ(renderer.RenderMaterial(3, 0, 32, 0, 0, 0, recordOfColour(0x000000FF)), 0);
  EXPECT_EQ(renderer.Detach(), nullptr);
}

// One flat square facing the viewer, in a scene of our own.
CZarnRenderData squareScene(uint32_t faceColour, bool materialSwitch) {
  CZarnRenderData scene;
  scene.setMaterialSwitch(materialSwitch);
  scene.view.eyeOffset = {0, 0, 5};
  scene.view.up = {0, 1, 0};
  scene.view.viewWidth = scene.view.viewHeight = 3;
  scene.view.extentsA = {-1, -1, -1};
  scene.view.extentsB = {1, 1, 1};
  auto mesh = std::make_unique<Entity>();
  MeshPart part;
  part.materialId = 99;
  part.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  part.polygonIndices = {0, 1, 2, 3};
  part.polygonVertexCounts = {4};
  part.polygonFaceNormals = {0};
  part.faceNormals = {{0, 0, 1}};
  part.color = faceColour;
  mesh->parts.push_back(part);
  scene.entities.push_back(std::move(mesh));
  return scene;
}

// One 32 x 32 picture with an OpenGL context for every scene of the
// program's tests: contexts are not made anew for each.
class SceneCanvas {
 public:
  SceneCanvas() {
    image.Create(32, 32, 32);
    dc = image.GetDC();
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    wanted.cDepthBits = 24;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
    context = wglCreateContext(dc);
  }
  ~SceneCanvas() {
    wglDeleteContext(context);
    image.ReleaseDC();
  }
  static SceneCanvas& shared() {
    static SceneCanvas canvas;
    return canvas;
  }
  std::vector<Pixel> draw(CZarnRenderData& scene) {
    wglMakeCurrent(dc, context);
    {
      CKvRenderEngines engines(&scene);
      engines.ComputeSceneBounds();
      engines.SetViewport(32, 32);
      engines.RenderFrame();
      glFinish();
    }
    wglMakeCurrent(nullptr, nullptr);
    return pixelsOf(image);
  }

  CImage image;
  HDC dc = nullptr;
  HGLRC context = nullptr;
};

Pixel centreOf(CZarnRenderData& scene) { return SceneCanvas::shared().draw(scene)[16 * 32 + 16]; }

// Which material a part takes: the switch off draws face colours with no
// emission; a part whose id matches no record takes "Global".
TEST_F(MaterialPreviewTest, PartsTakeTheirRecordGlobalOrTheirFaceColour) {
  {
    CZarnRenderData scene = squareScene(0x0000FF00, false);
    auto* glowing = recordOfColour(0x000000FF);
    glowing->selfIllumination = 1.0f;
    ASSERT_EQ(SetGlobalMaterialRecord(&scene, glowing), 1) << "an empty scene takes the record";
    const Pixel p = centreOf(scene);
    EXPECT_GT(p.g, p.r + 60) << "face colour, no emission";
  }
  {
    CZarnRenderData scene = squareScene(0, true);
    ASSERT_EQ(SetGlobalMaterialRecord(&scene, recordOfColour(0x000000FF)), 1);
    EXPECT_EQ(scene.materials[0]->name, CStringW(L"Global"));
    const Pixel p = centreOf(scene);
    EXPECT_GT(p.r, p.g + 60) << "the part's id 99 matches no record: Global's red";
  }
  {
    // Records none of which is "Global": the given record is not taken.
    CZarnRenderData scene = squareScene(0, true);
    auto* own = recordOfColour(0x00FF0000);
    own->name = L"Other";
    own->oldId = 99;
    scene.materials.emplace_back(own);
    std::unique_ptr<MaterialRecord> refused(recordOfColour(0x000000FF));
    EXPECT_EQ(SetGlobalMaterialRecord(&scene, refused.get()), 0);
    const Pixel p = centreOf(scene);
    EXPECT_GT(p.b, p.r + 60) << "the scene's own material by id";
  }
}

// A view of no size, or of a size far beyond the picture's, is drawn
// without a fault (a bad scene file's view is no size to divide by).
TEST_F(MaterialPreviewTest, ViewsOfNoSizeOrHugeSizesAreDrawnWithoutFault) {
  const struct {
    float width, height;
  } kViews[] = {{0, 3}, {3, 0}, {-1, -1}, {1, 1e30f}, {1e30f, 1}};
  for (const auto& v : kViews) {
    CZarnRenderData scene = squareScene(0x00FFFFFF, false);
    scene.view.viewWidth = v.width;
    scene.view.viewHeight = v.height;
    EXPECT_EQ(SceneCanvas::shared().draw(scene).size(), 32u * 32u);
  }
}

// Lights of intensity 0 leave the default light alone; a bright scene
// light replaces it.
TEST_F(MaterialPreviewTest, DarkSceneLightsKeepTheDefaultLight) {
  CZarnRenderData plain = squareScene(0x00FFFFFF, false);
  const Pixel lit = centreOf(plain);
  CZarnRenderData dark = squareScene(0x00FFFFFF, false);
  for (int i = 0; i < 4; ++i) {
    auto light = std::make_unique<Light>();
    light->intensity = 0;
    dark.entities.push_back(std::move(light));
  }
  const Pixel stillLit = centreOf(dark);
  EXPECT_EQ(stillLit.r, lit.r);
  EXPECT_EQ(stillLit.g, lit.g);
  CZarnRenderData red = squareScene(0x00FFFFFF, false);
  auto light = std::make_unique<Light>();
  light->lightType = 2;
  light->color = 0x000000FF;
  light->position = {0, 0, 5};
  red.entities.push_back(std::move(light));
  const Pixel redLit = centreOf(red);
  EXPECT_GT(redLit.r, redLit.g + 60) << "a red light in place of the white one";
}

// Parts without normals get them: face normals per triangle, and vertex
// normals shared where faces meet within the limit angle.
TEST(MaterialNormalsTest, MissingNormalsAreComputed) {
  MeshPart part;
  // Two triangles of one plane and one folded up at 90 degrees.
  part.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}};
  SceneTriangle a, b, c;
  int ia[3] = {0, 1, 2}, ib[3] = {1, 3, 2}, ic[3] = {0, 4, 1};
  std::copy(ia, ia + 3, a.vertex);
  std::copy(ib, ib + 3, b.vertex);
  std::copy(ic, ic + 3, c.vertex);
  part.triangles = {a, b, c};
  ComputeFaceNormals(part);
  ASSERT_EQ(part.faceNormals.size(), 3u);
  EXPECT_FLOAT_EQ(part.faceNormals[0].z, 1.0f);
  EXPECT_FLOAT_EQ(part.faceNormals[2].y, 1.0f);
  ComputeVertexNormals(part, 45);
  const SceneTriangle& first = part.triangles[0];
  const SceneTriangle& second = part.triangles[1];
  // Vertex 1 is shared by all three; the folded face is beyond 45 degrees.
  EXPECT_EQ(first.normal[1], second.normal[0]);
  EXPECT_NE(part.triangles[2].normal[2], first.normal[1]);
  EXPECT_FLOAT_EQ(part.vertexNormals[static_cast<size_t>(first.normal[1])].z, 1.0f);
}

}  // namespace

namespace {

// A 4 x 4 BMP of one colour (blue, green, red) at a depth: 8 bits with a
// palette of that colour, 24 bits, or 32 bits with the alpha given.
std::string solidBmp(int bpp, BYTE blue, BYTE green, BYTE red, BYTE alpha) {
  const int side = 4;
  const size_t stride = ((static_cast<size_t>(side) * bpp + 31) / 32) * 4;
  std::string pixels;
  for (int y = 0; y < side; ++y) {
    std::string row;
    for (int x = 0; x < side; ++x) {
      if (bpp == 8) row += '\0';
      if (bpp >= 24) row += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
      if (bpp == 32) row += static_cast<char>(alpha);
    }
    row.resize(stride, '\0');
    pixels += row;
  }
  const std::string palette = bpp == 8 ? std::string{static_cast<char>(blue), static_cast<char>(green),
                                                     static_cast<char>(red), '\0'}
                                       : std::string();
  auto put32 = [](std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
  std::string file = "BM";
  put32(file, offset + static_cast<uint32_t>(pixels.size()));
  put32(file, 0);
  put32(file, offset);
  put32(file, 40);
  put32(file, side);
  put32(file, side);
  put16(file, 1);
  put16(file, static_cast<uint16_t>(bpp));
  for (uint32_t word : {0u, static_cast<uint32_t>(pixels.size()), 2835u, 2835u, bpp == 8 ? 1u : 0u, 0u})
    put32(file, word);
  return file + palette + pixels;
}

// A white material whose diffuse channel carries the map file.
MaterialRecord* mappedRecord(const std::wstring& file) {
  MaterialRecord* record = recordOfColour(0x00FFFFFF);
  record->channelFlags = 1;
  record->diffuseMap.source = 1;
  record->diffuseMap.fileName = file.c_str();
  return record;
}

int greenPixelsOfSphere(MaterialRecord* record) {
  CKvRender2DC renderer;
  renderer.RenderMaterial(3, 64, 64, 0, 0, 0, record);
  return countColours(pixelsOf(renderer.image)).green;
}

// Images of each depth texture the swatch: its pixels follow the texture.
TEST_F(MaterialPreviewTest, MapImagesOfEveryDepthTextureTheSwatch) {
  EXPECT_EQ(greenPixelsOfSphere(recordOfColour(0x00FFFFFF)), 0) << "white without a map";
  const struct {
    const char* name;
    std::string bytes;
  } kImages[] = {{"green24.bmp", solidBmp(24, 0, 255, 0)},
                 {"green32.bmp", solidBmp(32, 0, 255, 0)},
                 {"greenAlpha.bmp", solidBmp(32, 0, 255, 0, 128)},
                 {"green8.bmp", solidBmp(8, 0, 255, 0)}};
  for (const auto& c : kImages) {
    const std::string path = zarnTestTempDir() + "/" + c.name;
    ASSERT_TRUE(zarnWriteFile(path, c.bytes));
    EXPECT_GE(greenPixelsOfSphere(mappedRecord(zarnFromUtf8(path))) * 10, 64 * 64) << c.name;
  }
}

// A .DDS name is refused unopened; a name found only in "Textures" beside
// the program is loaded from there.
TEST_F(MaterialPreviewTest, DdsNamesAreRefusedAndTheTexturesFolderIsSearched) {
  const std::string dds = zarnTestTempDir() + "/green.DDS";
  ASSERT_TRUE(zarnWriteFile(dds, solidBmp(24, 0, 255, 0)));
  const int before = PreviewTextureLoads();
  EXPECT_EQ(greenPixelsOfSphere(mappedRecord(zarnFromUtf8(dds))), 0);
  EXPECT_EQ(PreviewTextureLoads(), before);

  const std::wstring name = L"material-preview-" + std::to_wstring(::GetCurrentProcessId()) + L".bmp";
  const std::string folder = zarnToUtf8(zarnFullNativePath(hostFolder().GetString())) + "/Textures";
  ::CreateDirectoryW(zarnFromUtf8(folder).c_str(), nullptr);
  const std::string beside = folder + "/" + zarnToUtf8(name);
  ASSERT_TRUE(zarnWriteFile(beside, solidBmp(24, 0, 255, 0)));
  const int green = greenPixelsOfSphere(mappedRecord(name));
  ::DeleteFileW(zarnFromUtf8(beside).c_str());
  ::RemoveDirectoryW(zarnFromUtf8(folder).c_str());  // left when others keep files there
  EXPECT_GE(green * 10, 64 * 64);
}

// Two parts using one map file, named in two cases, load it once.
TEST_F(MaterialPreviewTest, OneTextureServesEveryPartAndEveryCaseOfItsName) {
  const std::string path = zarnTestTempDir() + "/shared.bmp";
  ASSERT_TRUE(zarnWriteFile(path, solidBmp(24, 0, 255, 0)));
  CZarnRenderData scene = squareScene(0x00FFFFFF, true);
  scene.entities[0]->parts.push_back(scene.entities[0]->parts[0]);
  scene.entities[0]->parts[1].materialId = 98;
  MaterialRecord* first = mappedRecord(zarnFromUtf8(path));
  first->oldId = 99;
  MaterialRecord* second = mappedRecord(zarnFromUtf8(path));
  second->name = L"Other";
  second->oldId = 98;
  second->diffuseMap.fileName.MakeUpper();
  scene.materials.emplace_back(first);
  scene.materials.emplace_back(second);
  const int before = PreviewTextureLoads();
  const Pixel p = centreOf(scene);
  EXPECT_EQ(PreviewTextureLoads(), before + 1);
  EXPECT_GT(p.g, p.r + 60) << "textured";
}

}  // namespace
