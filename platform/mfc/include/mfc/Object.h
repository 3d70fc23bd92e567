#pragma once
// CObject and MFC's run-time class records: class names, dynamic creation,
// IsKindOf, and the process-wide list that CRuntimeClass::FromName searches.
#include <win32/Types.h>

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                      // 0xFFFF for classes that are not serialisable
  CObject* (*m_pfnCreateObject)();     // null unless the class is dynamically creatable
  CRuntimeClass* m_pBaseClass;         // null only for CObject

  // A new object of this class, or null when the class cannot be created.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Search the classes registered with AfxClassInit, newest first.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CRuntimeClass* FromName(LPCWSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCWSTR lpszClassName);
};

// Adds a class to the process-wide list; a class already there is not added again.
void AfxClassInit(CRuntimeClass* pNewClass);

// A static registration object. Its destructor takes the class off the list
// again, so a module that is unloaded leaves no dangling record behind.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

  CRuntimeClass* m_pClass;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

// The record is constant-initialised (an address, not a call), so it is valid
// before any static constructor of any module runs.
#define DECLARE_DYNAMIC(class_name)                    \
 public:                                               \
  static const CRuntimeClass class##class_name;        \
  static CRuntimeClass* GetThisClass();                \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)            \
  const CRuntimeClass class_name::class##class_name = {                                 \
      #class_name, static_cast<int>(sizeof(class class_name)), wSchema, pfnNew,         \
      RUNTIME_CLASS(base_class_name)};                                                  \
  CRuntimeClass* class_name::GetThisClass() { return RUNTIME_CLASS(class_name); }       \
  CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)               \
  CObject* class_name::CreateObject() { return new class_name; }      \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

class CObject {
 public:
  static const CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();
  virtual CRuntimeClass* GetRuntimeClass() const;

  virtual ~CObject() = default;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;
  virtual void AssertValid() const {}

 protected:
  CObject() = default;

 private:
  // MFC objects are not copyable unless a class says otherwise.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};
