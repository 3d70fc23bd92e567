// Global memory blocks: each handle is a record of its own, known to a
// table, so a stale or foreign handle is refused instead of followed.
#include <win32/GlobalMemory.h>
#include <win32/LastError.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

// A handle is the address of one of these records, not of the memory it describes; bytes stays
// null for a block of size zero.
struct Block {
  size_t size = 0;
  unsigned locks = 0;
  void* bytes = nullptr;
};

std::mutex& tableLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_set<Block*>& liveBlocks() {
  static std::unordered_set<Block*>* blocks = new std::unordered_set<Block*>();  // outlives static destructors
  return *blocks;
}

// The block of a live handle, else null (the table lock held by the caller).
Block* blockOf(HGLOBAL memory) {
  Block* block = static_cast<Block*>(memory);
  // The pointer is only compared with the set's entries, never followed, so a handle that was
  // freed or never issued can be looked up without touching its memory.
  return liveBlocks().count(block) ? block : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t size) {
  Block* block = new (std::nothrow) Block();
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A size of zero still yields a live handle, but one without bytes: GlobalLock returns null for
  // it without setting an error.
  if (size > 0) {
    block->bytes = (flags & GMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
    if (!block->bytes) {
      delete block;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  block->size = size;
  // The block enters the table only once it is complete, so the failure paths above can drop it
  // without taking the lock.
  std::lock_guard<std::mutex> guard(tableLock());
  liveBlocks().insert(block);
  return block;
}

LPVOID GlobalLock(HGLOBAL memory) {
  std::lock_guard<std::mutex> guard(tableLock());
  Block* block = blockOf(memory);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!block->bytes) return nullptr;
  ++block->locks;
  return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  std::lock_guard<std::mutex> guard(tableLock());
  Block* block = blockOf(memory);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  // After two locks, the first unlock leaves 1 and returns TRUE; the second leaves 0 and returns
  // FALSE with ERROR_SUCCESS, which tells the last unlock apart from a failure.
  if (--block->locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

size_t GlobalSize(HGLOBAL memory) {
  std::lock_guard<std::mutex> guard(tableLock());
  Block* block = blockOf(memory);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

// Null means success and the handle itself means failure. The lock count is not consulted.
HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  Block* block = nullptr;
  {
    std::lock_guard<std::mutex> guard(tableLock());
    block = blockOf(memory);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return memory;
    }
    // Of two threads freeing the same handle, only the one that erases it here goes on, so the
    // memory can be released after the table lock is dropped.
    liveBlocks().erase(block);
  }
  std::free(block->bytes);
  delete block;
  return nullptr;
}

size_t zarnGlobalLiveBlocks() {
  std::lock_guard<std::mutex> guard(tableLock());
  return liveBlocks().size();
}
