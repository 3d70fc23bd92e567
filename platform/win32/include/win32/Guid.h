/*
 * Identifiers compare by content, so separate copies of one GUID are equal; != and IsEqualGUID
 * both rest on ==.
 */
#pragma once
// Interface identifiers, as the Windows headers lay them out.
#include <win32/Types.h>

#include <cstring>

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const GUID& REFIID;

inline bool operator==(const GUID& a, const GUID& b) {
  // Data4 needs memcmp, since == on two arrays would compare their addresses, not their 8 bytes.
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline BOOL IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }
