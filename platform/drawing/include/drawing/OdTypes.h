#pragma once
// The drawing library's base types. OdChar is wchar_t (4 bytes here); text
// in drawing files is converted at the file boundary, never here.
#include <cstddef>
#include <cstdint>

typedef wchar_t OdChar;
// A UTF-16 code unit, as the binary filing form hands texts over.
typedef char16_t OdChar16;

typedef int8_t OdInt8;
typedef int16_t OdInt16;
typedef int32_t OdInt32;
typedef int64_t OdInt64;
typedef uint8_t OdUInt8;
typedef uint16_t OdUInt16;
typedef uint32_t OdUInt32;
typedef uint64_t OdUInt64;
typedef intptr_t OdIntPtr;
typedef uintptr_t OdUIntPtr;
typedef bool OdBool;

#ifndef OD_T
#define OD_T(x) L##x
#endif
