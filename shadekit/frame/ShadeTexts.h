/*
 * Pairs each text's numeric id with a default string of the same name plus "Default". Callers pass
 * both to ResText, as the shade mode prompt does. A new text therefore needs an id and a
 * declaration here and a definition in ShadeTexts.cpp.
 */
#pragma once
// shadekit's texts: ids in sculptor's resource library (prompts and
// messages) and in the host keyword library (keyword lists), with the
// built-in defaults.
#pragma GCC visibility push(hidden)

namespace shadetext {

constexpr unsigned kPaperSpace = 5400;
constexpr unsigned kStylePrompt = 5401;
constexpr unsigned kStylePromptCurrent = 5402;
constexpr unsigned kStyleName = 5403;
constexpr unsigned kNoSuchStyle = 5404;
constexpr unsigned k2dWireframeName = 7254;
constexpr unsigned kSave2dWireframe = 7701;
constexpr unsigned kSaveName = 7702;
constexpr unsigned kSaveInvalidName = 7703;
constexpr unsigned kSavePaperSpace = 7704;
constexpr unsigned kSaveStandardName = 7705;
constexpr unsigned kSaveExists = 7706;
constexpr unsigned kSaveInUse = 7707;
constexpr unsigned kSaveReplace = 7708;
constexpr unsigned kShadeModePrompt = 9000;
// The ids from here on are keyword lists and are read with loadKeyword(), not load(), because they
// live in the other library.
constexpr unsigned kStyleKeywordsCurrent = 35084;
constexpr unsigned kStyleKeywords = 35085;
constexpr unsigned kReplaceKeywords = 35086;
constexpr unsigned kShadeModeKeywords = 64428;

// A const pointer at namespace scope is private to its source file by default. These extern
// declarations give the strings external linkage, so ShadeTexts.cpp must go on including this
// header for its definitions to be found.
extern const wchar_t* const kPaperSpaceDefault;
extern const wchar_t* const kStylePromptDefault;
extern const wchar_t* const kStylePromptCurrentDefault;
extern const wchar_t* const kStyleNameDefault;
extern const wchar_t* const kNoSuchStyleDefault;
extern const wchar_t* const k2dWireframeNameDefault;
extern const wchar_t* const kSave2dWireframeDefault;
extern const wchar_t* const kSaveNameDefault;
extern const wchar_t* const kSaveInvalidNameDefault;
extern const wchar_t* const kSavePaperSpaceDefault;
extern const wchar_t* const kSaveStandardNameDefault;
extern const wchar_t* const kSaveExistsDefault;
extern const wchar_t* const kSaveInUseDefault;
extern const wchar_t* const kSaveReplaceDefault;
extern const wchar_t* const kShadeModePromptDefault;
extern const wchar_t* const kStyleKeywordsCurrentDefault;
extern const wchar_t* const kStyleKeywordsDefault;
extern const wchar_t* const kReplaceKeywordsDefault;
extern const wchar_t* const kShadeModeKeywordsDefault;

}  // namespace shadetext

#pragma GCC visibility pop
