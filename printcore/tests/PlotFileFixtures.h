#pragma once
// PC3 and PMP files as another program would have written them, field by
// field, with every field at hand for the cases that change one.
#include "ArchiveBytes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A DEVMODE block of `length` bytes claiming dmSize + dmDriverExtra; its
// bytes count up so that a shifted copy shows.
inline std::string devmodeBlock(size_t length, uint16_t size = 220, std::optional<uint16_t> extra = std::nullopt) {
  std::string block(length, '\0');
  for (size_t i = 0; i < length; ++i) block[i] = static_cast<char>(i * 13 + 1);
  const uint16_t driverExtra = extra ? *extra : static_cast<uint16_t>(length - size);
  block[68] = static_cast<char>(size & 0xFF), block[69] = static_cast<char>(size >> 8);
  block[70] = static_cast<char>(driverExtra & 0xFF), block[71] = static_cast<char>(driverExtra >> 8);
  return block;
}

// The driver data text a writer makes of a block: CR LF, two digits per
// byte with the low nibble's first, CR LF.
inline std::wstring driverDataOf(const std::string& block) {
  std::wstring text = L"\r\n";
  for (unsigned char byte : block) {
    text += L"0123456789ABCDEF"[byte & 0xF];
    text += L"0123456789ABCDEF"[byte >> 4];
  }
  return text + L"\r\n";
}

struct Pc3Fixture {
  std::wstring version = L"PC3Version 1.1";
  std::string devmode = devmodeBlock(224);
  std::optional<uint32_t> size;  // the DEVMODE size stored, when not the block's length
  std::wstring description = L"绘图仪配置 A0";
  std::wstring driverstring = L"HP DesignJet";
  std::optional<std::wstring> driverdata;  // when not the block's text
  std::wstring stylefile = L"monochrome.ctb";
  std::wstring pmpfile;
  // The 21 settings in file order: rasterandrenderdpi, oledpi, globaldpi,
  // gditextout, ttftextfill, overwrite, paper_size, paper_length,
  // paper_width, quality, scale, defaultsource, color, yresolution,
  // logpixels, ttoption, dithertype, mediatype, specversion,
  // driverversion, paper_orientation.
  std::array<int32_t, 21> settings{6, 7, 50, 0, 0, 1, 9, 2970, 2100, 600, 100, 15, 2, 600, 600, 3, 4, 5, 1025, 2, 1};
  std::wstring plotName = L"DesignJet 500";
  std::wstring port = L"FILE:";
  int32_t printorder = 1, defaultWidth = 914, colormode = 2;
  std::wstring serverName;
  uint32_t rate = 9600;
  std::wstring protocol = L"7E1", flowControl = L"Xon/Xoff";
  uint32_t inputTime = 5000, outputTime = 30000;
  int32_t printerType = 1;
  std::wstring driverinner = L"ZarnHPGL";
  std::wstring extension = L"plt";
  std::optional<uint8_t> print2file = 1;  // none: version 1.0 files end before it

  std::string bytes() const {
    ArchiveBytes out;
    out.str(version).u32(size ? *size : static_cast<uint32_t>(devmode.size())).raw(devmode);
    out.str(description).str(driverstring).str(driverdata ? *driverdata : driverDataOf(devmode)).str(stylefile).str(pmpfile);
    for (int32_t value : settings) out.i32(value);
    out.str(plotName).str(port).i32(printorder).i32(defaultWidth).i32(colormode).str(serverName);
    out.u32(rate).str(protocol).str(flowControl).u32(inputTime).u32(outputTime);
    out.i32(printerType).str(driverinner).str(extension);
    if (print2file) out.byte(*print2file);
    return out.bytes();
  }
};

// A 164-byte paper record.
inline std::string papersizeRecord(int32_t id, const std::wstring& name, std::array<int32_t, 8> values) {
  ArchiveBytes out;
  out.i32(id);
  std::string units = zarnToUtf16Le(name);
  units.resize(128, '\0');
  out.raw(units);
  for (int32_t value : values) out.i32(value);
  return out.bytes();
}

// A 136-byte hidden paper record.
inline std::string hiddenPaperRecord(const std::wstring& name, int32_t id, uint8_t hidden) {
  ArchiveBytes out;
  std::string units = zarnToUtf16Le(name);
  units.resize(128, '\0');
  out.raw(units).i32(id).byte(hidden).byte(0).byte(0).byte(0);
  return out.bytes();
}

struct PmpFixture {
  std::wstring header = L"PMPVER1.0";
  std::wstring driver = L"ZarnHPGL";
  std::wstring sheet = L"ISO A1", custom = L"Roll", modified = L"A4 wider", hidden = L"Letter";
  std::wstring originX = L"1.500000", originY = L"-2.000000", scaleX = L"1.010000", scaleY = L"0.990000";
  std::optional<int32_t> customCount, modifiedCount, hiddenCount;  // when not the records' numbers
  std::vector<std::string> customRecords{papersizeRecord(4097, L"自定义 1", {9140, 12000, 50, 50, 50, 50, 1, 1})};
  std::vector<std::string> modifiedRecords{papersizeRecord(9, L"A4", {0, 0, 100, 110, 120, 130, 1, 1})};
  std::vector<std::string> hiddenRecords{hiddenPaperRecord(L"Letter", 1, 1)};

  std::string bytes() const {
    ArchiveBytes out;
    out.str(header).str(driver).str(sheet).str(custom).str(modified).str(hidden);
    out.str(originX).str(originY).str(scaleX).str(scaleY);
    out.i32(customCount ? *customCount : static_cast<int32_t>(customRecords.size()));
    out.i32(modifiedCount ? *modifiedCount : static_cast<int32_t>(modifiedRecords.size()));
    out.i32(hiddenCount ? *hiddenCount : static_cast<int32_t>(hiddenRecords.size()));
    for (const auto& r : customRecords) out.raw(r);
    for (const auto& r : modifiedRecords) out.raw(r);
    for (const auto& r : hiddenRecords) out.raw(r);
    return out.bytes();
  }
};
