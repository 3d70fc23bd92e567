#pragma once
// The host's documents: each open drawing is a KvApDocument; the document
// manager opens, activates and closes them and tells its reactors.
#include <drawing/RxObject.h>

#include <memory>
#include <string>
#include <vector>

class OdDbDatabase;
class KvApDocument;
class CJwCommandContext;
class CJwUiContext;
class CJwSSGet;
class KvEdInputPointManager;
class CJwRefEditWorkingSet;

namespace zarn::host {
class DrawingVariables;
class CoordinateState;
}

// Notifications of the document manager. Reactors are not reference-counted
// by the manager: their owner adds, removes and deletes them.
class KvApDocManagerReactor : public OdRxObject {
public:
    virtual void documentCreateStarted(KvApDocument* document) {}
    virtual void documentCreated(KvApDocument* document) {}
    // The document is still whole; it is freed right after.
    virtual void documentToBeDestroyed(KvApDocument* document) {}
    // The document is gone; only its file name is left.
    virtual void documentDestroyed(const wchar_t* fileName) {}
    virtual void documentToBeActivated(KvApDocument* document) {}
    virtual void documentActivated(KvApDocument* document) {}
    virtual void documentBecameCurrent(KvApDocument* document) {}
    virtual void documentToBeDeactivated(KvApDocument* document) {}
    // A document that was being opened is given up (its drawing could not
    // be read): it is freed right after, without documentToBeDestroyed.
    virtual void documentCreateCanceled(KvApDocument* document) {}
    // A program's lock of a document changes (KvApDocLock modes): the
    // document's program lock before and after, and the document's overall
    // mode. A reactor may veto() during documentLockModeChanged: the lock
    // is then taken back, documentLockModeChangeVetoed follows and the lock
    // call fails.
    virtual void documentLockModeWillChange(KvApDocument* document, int myCurrentMode, int myNewMode, int currentMode,
                                            const wchar_t* globalCommandName) {}
    virtual void documentLockModeChangeVetoed(KvApDocument* document, const wchar_t* globalCommandName) {}
    virtual void documentLockModeChanged(KvApDocument* document, int myPreviousMode, int myCurrentMode,
                                         int currentMode, const wchar_t* globalCommandName) {}
    // Document activation was enabled (true) or disabled (false).
    virtual void documentActivationModified(bool newValue) {}

    // Refuses the lock change being told of.
    void veto();
};

// The host's document lock modes as programs name them.
namespace KvApDocLock {
enum Mode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 20, kRead = 32,
            kExclusiveWrite = 64 };
}

// The formats a document is saved in by default (the managed API's values).
namespace KvApSaveFormat {
enum Format { kUnknown = -1, kR12Dxf = 1, kR2000Dwg = 12, kR2018Dwg = 64, kNative = 64 };
}

class KvApDocument {
public:
    // The file name as the document was opened or created ("Drawing1.dwg").
    const wchar_t* fileName() const { return m_fileName.c_str(); }
    // The name shown to the user: the file name without its folder.
    const wchar_t* docTitle() const { return m_title.c_str(); }
    // The drawing was saved under another name (SAVEAS).
    void setFileName(const wchar_t* fileName);

    // The drawing's database: made with the document, freed with it right
    // after documentToBeDestroyed.
    OdDbDatabase* database() const;

    // The document's values of the per-drawing system variables.
    zarn::host::DrawingVariables& drawingVariables() { return *m_variables; }
    // The document's user coordinate systems and views.
    zarn::host::CoordinateState& coordinateState() { return *m_coordinates; }

    // The document's editor parts: who started the running command
    // (host/CommandContext.h) and how it is fed (host/UiContext.h), its
    // selection helper (host/SelectionHelper.h) and its input-point manager
    // (host/InputContext.h). Never null.
    CJwCommandContext* commandContext() const { return m_commandContext.get(); }
    CJwUiContext* uiContext() const { return m_uiContext.get(); }
    CJwSSGet* selectionHelper() const { return m_selection.get(); }
    KvEdInputPointManager* inputPointManager() const { return m_inputPoints.get(); }

