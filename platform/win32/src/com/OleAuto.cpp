// BSTR strings and VARIANT values.
#include <win32/OleAuto.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Goes up for each block SysAllocStringLen returns and down for each non-null SysFreeString, so a
// count that does not come back to its earlier level means a BSTR was not freed.
std::atomic<long> liveStrings{0};

// A BSTR carries its length in the word before its first character.
UINT* lengthOf(BSTR text) { return reinterpret_cast<UINT*>(text) - 1; }

}  // namespace

BSTR SysAllocStringLen(LPCWSTR text, UINT length) {
  // One UINT for the length, then the characters and a terminator: length 3 takes a UINT and 4
  // WCHARs. The cast to size_t comes before the + 1 so that the largest UINT does not wrap to 0.
  auto* block = static_cast<UINT*>(std::malloc(sizeof(UINT) + (static_cast<size_t>(length) + 1) * sizeof(WCHAR)));
  if (!block) return nullptr;
  *block = length;
  BSTR result = reinterpret_cast<BSTR>(block + 1);
  // Null text is allowed and gives length zero characters for the caller to fill in.
  if (text)
    std::wmemcpy(result, text, length);
  else
    std::wmemset(result, L'\0', length);
  result[length] = L'\0';
  ++liveStrings;
  return result;
}

BSTR SysAllocString(LPCWSTR text) {
  return text ? SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text))) : nullptr;
}

void SysFreeString(BSTR text) {
  if (!text) return;
  --liveStrings;
  std::free(lengthOf(text));
}

UINT SysStringLen(BSTR text) { return text ? *lengthOf(text) : 0; }

void VariantInit(VARIANTARG* value) {
  if (!value) return;
  std::memset(value, 0, sizeof(VARIANTARG));
  value->vt = VT_EMPTY;
}

// Releases what the value owns according to vt; a type without a case is only reset.
HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  switch (value->vt) {
    case VT_BSTR:
      SysFreeString(value->bstrVal);
      break;
    case VT_UNKNOWN:
      if (value->punkVal) value->punkVal->Release();
      break;
    case VT_DISPATCH:
      if (value->pdispVal) value->pdispVal->Release();
      break;
    default:
      break;
  }
  // Back at VT_EMPTY, a second clear finds nothing to release.
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source) {
  if (!target || !source) return E_INVALIDARG;
  // Clearing the target would otherwise free the source's own content.
  if (target == source) return S_OK;
  VariantClear(target);
  *target = *source;
  // After the plain copy both values hold the same pointer, so the target needs its own string or
  // reference here.
  switch (source->vt) {
    case VT_BSTR:
      // Passing the stored length keeps characters after an embedded null. A null source string
      // becomes an allocated empty one.
      target->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      break;
    case VT_UNKNOWN:
      if (target->punkVal) target->punkVal->AddRef();
      break;
    case VT_DISPATCH:
      if (target->pdispVal) target->pdispVal->AddRef();
      break;
    default:
      break;
  }
  return S_OK;
}

long zarnBstrLiveCount() { return liveStrings.load(); }
