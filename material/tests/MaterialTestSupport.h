#pragma once
// A host session with a drawing for material's tests, and helpers that
// make materials with or without a tag and read tags back.
#include "panel/MaterialList.h"

#include <host/DbObjectUtils.h>
#include <host/Host.h>
#include <host/UiLibrary.h>
#include <host/Zarn.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <drawing/DbMaterial.h>
#include <drawing/ResBuf.h>
#include <win32/Gdi.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

class MaterialSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    zarnClearMessageBoxRecords();
    zarnClearMessageBoxAnswers();
    panelDatabase = database();
    currentMaterialName = L"Global";
    currentMaterialIndex = -1;
    kvdbRegApp(L"ACAD");
  }
  void TearDown() override {
    if (OdDbDatabase* db = database()) { EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open"; }
    panelDatabase = nullptr;
    session.reset();
  }

  static OdDbDatabase* database() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }

  // A material in the dictionary; with a position, tagged there (shape 1).
  static OdDbObjectId addMaterial(const wchar_t* name, int position = 0) {
    OdDbDictionaryPtr materials = database()->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);
    const OdDbObjectId id = materials->setAt(name, material);
    if (position != 0) WriteMaterialTag(material.get(), kSwatchBox, position, L"");
    return id;
  }

  // The tag's items as text, "1001 ACAD|1070 -1|..."; empty without data.
  static std::string tagOf(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.safeOpenObject();
    resbuf* data = object->xData(L"ACAD");
    std::string text;
    for (resbuf* item = data; item; item = item->rbnext) {
      if (!text.empty()) text += "|";
      text += std::to_string(item->restype) + " ";
      if (item->restype == 1001 || item->restype == 1000) {
        const OdString value(item->resval.rstring);
        text += std::string(value.c_str(), value.c_str() + value.getLength());
      } else if (item->restype == 1071) {
        text += std::to_string(item->resval.rlong);
      } else {
        text += std::to_string(item->resval.rint);
      }
    }
    odutRelRb(data);
    return text;
  }

  static int positionOf(const wchar_t* name) {
    int position = 0, shape = 0;
    CString text;
    ReadMaterialTag(name, position, shape, text);
    return position;
  }

  std::unique_ptr<ZarnSession> session;
};

// What an icon paints over black, row by row; empty for no live icon.
inline std::vector<COLORREF> iconPixels(HICON icon) {
  std::vector<COLORREF> pixels;
  ICONINFO info{};
  if (!icon || !::GetIconInfo(icon, &info)) return pixels;
  BITMAP shape{};
  ::GetObjectW(info.hbmMask, sizeof(shape), &shape);
  ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  const int width = shape.bmWidth, height = std::abs(shape.bmHeight);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP canvas = ::CreateBitmap(width, height, 1, 32, nullptr);
  HGDIOBJ old = ::SelectObject(dc, canvas);
  ::PatBlt(dc, 0, 0, width, height, BLACKNESS);
  ::DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, old);
  ::DeleteObject(canvas);
  ::DeleteDC(dc);
  return pixels;
}

// Whether the icon shows materialres' icon of that id.
// The buttons load their icons at half the host's image size.
inline bool showsMaterialIcon(HICON icon, unsigned iconId, HINSTANCE resources) {
  HICON expected = static_cast<HICON>(::LoadImageW(resources, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                   PxUiGetImageDPICx() / 2, PxUiGetImageDPICy() / 2, LR_DEFAULTCOLOR));
  const std::vector<COLORREF> want = iconPixels(expected);
  if (expected) ::DestroyIcon(expected);
  return !want.empty() && iconPixels(icon) == want;
}
