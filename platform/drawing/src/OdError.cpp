/*
 * Error objects that pair a result code with an optional description. The derived types fix the
 * code and, where they are given a class or file name, build the description from the code's text
 * plus that detail. An error without a description gets its text from the code.
 */
#include <drawing/OdError.h>
#include <drawing/RxClass.h>

OdError::OdError(OdResult code) : m_code(code) {}

OdError::OdError(OdResult code, const OdString& description)
    : m_code(code), m_description(description) {}

OdError::OdError(const OdString& description) : m_code(eExtendedError), m_description(description) {}

// The code's text is looked up on each call, not when the error is made; an empty description
// passed in falls back the same way.
OdString OdError::description() const {
  return m_description.isEmpty() ? OdResultToString(m_code) : m_description;
}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}

namespace {

// Lets the message be built when either class pointer is null.
OdString classNameOf(const OdRxClass* rxClass) {
  return rxClass ? rxClass->name() : OdString(L"(none)");
}

}  // namespace

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass,
                                                       const OdRxClass* expectedClass)
    : OdError(eNotThatKindOfClass, OdResultToString(eNotThatKindOfClass) + L": " +
                                       classNameOf(objectClass) + L" is not a " +
                                       classNameOf(expectedClass)) {}

OdError_FileNotFound::OdError_FileNotFound(const OdString& fileName)
    : OdError(eFileNotFound, OdResultToString(eFileNotFound) + L": " + fileName) {}

OdError_CantOpenFile::OdError_CantOpenFile(const OdString& fileName)
    : OdError(eCantOpenFile, OdResultToString(eCantOpenFile) + L": " + fileName) {}
