/*
 * Gives the root object type its default answers on kind, protocol extensions, cloning and
 * comparison, mostly by asking the class that isA reports.
 */
#include <drawing/RxObject.h>

#include "RxRuntime.h"

OdRxClass* OdRxObject::desc() {
  return odrxRuntime().rootClass.get();
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* object) {
  return OdRxObjectPtr(object);
}

OdRxClass* OdRxObject::isA() const {
  return desc();
}

// A non-null result carries a reference that the caller must release.
OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const {
  if (!protocolClass)
    return nullptr;
  // Any object serves as its own extension for the root class; addRef matches the reference that
  // detach hands over below.
  if (protocolClass == OdRxObject::desc()) {
    auto* self = const_cast<OdRxObject*>(this);
    self->addRef();
    return self;
  }
  const OdRxClass* rxClass = isA();
  return rxClass ? rxClass->getX(protocolClass).detach() : nullptr;
}

OdRxObject* OdRxObject::x(const OdRxClass* protocolClass) const {
  OdRxObject* answer = queryX(protocolClass);
  if (!answer)
    throw OdError_NotThatKindOfClass(isA(), protocolClass);
  return answer;
}

bool OdRxObject::isKindOf(const OdRxClass* rxClass) const {
  const OdRxClass* own = isA();
  return own && rxClass && own->isDerivedFrom(rxClass);
}

// Null when the class has no constructor; otherwise the type must override copyFrom, whose default
// throws.
OdRxObjectPtr OdRxObject::clone() const {
  const OdRxClass* rxClass = isA();
  OdRxObjectPtr copy = rxClass ? rxClass->create() : OdRxObjectPtr();
  if (copy)
    copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject* /*source*/) {
  throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::comparedTo(const OdRxObject* /*other*/) const {
  return OdRx::kNotOrderable;
}

// With the default comparedTo, an object equals only itself.
bool OdRxObject::isEqualTo(const OdRxObject* other) const {
  return other == this || (other && comparedTo(other) == OdRx::kEqual);
}
