#pragma once
// A field: a text code whose value the drawing works out, attached to an
// object under a property name ("TEXT" for a text's contents). An object's
// fields live in its extension dictionary, in the dictionary "ACAD_FIELD"
// (OdDbObject::setField / getField). A code is plain text in which each
// "%<\_FldIdx n>%" stands for the value of child field n; other field
// expressions need the host's evaluators and show as "####".
#include <drawing/DbObject.h>

class OdDbField;
typedef OdSmartPtr<OdDbField> OdDbFieldPtr;
typedef OdArray<OdDbField*> OdDbFieldArray;

class OdDbField : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbField);

  // What getFieldCode gives and how setFieldCode takes a code.
  enum FieldCodeFlag {
    kFieldCode = 0x1,
    kEvaluatedText = 0x2,   // the value instead of the code
    kPreserveFields = 0x80,  // keep the children when none are given
    kTextField = 0x100,     // the code is a text holding field expressions
  };

  // The code; with kEvaluatedText, the value last worked out.
  OdString getFieldCode(int flags = 0) const;
  // Sets the code and the children (fields in the same database as this one
  // or in none; they become this field's own) and works the value out.
  // Without children, kPreserveFields keeps the children there.
  // eNotOpenForWrite; eWrongDatabase for a child of another drawing.
  OdResult setFieldCode(const OdString& code, int flags = 0, const OdDbFieldArray* children = nullptr);

  int evaluationOption() const;
  OdResult setEvaluationOption(int option);

  int childCount() const;
  OdDbObjectId childId(int index) const;

  // Works the value out again from the code and the children's values.
  OdResult evaluate();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // Children given are read directly, the others opened by id.
  OdString valueOf(const OdDbFieldArray* given = nullptr) const;

  OdString m_code;
  OdString m_value;
  int m_evaluationOption = 0;
  int m_codeFlags = 0;
  OdDbObjectIdArray m_children;
};
