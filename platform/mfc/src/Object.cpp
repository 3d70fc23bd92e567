#include <mfc/Object.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <vector>

#include <win32/Utf16.h>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};

CRuntimeClass* CObject::GetThisClass() { return RUNTIME_CLASS(CObject); }
CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

namespace {

// MFC's class list: the classes that modules registered, newest last.
struct ClassList {
  std::mutex mutex;
  std::vector<CRuntimeClass*> classes;
};

ClassList& classList() {
  static ClassList* list = new ClassList;  // outlives the static destructors of every module
  return *list;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass) {
    if (cls == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  ClassList& list = classList();
  std::lock_guard<std::mutex> lock(list.mutex);
  auto found = std::find_if(list.classes.rbegin(), list.classes.rend(), [&](const CRuntimeClass* cls) {
    return std::strcmp(cls->m_lpszClassName, lpszClassName) == 0;
  });
  return found == list.classes.rend() ? nullptr : *found;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  return FromName(zarnToUtf8(lpszClassName).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* cls = FromName(lpszClassName);
  return cls ? cls->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  CRuntimeClass* cls = FromName(lpszClassName);
  return cls ? cls->CreateObject() : nullptr;
}

void AfxClassInit(CRuntimeClass* pNewClass) {
  if (!pNewClass) return;
  ClassList& list = classList();
  std::lock_guard<std::mutex> lock(list.mutex);
  if (std::find(list.classes.begin(), list.classes.end(), pNewClass) == list.classes.end())
    list.classes.push_back(pNewClass);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { AfxClassInit(pNewClass); }

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassList& list = classList();
  std::lock_guard<std::mutex> lock(list.mutex);
  list.classes.erase(std::remove(list.classes.begin(), list.classes.end(), m_pClass), list.classes.end());
}
