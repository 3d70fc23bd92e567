#include "CalcTokens.h"

#include "CalcUnits.h"

#include <host/NumberText.h>

#include <algorithm>

namespace {

// A number written with a feet mark may span "5", "'", "-", "6", " ", "1/2"...;
// one written with an exponent only its sign and digits.
struct JoinRule {
  wchar_t marker;
  int maxFollowing;
  int unitMode;
};
constexpr JoinRule kJoinRules[] = {{L'\'', 6, kEngineeringUnits}, {L'E', 2, kScientificUnits}};

const JoinRule* joinRuleFor(const CString& token)
{
  for (const JoinRule& rule : kJoinRules)
    if (token.Find(rule.marker) >= 0)
      return &rule;
  return nullptr;
}

bool isDelimiter(wchar_t c)
{
  for (int i = 0; i < kCalcDelimiterCount; ++i)
    if (kCalcDelimiters[i] == c)
      return true;
  return false;
}

}  // namespace

int calcDelimiterPosition(const CString& token)
{
  if (token.GetLength() != 1)
    return -1;
  for (int i = 0; i < kCalcDelimiterCount; ++i)
    if (kCalcDelimiters[i] == token[0])
      return i;
  return -1;
}

std::vector<CString> splitCalcTokens(const CString& expression)
{
  std::vector<CString> tokens;
  CString pending;
  for (int i = 0; i < expression.GetLength(); ++i) {
    const wchar_t c = expression[i];
    if (!isDelimiter(c)) {
      pending += c;
      continue;
    }
    if (!pending.IsEmpty())
      tokens.push_back(pending);
    pending.Empty();
    tokens.push_back(CString(c));
  }
  if (!pending.IsEmpty())
    tokens.push_back(pending);
  return tokens;
}

void joinCalcNumberTokens(std::vector<CString>& tokens)
{
  for (size_t i = 0; i < tokens.size(); ++i) {
    const JoinRule* rule = joinRuleFor(tokens[i]);
    if (!rule)
      continue;
    for (size_t n = rule->maxFollowing; n >= 2; --n) {
      if (i + n >= tokens.size())
        continue;
      CString joined;
      for (size_t k = i; k <= i + n; ++k)
        joined += tokens[k];
      double value = 0.0;
      if (kvdbDisToF(joined, rule->unitMode, &value) != RTNORM)
        continue;
      tokens[i] = joined;
      tokens.erase(tokens.begin() + i + 1, tokens.begin() + i + n + 1);
      break;
    }
  }
  tokens.erase(std::remove(tokens.begin(), tokens.end(), CString(L" ")), tokens.end());
}
