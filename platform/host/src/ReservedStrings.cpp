/*
 * Compares text, ignoring case, with the one word that kind indexes: 0 is "ByLayer", 3
 * "Continuous". Null text or a kind outside gives false.
 */
#include <host/ReservedStrings.h>

#include <cwctype>

bool kvdbIsReservedString(const wchar_t* text, int kind) {
  static const wchar_t* const kWords[] = {L"ByLayer", L"ByBlock", L"Normal", L"Continuous"};
  if (!text || kind < 0 || kind >= static_cast<int>(sizeof kWords / sizeof kWords[0])) return false;
  const wchar_t* word = kWords[kind];
  for (; *text && *word; ++text, ++word)
    if (std::towlower(*text) != std::towlower(*word)) return false;
  return *text == 0 && *word == 0;
}
