#pragma once
// COM streams and persistence: IStream over global memory
// (CreateStreamOnHGlobal), objects that save themselves to a stream
// (IPersistStream) or a file (IPersistFile), and OLE's object streams: a
// class id followed by the object's own data (OleSaveToStream,
// OleLoadFromStream).
#include <win32/Com.h>
#include <win32/Files.h>
#include <win32/GlobalMemory.h>

// LARGE_INTEGER as the file calls have it (win32/Files.h).
union ULARGE_INTEGER {
  ULONGLONG QuadPart;
};

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

struct ISequentialStream : IUnknown {
  // S_OK with *read bytes (fewer at the end of the stream).
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
  virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

 protected:
  ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;

 protected:
  ~IStream() = default;
};
typedef IStream* LPSTREAM;

struct IPersist : IUnknown {
  virtual HRESULT GetClassID(CLSID* clsid) = 0;

 protected:
  ~IPersist() = default;
};

struct IPersistStream : IPersist {
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;

 protected:
  ~IPersistStream() = default;
};
typedef IPersistStream* LPPERSISTSTREAM;

#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L

struct IPersistFile : IPersist {
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(LPCWSTR fileName, DWORD mode) = 0;
  // A null name saves to the file last loaded or saved; remember makes the
  // name given the object's file.
  virtual HRESULT Save(LPCWSTR fileName, BOOL remember) = 0;
  virtual HRESULT SaveCompleted(LPCWSTR fileName) = 0;
  // The object's file in task memory (CoTaskMemFree), S_FALSE without one.
  virtual HRESULT GetCurFile(LPWSTR* fileName) = 0;

 protected:
  ~IPersistFile() = default;
};

extern const IID IID_ISequentialStream;
extern const IID IID_IStream;
extern const IID IID_IPersist;
extern const IID IID_IPersistStream;
extern const IID IID_IPersistFile;

extern "C" {

// A stream over the block (a new one of no bytes for null); the stream's
// size is the block's. With deleteOnRelease the stream frees the block.
DECLSPEC_EXPORT HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream);
// The block under a stream CreateStreamOnHGlobal made; E_INVALIDARG for another.
DECLSPEC_EXPORT HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory);
DECLSPEC_EXPORT HRESULT WriteClassStm(LPSTREAM stream, REFCLSID clsid);
DECLSPEC_EXPORT HRESULT ReadClassStm(LPSTREAM stream, CLSID* clsid);
// The object's class id, then its own data.
DECLSPEC_EXPORT HRESULT OleSaveToStream(LPPERSISTSTREAM object, LPSTREAM stream);
// Reads a class id, makes an object of that class (CoCreateInstance), has
// it load the rest and asks it for the interface. STG_E_READFAULT when the
// stream is too short for a class id; the creation's failure otherwise.
DECLSPEC_EXPORT HRESULT OleLoadFromStream(LPSTREAM stream, REFIID iid, LPVOID* object);

}  // extern "C"
