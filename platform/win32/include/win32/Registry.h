#pragma once
// The registry, kept in a file between runs (see RegistryStore.h).
//
// Data in this API is the value's bytes as the caller holds them in memory.
// Strings are wchar_t, so their byte counts are in units of sizeof(wchar_t)
// (4 here): the system writes a text with (wcslen + 1) * sizeof(wchar_t)
// and reads back what it wrote. The file stores texts as UTF-8.
//
// Key and value names compare without regard to case; a key keeps the
// spelling it was created with. The five predefined keys are separate trees
// here (HKEY_CLASSES_ROOT is no view of the others). Each handle remembers
// the access it was opened with, and operations it does not allow fail with
// ERROR_ACCESS_DENIED, as on Windows. A key deleted while open makes every
// operation on its handles but RegCloseKey fail with ERROR_KEY_DELETED.
#include <win32/Types.h>

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000000))))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000002))))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000003))))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000005))))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

#define DELETE 0x00010000L
#define READ_CONTROL 0x00020000L
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_EXECUTE 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define MAXIMUM_ALLOWED 0x02000000L
#define GENERIC_ALL 0x10000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_READ 0x80000000L

#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L  // kept in memory only, never written to the file
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

#define RRF_RT_REG_NONE 0x00000001
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_REG_EXPAND_SZ 0x00000004
#define RRF_RT_REG_BINARY 0x00000008
#define RRF_RT_REG_DWORD 0x00000010
#define RRF_RT_REG_MULTI_SZ 0x00000020
#define RRF_RT_REG_QWORD 0x00000040
#define RRF_RT_DWORD (RRF_RT_REG_BINARY | RRF_RT_REG_DWORD)
#define RRF_RT_QWORD (RRF_RT_REG_BINARY | RRF_RT_REG_QWORD)
#define RRF_RT_ANY 0x0000FFFF
#define RRF_NOEXPAND 0x10000000
#define RRF_ZEROONFAILURE 0x20000000

extern "C" {

// A sub key starting with a backslash is ERROR_BAD_PATHNAME (HKEY_CLASSES_ROOT
// excepted, as on Windows); an empty or null sub key opens the key itself again.
DECLSPEC_EXPORT LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
DECLSPEC_EXPORT LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass,
                                        DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES security,
                                        PHKEY result, LPDWORD disposition);
// Closing a predefined key does nothing and succeeds.
DECLSPEC_EXPORT LSTATUS RegCloseKey(HKEY key);

// A null or empty name is the key's unnamed value. With data null the size
// is reported; a short buffer gives ERROR_MORE_DATA and the size needed.
DECLSPEC_EXPORT LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                         LPDWORD size);
DECLSPEC_EXPORT LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                       DWORD size);
// RegQueryValueExW with a sub key, a type filter (RRF_RT_*), strings always
// terminated and REG_EXPAND_SZ expanded unless RRF_NOEXPAND.
DECLSPEC_EXPORT LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD flags, LPDWORD type,
                                     PVOID data, LPDWORD size);
DECLSPEC_EXPORT LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);

// A key with sub keys is not deleted: ERROR_ACCESS_DENIED, as on Windows.
DECLSPEC_EXPORT LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// The same; the registry view flags (KEY_WOW64_*) change nothing here.
DECLSPEC_EXPORT LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM view, DWORD reserved);
// The sub key with everything below it; a null sub key empties the key itself.
DECLSPEC_EXPORT LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey);

// Sub keys in the order of their names ignoring case; values in the order
// they were first set. nameSize in characters: in, the buffer's size; out,
// the name's length. ERROR_NO_MORE_ITEMS past the end.
DECLSPEC_EXPORT LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                      LPWSTR keyClass, LPDWORD classSize, PFILETIME lastWriteTime);
DECLSPEC_EXPORT LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                      LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Lengths in characters without terminator; the largest data in bytes.
// Keys have no class and no recorded write time here (both come back empty).
DECLSPEC_EXPORT LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                         LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                         LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                         LPDWORD securityDescriptorSize, PFILETIME lastWriteTime);
// Writes what changed to the file now (RegistryStore.h); whether that failed.
DECLSPEC_EXPORT LSTATUS RegFlushKey(HKEY key);

}  // extern "C"
