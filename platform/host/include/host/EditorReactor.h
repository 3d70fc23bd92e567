#pragma once
// The host editor's reactors: told when the pick-first selection changes and
// after the host changed a system variable. The editor holds its reactors
// without references: their owner adds, removes and deletes them.
#include <drawing/RxObject.h>

class OdDbDatabase;
class OdGePoint3d;

class OdEditorReactor : public OdRxObject {
public:
    ODRX_DECLARE_MEMBERS(OdEditorReactor);

    virtual void pickfirstModified() {}
    // After a system variable was set; success is false when the value did
    // not take.
    virtual void sysVarChanged(const wchar_t* name, bool success) {}
    // Around every command the host runs, its own and the modules' alike,
    // with the command's global name in upper case; not around PALETTE,
    // which stands for a person working in a palette.
    virtual void commandWillStart(const wchar_t* globalName) {}
    virtual void commandEnded(const wchar_t* globalName) {}
    virtual void commandCancelled(const wchar_t* globalName) {}
    virtual void commandFailed(const wchar_t* globalName) {}
    // Before SAVE, SAVEAS and QSAVE (also the save QUIT makes) write the
    // database to the file of that name; commandWillStart has told the
    // command's name already.
    virtual void beginSave(OdDbDatabase* database, const wchar_t* intendedName) {}

    // Before a system variable is set, once its value was found acceptable.
    virtual void sysVarWillChange(const wchar_t* name) {}
    // QUIT: beginQuit first; quitAborted when the user keeps the session
    // (Cancel at the save question), else quitWillStart before it ends.
    virtual void beginQuit() {}
    virtual void quitAborted() {}
    virtual void quitWillStart() {}
    // A person double-clicked at the point of the drawing (world coordinates).
    virtual void beginDoubleClick(const OdGePoint3d& point) {}
    // The current document is about to close: beginDocClose may veto
    // (OdEditor::enableVeto); then docCloseAborted, else docCloseWillStart.
    virtual void beginDocClose(OdDbDatabase* database) {}
    virtual void docCloseAborted(OdDbDatabase* database) {}
    virtual void docCloseWillStart(OdDbDatabase* database) {}
    // The current view moved (ZOOM, PAN, VIEW restore and the like).
    virtual void viewChanged() {}
};

class OdEditor {
public:
    // Reactors are told in the order they were added; one added twice is
    // held once. A reactor removed during a notification is not called
    // again, also not for the rest of that notification.
    void addReactor(OdEditorReactor* reactor);
    void removeReactor(OdEditorReactor* reactor);
    bool hasReactor(const OdEditorReactor* reactor) const;
    int reactorCount() const;

    // What the host's selection and system variables report.
    void firePickfirstModified();
    void fireSysVarChanged(const wchar_t* name, bool success);
    void fireCommandWillStart(const wchar_t* globalName);
    void fireCommandEnded(const wchar_t* globalName);
    void fireCommandCancelled(const wchar_t* globalName);
    void fireCommandFailed(const wchar_t* globalName);
    void fireBeginSave(OdDbDatabase* database, const wchar_t* intendedName);
    void fireSysVarWillChange(const wchar_t* name);
    void fireBeginQuit();
    void fireQuitAborted();
    void fireQuitWillStart();
    // What a person's double click in the drawing view tells.
    void fireBeginDoubleClick(const OdGePoint3d& point);
    void fireViewChanged();
    void fireBeginDocClose(OdDbDatabase* database);
    void fireDocCloseAborted(OdDbDatabase* database);
    void fireDocCloseWillStart(OdDbDatabase* database);

    // A reactor refuses what it is told of (a document's close) while the
    // notification runs; the host reads and clears it afterwards.
    void enableVeto(bool veto);
    bool isVetoed() const;
};

// The host's editor; null while the host runs without one.
OdEditor* odedEditor();

// Runs the host without an editor (false) or with it again; the editor's
// reactors stay with it meanwhile.
void zarnSetEditorAvailable(bool available);
