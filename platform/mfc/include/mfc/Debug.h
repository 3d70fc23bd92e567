#pragma once
// MFC's and ATL's diagnostic macros. Release-build behaviour: checks vanish,
// VERIFY still evaluates its expression, ENSURE still throws.

#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)sizeof(pOb))
#define ASSERT_KINDOF(class_name, object) ((void)sizeof(object))
#define ASSERT_POINTER(p, type) ((void)sizeof(p))
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)0)
#define TRACE2(sz, p1, p2) ((void)0)
#define TRACE3(sz, p1, p2, p3) ((void)0)
#define DEBUG_ONLY(f) ((void)0)

#define ATLASSERT(expr) ((void)sizeof(!(expr)))
#define ATLVERIFY(expr) ((void)(expr))
#define ATLTRACE(...) ((void)0)
#define ATLTRACE2(...) ((void)0)

[[noreturn]] void AfxThrowInvalidArgException();

// Unlike ASSERT, these hold in release builds too: a broken precondition
// throws the invalid-argument exception.
#define ENSURE(cond) \
  do {                                   \
    if (!(cond)) AfxThrowInvalidArgException(); \
  } while (0)
#define ENSURE_ARG(cond) ENSURE(cond)
#define ENSURE_VALID(pOb) ENSURE((pOb) != nullptr)
