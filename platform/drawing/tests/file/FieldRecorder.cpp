/*
 * Turns what an object files into a list of strings that can be compared. fieldsOf passes a
 * recorder to the object's dwgOutFields, which calls the write methods in the object's filing
 * order; each call adds one string, a word for the kind followed by the value. The list is
 * therefore ordered, and a value filed earlier or later shows as a difference. Reads give empty
 * values and the position stays 0, so the recorder serves output alone.
 */
#include "FieldRecorder.h"

#include <drawing/RxObjectImpl.h>

#include <win32/Utf16.h>

#include <cstdio>

namespace {

class FieldRecorder : public OdDbDwgFiler {
 public:
  explicit FieldRecorder(OdDbDatabase* database) : m_database(database) {}

  std::vector<std::string> fields;

  OdDb::FilerType filerType() const override { return OdDb::kCopyFiler; }
  OdDbDatabase* database() const override { return m_database; }

  void wrBool(bool value) override { add("bool ", value ? "1" : "0"); }
  // Whole numbers of every width are recorded alike, so a change of width alone does not show.
  void wrInt8(OdInt8 value) override { add("int ", std::to_string(value)); }
  void wrUInt8(OdUInt8 value) override { add("int ", std::to_string(value)); }
  void wrInt16(OdInt16 value) override { add("int ", std::to_string(value)); }
  void wrInt32(OdInt32 value) override { add("int ", std::to_string(value)); }
  void wrInt64(OdInt64 value) override { add("int ", std::to_string(value)); }
  void wrDouble(double value) override {
    char text[40];
    // 17 significant digits tell any two different finite doubles apart: 0.1 is recorded as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", value);
    add("real ", text);
  }
  void wrString(const OdString& value) override { add("text ", zarnToUtf8(value.str())); }
  void wrString(const OdChar16* value) override { add("text ", zarnToUtf8(zarnFromUtf16(value))); }
  void wrBytes(const void* buffer, OdUInt32 size) override {
    // Built with the length, so zero bytes inside the data are kept.
    add("bytes ", std::string(static_cast<const char*>(buffer), size));
  }
  void wrDbHandle(const OdDbHandle& handle) override { add("handle ", zarnToUtf8(handle.ascii().str())); }
  // The four kinds of reference share one word: the list tells which object is named, not how it
  // is owned or pointed to.
  void wrSoftOwnershipId(const OdDbObjectId& id) override { addId(id); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { addId(id); }
  void wrSoftPointerId(const OdDbObjectId& id) override { addId(id); }
  void wrHardPointerId(const OdDbObjectId& id) override { addId(id); }

  // Recording only.
  bool rdBool() override { return false; }
  OdInt8 rdInt8() override { return 0; }
  OdUInt8 rdUInt8() override { return 0; }
  OdInt16 rdInt16() override { return 0; }
  OdInt32 rdInt32() override { return 0; }
  OdInt64 rdInt64() override { return 0; }
  double rdDouble() override { return 0; }
  OdString rdString() override { return OdString(); }
  void rdBytes(void*, OdUInt32) override {}
  OdDbHandle rdDbHandle() override { return OdDbHandle(); }
  OdDbObjectId rdSoftOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdSoftPointerId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardPointerId() override { return OdDbObjectId(); }
  void seek(OdInt64, OdDb::FilerSeekType) override {}
  OdUInt64 tell() const override { return 0; }

 private:
  void add(const char* kind, const std::string& value) { fields.push_back(kind + value); }
  void addId(const OdDbObjectId& id) { add("id ", zarnToUtf8(id.getHandle().ascii().str())); }

  OdDbDatabase* m_database;
};

}  // namespace

// The object must not be null, as it is used unchecked.
std::vector<std::string> fieldsOf(const OdDbObject* object) {
  OdStaticRxObject<FieldRecorder> recorder(object->database());
  object->dwgOutFields(&recorder);
  return recorder.fields;
}
