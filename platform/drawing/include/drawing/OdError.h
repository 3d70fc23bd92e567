#pragma once
// The drawing library's exception: a result code and a text. Callers catch
// it around drawing edits and keep the code as their result. It is not a
// std::exception, so handlers of standard exceptions let it pass.
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class OdRxClass;

class OdError {
 public:
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);
  // A text of its own, as eExtendedError.
  explicit OdError(const OdString& description);
  virtual ~OdError() = default;

  OdResult code() const { return m_code; }
  // The text given at construction, else the code's text.
  OdString description() const;

 private:
  OdResult m_code;
  OdString m_description;
};

class OdError_InvalidIndex : public OdError {
 public:
  OdError_InvalidIndex();
};

class OdError_NotThatKindOfClass : public OdError {
 public:
  OdError_NotThatKindOfClass();
  // Names both classes in the description; either may be null.
  OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* expectedClass);
};

class OdError_FileNotFound : public OdError {
 public:
  explicit OdError_FileNotFound(const OdString& fileName);
};

class OdError_CantOpenFile : public OdError {
 public:
  explicit OdError_CantOpenFile(const OdString& fileName);
};