    // The working set of the reference edit going on in the document
    // (host/RefEditWorkingSet.h); null when none is.
    CJwRefEditWorkingSet* refEditWorkingSet() const { return m_refEdit.get(); }
    void setRefEditWorkingSet(std::unique_ptr<CJwRefEditWorkingSet> workingSet);

    // Whether a command changed the drawing since it was opened or saved.
    bool hasUnsavedChanges() const { return m_unsavedChanges; }
    // Whether the document waits for a command: nothing runs in it (no
    // command, script or LISP expression while it is current).
    bool isQuiescent() const;
    void setUnsavedChanges(bool unsaved) { m_unsavedChanges = unsaved; }
    // A program keeps the changed state across its own edits: push saves
    // it, pop restores the last one saved (eNotApplicable when none is).
    void pushDbmod() { m_dbmodStack.push_back(m_unsavedChanges); }
    int popDbmod();

    // Opened read-only: the drawing may be looked at, not saved over.
    bool isReadOnly() const { return m_readOnly; }
    // The format SAVE writes this document in (KvApSaveFormat); the
    // manager's default when the document was made.
    int formatForSave() const { return m_formatForSave; }

    KvApDocument(const KvApDocument&) = delete;
    KvApDocument& operator=(const KvApDocument&) = delete;

private:
    friend class KvApDocumentManager;
    friend struct std::default_delete<KvApDocument>;
    // Without a database, the document makes a new drawing.
    KvApDocument(const wchar_t* fileName, OdDbDatabase* database);
    ~KvApDocument();

    std::wstring m_fileName;
    std::wstring m_title;
    std::unique_ptr<zarn::host::DrawingVariables> m_variables;
    std::unique_ptr<zarn::host::CoordinateState> m_coordinates;
    std::unique_ptr<CJwCommandContext> m_commandContext;
    std::unique_ptr<CJwUiContext> m_uiContext;
    std::unique_ptr<CJwSSGet> m_selection;
    std::unique_ptr<KvEdInputPointManager> m_inputPoints;
    std::unique_ptr<CJwRefEditWorkingSet> m_refEdit;
    OdSmartPtr<OdDbDatabase> m_database;
    bool m_unsavedChanges = false;
    std::vector<bool> m_dbmodStack;
    bool m_readOnly = false;
    int m_formatForSave = KvApSaveFormat::kNative;
};

class KvApDocumentManager {
public:
    KvApDocumentManager();
    ~KvApDocumentManager();   // closes what is still open, with notifications

    KvApDocumentManager(const KvApDocumentManager&) = delete;
    KvApDocumentManager& operator=(const KvApDocumentManager&) = delete;

    // The document commands work on, and the one the user sees; the same here.
    KvApDocument* curDocument() const { return m_current; }
    KvApDocument* mdiActiveDocument() const { return m_current; }

    int documentCount() const { return static_cast<int>(m_documents.size()); }
    // In the order they were opened; null for an index out of range.
    KvApDocument* documentAt(int index) const;
    bool contains(const KvApDocument* document) const;

    // Reactors are called in the order they were added. A reactor removed
    // during a notification is not called again, also not for the rest of
    // that notification; one added during a notification hears the next.
    void addReactor(KvApDocManagerReactor* reactor);
    void removeReactor(KvApDocManagerReactor* reactor);
    bool hasReactor(const KvApDocManagerReactor* reactor) const;

    // A new document, then made current: documentCreateStarted,
    // documentCreated, then the notifications of activateDocument.
    KvApDocument* newDocument(const wchar_t* fileName);
    // The same for a drawing already read (OPEN): the document holds it.
    KvApDocument* newDocument(const wchar_t* fileName, OdDbDatabase* database);
    // A program opens a drawing: documentCreateStarted, then the file is
    // read; when it cannot be, documentCreateCanceled and null, nothing
    // else changes; otherwise as newDocument.
    KvApDocument* openDocument(const wchar_t* fileName, bool readOnly);

