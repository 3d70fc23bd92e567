#pragma once
// What shadekit sets up in the host when loaded and takes back at unload:
// its five commands and the editor reactor that purges unused temporary
// visual styles before a save.
#include <host/EditorReactor.h>

#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

class CSubShademodeEditorReactor : public OdEditorReactor {
 public:
  // The module owns it; the editor holds it without references.
  void addRef() override {}
  void release() override {}
  void commandWillStart(const wchar_t* globalName) override;
  void beginSave(OdDbDatabase* database, const wchar_t* intendedName) override;

  OdString lastCommand;
};

// Null while the module has none.
extern CSubShademodeEditorReactor* shademodeEditorReactor;

void initShadeModule();
void unloadShadeModule();

// Erases the current drawing's "*" visual styles that no viewport shows.
void purgeTemporaryVisualStyles();

#pragma GCC visibility pop
