#pragma once
// The host's wildcard matcher, as CAD users write patterns:
//   #  a digit                 @  a letter
//   .  a character that is neither digit nor letter
//   *  any run of characters   ?  any one character
//   [abc] [a-z] one of them    [~abc] any one but them
//   `  takes the next character as it is
//   ,  separates patterns: the text matches when one of them matches
//   ~  before a pattern: the text matches when that pattern does not
// Letters are Unicode letters (a Chinese character is one), and ignoring
// case folds as the drawing's names fold. RTNORM when the text matches,
// else RTERROR (also for a null text or pattern).
int kvutWcMatchEx(const wchar_t* text, const wchar_t* pattern, bool ignoreCase);
// With case counting.
int kvutWcMatch(const wchar_t* text, const wchar_t* pattern);
