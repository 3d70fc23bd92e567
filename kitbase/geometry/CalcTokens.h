#pragma once
// Splitting an expression into tokens: the delimiters stand alone, the
// text between them forms operand tokens, and numbers that a delimiter
// split (1.5E+3, 5'-6) are joined again.
#include <mfc/CString.h>

#include <vector>

// The delimiters; a delimiter's position is its element type code.
inline constexpr const wchar_t kCalcDelimiters[] = L"<()[],+-/^&*@= ";
inline constexpr int kCalcDelimiterCount = 15;

// An expression holding one of these is refused without a message.
inline constexpr const wchar_t kCalcRefusedCharacters[] = L"~#%?";
// An operand holding one of these is an error.
inline constexpr const wchar_t kCalcInvalidCharacters[] = L"!:|\\;>{}";

// The delimiter's position, or -1 when the token is not a delimiter.
int calcDelimiterPosition(const CString& token);

std::vector<CString> splitCalcTokens(const CString& expression);

// Joins the tokens that the host reads as one number in scientific or
// engineering units, then drops the spaces.
void joinCalcNumberTokens(std::vector<CString>& tokens);
