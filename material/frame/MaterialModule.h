#pragma once
// What material sets up in the host when the host initialises it, takes
// back at unload, and the rule that disables the palette while other work
// runs.
#include <host/EditorReactor.h>
#include <host/InputContext.h>

#pragma GCC visibility push(hidden)

class CKvMaterialsPaletteSet;

// The one palette set; null before initModule, when it could not be made
// and after unload.
extern CKvMaterialsPaletteSet* materialsPaletteSet;

// Disables the shown palette while a command other than the palette's own
// three runs.
class CStMaterialEditorReactor : public OdEditorReactor {
 public:
  // The module owns it; the editor holds it without references.
  void addRef() override {}
  void release() override {}
  void commandWillStart(const wchar_t* globalName) override;
  void commandEnded(const wchar_t* globalName) override;
  void commandCancelled(const wchar_t* globalName) override;
  void commandFailed(const wchar_t* globalName) override;
};
extern CStMaterialEditorReactor* materialEditorReactor;

// Disables the shown palette while a corner is asked for outside any
// command (a selection window dragged in the drawing).
class CStMaterialInputContextReactor : public KvEdInputContextReactor {
 public:
  void beginGetCorner(const OdGePoint3d* firstCorner, const wchar_t* prompt, int initGetFlags,
                      const wchar_t* keywords) override;
  void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t* keyword) override;
};

void initModule();
void unloadModule();

// MATSTATE: 1 while the palette is shown, else 0.
struct resbuf* getMatState();
bool isMaterialsPaletteShown();
void enableMaterialsPalette(bool enable);
void onMaterialCommandEvent(const wchar_t* commandName, bool enable);

#pragma GCC visibility pop
