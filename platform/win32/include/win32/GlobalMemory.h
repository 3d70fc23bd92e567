#pragma once
// kernel32's global memory: blocks handed out by handle, locked to reach
// their bytes. Blocks do not move here, but a handle is no pointer: only
// GlobalLock gives the address. Tests count the live blocks to see that
// every handle handed out was freed.
#include <win32/Types.h>

typedef HANDLE HGLOBAL;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

extern "C" {

// A new block of size bytes (zeroed with GMEM_ZEROINIT); null with
// ERROR_NOT_ENOUGH_MEMORY when it cannot be had. A block of 0 bytes is a
// handle whose lock gives null, as for a discarded block.
DECLSPEC_EXPORT HGLOBAL GlobalAlloc(UINT flags, size_t size);
// The block's address, its lock count raised; null for a handle that is no
// live block (ERROR_INVALID_HANDLE).
DECLSPEC_EXPORT LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block stays locked; FALSE once its count reaches zero
// (last error ERROR_SUCCESS), or for an unlocked or unknown handle.
DECLSPEC_EXPORT BOOL GlobalUnlock(HGLOBAL memory);
// The block's size in bytes; 0 for an unknown handle.
DECLSPEC_EXPORT size_t GlobalSize(HGLOBAL memory);
// Null when freed (a null handle frees nothing); the handle itself when it
// is no live block.
DECLSPEC_EXPORT HGLOBAL GlobalFree(HGLOBAL memory);

}  // extern "C"

// The blocks allocated and not yet freed, for tests.
size_t zarnGlobalLiveBlocks();