    // The save format new documents take (KvApSaveFormat); false for a
    // value that is no format.
    int defaultFormatForSave() const { return m_defaultFormat; }
    bool setDefaultFormatForSave(int format);

    // Runs the function outside every document's command, as the host's
    // application context does; isApplicationContext tells meanwhile.
    void executeInApplicationContext(void (*function)(void*), void* data);
    bool isApplicationContext() const { return m_applicationContext > 0; }

    // The host's lock calls tell the reactors of a lock change through
    // these; notifyLockChanged answers whether a reactor vetoed it.
    void notifyLockWillChange(KvApDocument* document, int myCurrent, int myNew, int current, const wchar_t* command);
    bool notifyLockChanged(KvApDocument* document, int myPrevious, int myCurrent, int current, const wchar_t* command);
    void notifyLockVetoed(KvApDocument* document, const wchar_t* command);

    // documentToBeDestroyed, the document is freed, documentDestroyed with
    // its file name; when it was current, the document opened last of those
    // left is activated. False for a document this manager does not hold.
    // Closing the current document tells the editor's reactors first
    // (beginDocClose): one that vetoes keeps it open (docCloseAborted, false);
    // else docCloseWillStart. The manager's own shut-down closes unasked.
    bool closeDocument(KvApDocument* document);
    // Closes every document, the last opened first, asking nobody (the
    // host's shut-down).
    void closeAllDocuments();

    // documentToBeDeactivated (the current one), documentToBeActivated,
    // documentActivated and documentBecameCurrent. Nothing happens for the
    // current document; false for a document this manager does not hold.
    bool activateDocument(KvApDocument* document);

    // While a program's prompt waits, another document may not become
    // active: activateDocument answers false then (unless none is current).
    // Calls nest; each disable takes one enable.
    // Reactors hear documentActivationModified when the state flips.
    void disableDocumentActivation();
    void enableDocumentActivation();
    bool isDocumentActivationEnabled() const { return m_activationDisabled == 0; }

private:
    template <class Notify>
    void notify(Notify&& call);
    bool closeDocument(KvApDocument* document, bool askEditor);
    friend class KvApDocManagerReactor;

    std::vector<std::unique_ptr<KvApDocument>> m_documents;
    KvApDocument* m_current = nullptr;
    std::vector<KvApDocManagerReactor*> m_reactors;
    int m_activationDisabled = 0;
    int m_defaultFormat = KvApSaveFormat::kNative;
    int m_applicationContext = 0;
    bool m_lockVetoed = false;
};

// The host's document manager; null while the host runs without one (as
// the editor launchers start it).
KvApDocumentManager* kvDocManagerPtr();

// Text sent to the document to run when the running command (or LISP call)
// ends, as if typed at "Command: " (a program's SendStringToExecute); "\n"
// parts its lines. Text for a document that is not current waits until it
// is. 0; eInvalidInput for a document the manager does not hold.
int zarnSendStringToExecute(KvApDocument* document, const wchar_t* text);

// A program's lock of the document in a KvApDocLock mode on behalf of the
// named command (null: none): the document manager's reactors hear the
// change and may veto it (eLockChangeInProgress then). kNone and kNotLocked
// lock nothing. 0, or the host's refusal.
int zarnLockDocumentAs(KvApDocument* document, int mode, const wchar_t* globalCommandName);
// The document's overall lock mode as a KvApDocLock mode: the running
// command's or, with includeProgramLocks, the innermost program lock when
// no command holds it; kNotLocked when nothing does.
int zarnDocumentLockMode(const KvApDocument* document, bool includeProgramLocks = true);

