#pragma once
// What MFC's collection templates share: positions, element comparison and
// key hashing. A key type of one's own gets a HashKey specialisation.
#include <cstdint>
#include <type_traits>
#include <mfc/CString.h>
#include <win32/Types.h>

// An opaque place in a list or map; null means none.
struct __POSITION {};
typedef __POSITION* POSITION;

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using Key = std::decay_t<ARG_KEY>;
  if constexpr (std::is_pointer_v<Key>) {
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
  } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
    return static_cast<UINT>(static_cast<uint64_t>(key) >> 4);
  } else {
    static_assert(sizeof(Key) == 0, "this key type needs a HashKey specialisation");
    return 0;
  }
}

// Texts hash by their characters, case-sensitively.
template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key) {
  UINT hash = 0;
  if (key) {
    while (*key) hash = (hash << 5) + hash + static_cast<UINT>(*key++);
  }
  return hash;
}

template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) {
  UINT hash = 0;
  if (key) {
    while (*key) hash = (hash << 5) + hash + static_cast<unsigned char>(*key++);
  }
  return hash;
}

template <>
inline UINT HashKey<const CStringW&>(const CStringW& key) {
  return HashKey<LPCWSTR>(key.GetString());
}

template <>
inline UINT HashKey<CStringW>(CStringW key) {
  return HashKey<LPCWSTR>(key.GetString());
}
