#include <kitbase/utils/ColorPrompt.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SimplePrompts.h>
#include <moduleframe/ResText.h>

#include <host/ColorNames.h>
#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>

#include <win32/Environment.h>
#include <win32/Files.h>

#include <cwctype>
#include <string>

namespace {

struct ColorText {
  unsigned id;
  const wchar_t* builtIn;
};

constexpr ColorText kTruePrompt = {20000, L"红,绿,蓝: "};
constexpr ColorText kTrueRefused = {20001, L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n"};
constexpr ColorText kBookWithDefault = {20002, L"输入配色系统名称 "};
constexpr ColorText kBookPrompt = {20003, L"输入配色系统名称: "};
constexpr ColorText kNoBook = {20004, L"未找到配色系统。\n"};
constexpr ColorText kColorWithDefault = {20005, L"输入颜色名 "};
constexpr ColorText kColorPrompt = {20006, L"输入颜色名: "};
constexpr ColorText kNoColor = {20007, L"未找到颜色。\n"};
constexpr ColorText kNewColor = {20008, L"\n新颜色 [真彩色(T)/配色系统(CO)] "};
constexpr ColorText kBadIndex = {20009, L"颜色编号无效。\n"};
constexpr ColorText kBadMeta = {20010, L"无效的颜色。\n"};
constexpr ColorText kNeedName = {20011, L"需要标准颜色名或颜色编号。\n"};
constexpr ColorText kNewColorEx = {20012, L"\n新颜色 [真彩色(T)/配色系统(CO)] : "};
constexpr ColorText kBadIndexEx = {20013, L"\n颜色编号无效。\n"};
constexpr ColorText kBadMetaEx = {20014, L"\n无效的颜色。\n"};
constexpr ColorText kNeedNameEx = {20015, L"\n需要标准颜色名或颜色编号。\n"};
constexpr ColorText kKeywords = {45000,
                            L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock "
                            L"_Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock"};

// The last book colour offered or chosen, for the next book input.
std::wstring& lastBook() {
  static std::wstring name;
  return name;
}
std::wstring& lastColor() {
  static std::wstring name;
  return name;
}

std::wstring colorText(const ColorText& t) {
  ResText loaded(t.id, t.builtIn);
  return loaded.load();
}

void colorSay(const ColorText& t, bool endLisp) {
  kvutPrintf(L"%s", colorText(t).c_str());
  if (endLisp)
    kvedTerminalLsp(0);
}

std::wstring colorKeywordList() {
  ResText loaded(kKeywords.id, kKeywords.builtIn);
  return loaded.loadKeyword();
}

bool sameColorWord(const std::wstring& a, const wchar_t* b, bool ignoreCase) {
  if (!ignoreCase)
    return a == b;
  if (a.size() != std::wcslen(b))
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i]))
      return false;
  }
  return true;
}

std::wstring defaultOf(const OdCmColor& colour) {
  const std::wstring shown = colour.colorNameForDisplay().c_str();
  const OdInt16 index = colour.colorIndex();
  if (colour.isByACI() && index >= 1 && index <= 7)
    return L"<" + std::to_wstring(index) + L" (" + shown + L")>: ";
  return L"<" + shown + L">: ";
}

bool isTrueWord(const std::wstring& word, bool ignoreCase) {
  return sameColorWord(word, L"True", ignoreCase) || sameColorWord(word, L"TRuecolor", ignoreCase) ||
         sameColorWord(word, L"TRUecolour", ignoreCase);
}

// The shared prompt loop of the three colour prompts.
struct ColorPromptStyle {
  std::wstring prompt;
  bool ignoreCase;
  bool negative;         // allowNegative
  bool setMethodFirst;   // BYLayer/BYBlock set the method before the name
  bool endLispOnMeta;    // after 20010
  bool emptyIsByLayer;   // Ex: Enter gives BYLAYER
  const ColorText* badIndex;
  const ColorText* badMeta;
  const ColorText* needName;
};

bool askColourWith(const ColorPromptStyle& style, OdCmColor& colour, bool allowByLayerBlock, int* sign) {
  const std::wstring keywords = colorKeywordList();
  for (;;) {
    kvedInitGet(128, keywords.c_str());
    int value = 0;
    const int status = kvedGetInt(style.prompt.c_str(), &value);
    if (status == RTNORM) {
      const int magnitude = style.negative && value < 0 ? -value : value;
      if (magnitude >= 1 && magnitude <= 255) {
        if (value < 0 && sign)
          *sign = -1;
        colour.setColorIndex(static_cast<OdInt16>(magnitude));
        return true;
      }
      colorSay(*style.badIndex, true);
      continue;
    }
    if (status == RTNONE) {
      if (style.emptyIsByLayer)
        colour.setColorIndex(256);
      // The default shown for a true colour is the colour itself: Enter
      // keeps it rather than its nearest index.
      else if (!colour.isByColor())
        colour.setColorIndex(colour.colorIndex());
      return true;
    }
    if (status == RTCAN)
      return false;
    if (status != RTKWORD)
      continue;
    wchar_t typed[132] = {};
    kvedGetInput(typed, 132);
    const std::wstring word(typed);
    if (isTrueWord(word, style.ignoreCase))
      return kvGetTrueColorFromInput(colour);
    if (sameColorWord(word, L"COlor", style.ignoreCase))
      return kvGetBookColorFromInput(colour);
    const bool byLayer = sameColorWord(word, L"BYLayer", style.ignoreCase);
    const bool byBlock = sameColorWord(word, L"BYBlock", style.ignoreCase);
    if ((byLayer || byBlock) && !allowByLayerBlock) {
      colorSay(*style.badMeta, style.endLispOnMeta);
      continue;
    }
    if ((byLayer || byBlock) && style.setMethodFirst)
      colour.setColorMethod(byLayer ? OdCmEntityColor::kByLayer : OdCmEntityColor::kByBlock);
    if (kvcmGetColorFromACIName(colour, typed) == 0)
      return true;
    colorSay(*style.needName, true);
  }
}

bool hasPrefixIgnoringCase(const std::wstring& whole, const std::wstring& prefix) {
  if (prefix.size() > whole.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(whole[i]) != std::towlower(prefix[i]))
      return false;
  }
  return true;
}

}  // namespace

bool kvedSetColorPrompt(wchar_t* prompt, OdCmColor& colour, bool allowByLayerBlock) {
  ColorPromptStyle style{std::wstring(prompt ? prompt : L"") + colorText(kNewColor) + defaultOf(colour),
                    false, false, false, true, false, &kBadIndex, &kBadMeta, &kNeedName};
  return askColourWith(style, colour, allowByLayerBlock, nullptr);
}

bool kvedSetColorPromptEx(wchar_t* prompt, OdCmColor& colour, bool allowByLayerBlock, int& sign,
                          bool allowNegative) {
  ColorPromptStyle style{std::wstring(prompt ? prompt : L"") + colorText(kNewColorEx),
                    false, allowNegative, false, true, true, &kBadIndexEx, &kBadMetaEx, &kNeedNameEx};
  return askColourWith(style, colour, allowByLayerBlock, &sign);
}

bool kvedSetColorPromptExt(const wchar_t* defaultText, OdCmColor& colour, bool allowByLayerBlock) {
  const std::wstring shown = defaultText ? L"<" + std::wstring(defaultText) + L">: " : defaultOf(colour);
  ColorPromptStyle style{L"\n" + colorText(kNewColor) + shown, true, false, true, false, false,
                    &kBadIndex, &kBadMeta, &kNeedName};
  return askColourWith(style, colour, allowByLayerBlock, nullptr);
}

bool kvGetTrueColorFromInput(OdCmColor& colour) {
  const std::wstring prompt = colorText(kTruePrompt);
  for (;;) {
    kvedInitGet(128, nullptr);
    int value = 0;
    const int status = kvedGetInt(prompt.c_str(), &value);
    if (status == RTCAN)
      return false;
    if (status == RTNORM) {
      colorSay(kTrueRefused, true);
      continue;
    }
    wchar_t typed[132] = {};
    kvedGetInput(typed, 132);
    if (kvcmGetColorFromRGBName(colour, typed) != 208)
      return true;
    colorSay(kTrueRefused, true);
  }
}

