#pragma once
// A command's or the drawing area's context menu: the host asks it for a
// pop-up menu (a pointer to its menu handle), lets it update the menu first,
// and hands it the command id the user picked.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/RxObject.h>

class OdEdUIContext : public OdRxObject {
public:
    // The address of the context's menu handle (an HMENU); null for none.
    virtual void* getMenuContext(const OdRxClass* objectClass, const OdArray<OdDbObjectId>& selected) = 0;
    virtual void onCommand(OdUInt32 command) = 0;
    virtual void OnUpdateMenu() {}
};
