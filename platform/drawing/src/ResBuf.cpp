/*
 * Builds, copies and frees singly linked chains of typed value buffers. valueKind reduces a
 * buffer's type code, whether a named RT code or a group code, to the kind of value its slot
 * holds. Building, duplicating and releasing all go by that kind, so they agree on which values
 * own heap memory: text and binary chunks. Buffers are made by odutNewRb and freed by odutRelRb,
 * which keep one shared count of live buffers in step.
 */
#include <drawing/DwgDataType.h>
#include <drawing/OdAlloc.h>
#include <drawing/ResBuf.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <cwchar>

namespace {

// Raised by odutNewRb and lowered once per buffer by odutRelRb; atomic, so threads may work on
// separate lists at once.
std::atomic<long> g_liveBuffers{0};

// What a buffer's value slot holds, by its type.
enum class ValueKind { kNone, kReal, kPoint2d, kPoint3d, kShort, kLong, kInt64, kText, kName, kBinary, kPointer, kUnknown };

// Handles are carried as text, 8-bit integers share the short slot, and the four sorts of object
// id all become names.
ValueKind groupCodeKind(int groupCode) {
  switch (oddbGroupCodeToType(groupCode)) {
    case OdDb::kDwgNull:
      return ValueKind::kNone;
    case OdDb::kDwgReal:
      return ValueKind::kReal;
    case OdDb::kDwgInt32:
      return ValueKind::kLong;
    case OdDb::kDwgInt16:
    case OdDb::kDwgInt8:
      return ValueKind::kShort;
    case OdDb::kDwgText:
    case OdDb::kDwgHandle:
      return ValueKind::kText;
    case OdDb::kDwgBChunk:
      return ValueKind::kBinary;
    case OdDb::kDwgHardOwnershipId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftPointerId:
      return ValueKind::kName;
    case OdDb::kDwg3Real:
      return ValueKind::kPoint3d;
    case OdDb::kDwgInt64:
      return ValueKind::kInt64;
    case OdDb::kDwgNotRecognized:
      break;
  }
  return ValueKind::kUnknown;
}

// A code no case lists is taken as a group code when it lies below RTNONE; any other is unknown,
// which makes odutBuildList give up.
ValueKind valueKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return ValueKind::kReal;
    case RTPOINT:
      return ValueKind::kPoint2d;
    case RT3DPOINT:
      return ValueKind::kPoint3d;
    case RTSHORT:
      return ValueKind::kShort;
    case RTLONG:
      return ValueKind::kLong;
    case RTINT64:
      return ValueKind::kInt64;
    case RTSTR:
    case RTDXF0:
      return ValueKind::kText;
    case RTENAME:
    case RTPICKS:
      return ValueKind::kName;
    case RTBINARY:
      return ValueKind::kBinary;
    case RTVOID:
      return ValueKind::kPointer;
    case RTNONE:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
      return ValueKind::kNone;
    default:
      return type < RTNONE ? groupCodeKind(type) : ValueKind::kUnknown;
  }
}

char* copyChunk(const char* bytes, short length) {
  // An absent or empty chunk copies to null, without an allocation.
  if (!bytes || length <= 0)
    return nullptr;
  auto* copy = static_cast<char*>(odutNewBuffer(static_cast<size_t>(length)));
  if (copy)
    std::memcpy(copy, bytes, static_cast<size_t>(length));
  return copy;
}

// Reads one value of the kind from the argument list into the buffer.
void readResbufValue(resbuf* buffer, ValueKind kind, va_list& args) {
  // Each case must take exactly the argument the caller passed for that kind, or every later type
  // and value is read from the wrong place. The list comes by reference so that the caller's
  // position moves on too.
  switch (kind) {
    case ValueKind::kReal:
      buffer->resval.rreal = va_arg(args, double);
      break;
    case ValueKind::kPoint2d:
    case ValueKind::kPoint3d: {
      const double* point = va_arg(args, const double*);
      int count = kind == ValueKind::kPoint2d ? 2 : 3;
      // A null point leaves the zeros from odutNewRb, as does the third coordinate of a 2D point.
      for (int i = 0; point && i < count; ++i)
        buffer->resval.rpoint[i] = point[i];
      break;
    }
    case ValueKind::kShort:
      // A short passed through an ellipsis is promoted to int, so it has to be read as one.
      buffer->resval.rint = static_cast<short>(va_arg(args, int));
      break;
    case ValueKind::kLong:
      buffer->resval.rlong = static_cast<OdInt32>(va_arg(args, int));
      break;
    case ValueKind::kInt64:
      buffer->resval.mnInt64 = va_arg(args, OdInt64);
      break;
    case ValueKind::kText:
      // The buffer gets its own copy; the caller keeps its string.
      buffer->resval.rstring = odutNewString(va_arg(args, const OdChar*));
      break;
    case ValueKind::kName: {
      const long* name = va_arg(args, const long*);
      if (name) {
        buffer->resval.rlname[0] = name[0];
        buffer->resval.rlname[1] = name[1];
      }
      break;
    }
    case ValueKind::kBinary: {
      const tdx_binary* chunk = va_arg(args, const tdx_binary*);
      if (chunk) {
        buffer->resval.rbinary.clen = chunk->clen;
        buffer->resval.rbinary.buf = copyChunk(chunk->buf, chunk->clen);
      }
      break;
    }
    // These kinds take no argument: the next thing read is the next type.
    case ValueKind::kNone:
    case ValueKind::kPointer:
    case ValueKind::kUnknown:
      break;
  }
}

}  // namespace

