#pragma once
// kvdb calls on the objects of the current document's database: registered
// applications for extended data, and the reactor lists of objects.
#include <host/StatusCodes.h>

#include <drawing/DbObjectId.h>

// Registers the application name for extended data in the current
// document's database. RTNORM when it was added; RTERROR when it was
// registered already, is no valid name, or there is no document.
int kvdbRegApp(const wchar_t* appName);

// An entry of OdDbObject::reactors(): whether it names a persistent
// reactor, and that reactor's object (null for a transient one).
bool kvdbIsPersistentReactor(const void* reactor);
OdDbObjectId kvdbPersistentReactorObjectId(const void* reactor);

// Redraws the entity of the name on screen; nothing is drawn here. RTNORM
// for an entity of the current drawing that is not erased, else RTERROR.
int kvdbEntUpd(const long* entityName);