bool kvGetBookColorFromInput(OdCmColor& colour) {
  if (colour.hasBookName()) {
    lastBook() = colour.bookName().c_str();
    lastColor() = colour.colorNameForDisplay().c_str();
    const size_t dollar = lastColor().find(L'$');
    if (dollar != std::wstring::npos)
      lastColor() = lastColor().substr(dollar + 1);
  }
  const bool withDefault = !lastBook().empty();
  OdArray<OdString> names, files;
  EnumBookNames(names, files);

  std::wstring book;
  for (;;) {
    const std::wstring prompt =
        withDefault ? colorText(kBookWithDefault) + L"<" + lastBook() + L">:" : colorText(kBookPrompt);
    wchar_t typed[132] = {};
    const int status = kvedGetString(1, prompt.c_str(), typed, 132);
    if (status == RTCAN)
      return false;
    if (status != RTNORM)
      continue;
    const std::wstring answer(typed);
    if (answer.empty()) {
      if (withDefault) {
        book = lastBook();
        break;
      }
      colorSay(kNoBook, true);
      continue;
    }
    if (answer.size() <= 3) {
      colorSay(kNoBook, true);
      continue;
    }
    book.clear();
    for (const OdString& name : names) {
      if (hasPrefixIgnoringCase(name.c_str(), answer)) {
        book = name.c_str();
        break;
      }
    }
    if (!book.empty())
      break;
    colorSay(kNoBook, true);
  }
  for (;;) {
    const std::wstring prompt =
        withDefault ? colorText(kColorWithDefault) + L"<" + lastColor() + L">:" : colorText(kColorPrompt);
    wchar_t typed[132] = {};
    const int status = kvedGetString(1, prompt.c_str(), typed, 132);
    if (status == RTCAN)
      return false;
    if (status != RTNORM)
      continue;
    std::wstring name(typed);
    if (name.empty()) {
      if (!withDefault) {
        colorSay(kNoColor, true);
        continue;
      }
      name = lastColor();
    }
    if (kvcmGetColorFromColorBookName(colour, book.c_str(), name.c_str()) == 0) {
      lastBook() = colour.bookName().c_str();
      lastColor() = colour.colorName().c_str();
      return true;
    }
    colorSay(kNoColor, true);
  }
}

bool kvGetBookPath(OdArray<OdString>& folders) {
  CKvEdRegistry profile;
  if (CKvEdRegistry::GetCurrentProfileKeyEx(profile) != ERROR_SUCCESS)
    return false;
  CKvEdRegistry general;
  if (profile.openSubKey(L"General", general) != ERROR_SUCCESS)
    return false;
  CString value;
  if (general.GetValueS(L"ColorBookLocation", value) == 0)
    return false;
  const std::wstring listed(value.GetString());
  size_t start = 0;
  while (start < listed.size()) {
    const size_t end = listed.find(L';', start);
    const std::wstring piece = listed.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (piece.empty())
      break;
    const std::wstring folder = piece + L"\\";
    wchar_t expanded[2048] = {};
    const DWORD length = ExpandEnvironmentStringsW(folder.c_str(), expanded, 2048);
    folders.append(OdString(length > 0 && length <= 2048 ? expanded : folder.c_str()));
    if (end == std::wstring::npos)
      break;
    start = end + 1;
  }
  return true;
}

bool EnumBookNames(OdArray<OdString>& names, OdArray<OdString>& files) {
  OdArray<OdString> folders;
  kvGetBookPath(folders);
  // A book that cannot be read is left out and reported, but hides none of
  // the others: names and files stay side by side.
  bool allRead = true;
  for (const OdString& folder : folders) {
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((std::wstring(folder.c_str()) + L"*.acb").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
      continue;
    do {
      const std::wstring name(found.cFileName);
      if (name == L"." || name == L"..")
        continue;
      const std::wstring path = std::wstring(folder.c_str()) + L"\\" + name;
      ZarnColorBook book;
      if (!zarnReadColorBook(path, book)) {
        allRead = false;
        continue;
      }
      files.append(OdString(path.c_str()));
      names.append(OdString(book.name.c_str()));
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return allRead;
}

bool kvGetEnvPath(const OdString& name, OdArray<OdString>& folders) {
  wchar_t value[512] = {};
  if (kvedGetEnv(name.c_str(), value, 512) != RTNORM || value[0] == 0)
    return false;
  const std::wstring listed(value);
  size_t start = 0;
  for (;;) {
    const size_t end = listed.find(L';', start);
    if (end == std::wstring::npos) {
      folders.append(OdString(listed.substr(start).c_str()));
      break;
    }
    folders.append(OdString(listed.substr(start, end - start).c_str()));
    start = end + 1;
    if (start == listed.size())
      break;
  }
  return true;
}