resbuf* odutNewRb(int type) {
  auto* buffer = static_cast<resbuf*>(odrxAlloc(sizeof(resbuf)));
  if (!buffer)
    return nullptr;
  // The zeros end the chain at this buffer until another is linked, and stand as the value where
  // readResbufValue is handed a null pointer.
  std::memset(static_cast<void*>(buffer), 0, sizeof(resbuf));
  buffer->restype = static_cast<short>(type);
  ++g_liveBuffers;
  return buffer;
}

int odutRelRb(resbuf* list) {
  while (list) {
    // Read before the buffer is freed, since the link lives inside it.
    resbuf* next = list->rbnext;
    switch (valueKind(list->restype)) {
      case ValueKind::kText:
        odutDelString(list->resval.rstring);
        break;
      case ValueKind::kBinary:
        odutDelBuffer(list->resval.rbinary.buf);
        break;
      default:
        break;
    }
    odrxFree(list);
    --g_liveBuffers;
    list = next;
  }
  return RTNORM;
}

resbuf* odutRbDup(const resbuf* list) {
  resbuf* head = nullptr;
  // Points at the link to fill next, first head and then each copy's rbnext, so the first buffer
  // needs no special case.
  resbuf** tail = &head;
  for (; list; list = list->rbnext) {
    resbuf* copy = odutNewRb(list->restype);
    if (!copy) {
      // The chain built so far is released, so a failure yields null and never a shortened copy.
      odutRelRb(head);
      return nullptr;
    }
    // Copies the whole slot; text and binary pointers are then replaced by copies, or releasing
    // both chains would free the same memory twice.
    copy->resval = list->resval;
    switch (valueKind(list->restype)) {
      case ValueKind::kText:
        copy->resval.rstring = odutNewString(list->resval.rstring);
        break;
      case ValueKind::kBinary:
        copy->resval.rbinary.buf = copyChunk(list->resval.rbinary.buf, list->resval.rbinary.clen);
        break;
      default:
        break;
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

// Takes types each followed by its value, ended by 0 or RTNONE: (RTSHORT, 5, RTSTR, L"A", RTNONE)
// gives two buffers, holding 5 and a copy of "A". The caller releases the result with odutRelRb.
resbuf* odutBuildList(int type, ...) {
  va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (; type != 0 && type != RTNONE; type = va_arg(args, int)) {
    ValueKind kind = valueKind(type);
    // Type 0 ends the arguments, so group code 0 is passed as RTDXF0 and stored as 0. An unknown
    // kind stops the build, as the size of its argument can't be told.
    resbuf* buffer = kind == ValueKind::kUnknown ? nullptr : odutNewRb(type == RTDXF0 ? 0 : type);
    if (!buffer) {
      odutRelRb(head);
      head = nullptr;
      break;
    }
    readResbufValue(buffer, kind, args);
    *tail = buffer;
    tail = &buffer->rbnext;
  }
  va_end(args);
  return head;
}

OdChar* odutNewString(const OdChar* text) {
  if (!text)
    return nullptr;
  // Counts the terminator: "abc" takes four characters.
  size_t size = (std::wcslen(text) + 1) * sizeof(OdChar);
  auto* copy = static_cast<OdChar*>(odrxAlloc(size));
  if (copy)
    std::memcpy(copy, text, size);
  return copy;
}

void odutDelString(OdChar* text) {
  odrxFree(text);
}

void* odutNewBuffer(size_t size) {
  void* buffer = odrxAlloc(size);
  if (buffer)
    std::memset(buffer, 0, size);
  return buffer;
}

void odutDelBuffer(void* buffer) {
  odrxFree(buffer);
}

long odutRbLiveCount() {
  return g_liveBuffers.load();
}
