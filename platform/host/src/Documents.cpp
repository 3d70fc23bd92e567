/*
 * Holds the session's open documents, creates, opens, activates and closes them, and tells the
 * registered reactors as it goes. The manager owns the documents; at most one of them is current,
 * and its database is made the host's working one. Creating or opening puts the document in the
 * list and then activates it, and closing the current one passes the role to the last one left.
 * Reactors run in the middle of these steps and may change the lists, so membership is tested
 * again at several points. The manager itself sits in one slot that the session opens and closes.
 */
#include <host/Documents.h>

#include "CommandState.h"
#include "CoordinateState.h"
#include "DocumentManagerSlot.h"
#include "DrawingVariables.h"

#include <host/CommandContext.h>
#include <host/EditorReactor.h>
#include <host/InputContext.h>
#include <host/RefEditWorkingSet.h>
#include <host/SelectionHelper.h>
#include <host/UiContext.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

#include <algorithm>
#include <utility>

KvApDocument::KvApDocument(const wchar_t* fileName, OdDbDatabase* database)
    : m_fileName(fileName ? fileName : L"")
    , m_variables(std::make_unique<zarn::host::DrawingVariables>())
    , m_coordinates(std::make_unique<zarn::host::CoordinateState>())
    , m_commandContext(std::make_unique<CJwCommandContext>())
    , m_uiContext(std::make_unique<CJwUiContext>())
    , m_selection(std::make_unique<CJwSSGet>(this))
    , m_inputPoints(std::make_unique<KvEdInputPointManager>())
    , m_database(database ? OdDbDatabasePtr(database) : oddbHostApplicationServices()->createDatabase(true))
{
    setFileName(fileName);
}

void KvApDocument::setFileName(const wchar_t* fileName)
{
    m_fileName = fileName ? fileName : L"";
    // C:\work\plan.dwg gets the title plan.dwg; a name without a separator is its own title.
    const size_t slash = m_fileName.find_last_of(L"\\/");
    m_title = slash == std::wstring::npos ? m_fileName : m_fileName.substr(slash + 1);
}

KvApDocument::~KvApDocument() = default;

OdDbDatabase* KvApDocument::database() const
{
    return m_database.get();
}

int KvApDocument::popDbmod()
{
    if (m_dbmodStack.empty())
        return eNotApplicable;
    m_unsavedChanges = m_dbmodStack.back();
    m_dbmodStack.pop_back();
    return 0;
}

void KvApDocManagerReactor::veto()
{
    // Only sets a flag, which notifyLockChanged hands to its caller once the reactors have been
    // told.
    if (KvApDocumentManager* manager = kvDocManagerPtr())
        manager->m_lockVetoed = true;
}

KvApDocumentManager::KvApDocumentManager() = default;

KvApDocumentManager::~KvApDocumentManager()
{
    closeAllDocuments();
}

void KvApDocumentManager::closeAllDocuments()
{
    // The editor is not asked: a refused close would leave the document in the list and this loop
    // would not end.
    while (!m_documents.empty())
        closeDocument(m_documents.back().get(), false);
}

KvApDocument* KvApDocumentManager::documentAt(int index) const
{
    if (index < 0 || index >= documentCount())
        return nullptr;
    return m_documents[static_cast<size_t>(index)].get();
}

bool KvApDocumentManager::contains(const KvApDocument* document) const
{
    // Compares addresses without looking into the document, so a pointer to one already closed can
    // be asked about.
    return document && std::any_of(m_documents.begin(), m_documents.end(),
                                   [document](const auto& held) { return held.get() == document; });
}

void KvApDocumentManager::addReactor(KvApDocManagerReactor* reactor)
{
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void KvApDocumentManager::removeReactor(KvApDocManagerReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool KvApDocumentManager::hasReactor(const KvApDocManagerReactor* reactor) const
{
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

template <class Notify>
void KvApDocumentManager::notify(Notify&& call)
{
    // A reactor may remove itself or others (and delete them) while it is
    // told: each one is checked again just before it is called.
    const std::vector<KvApDocManagerReactor*> snapshot = m_reactors;
    // Works through the copy, since a call that adds or removes a reactor could invalidate
    // iterators into m_reactors; one added meanwhile waits for the next event.
    for (KvApDocManagerReactor* reactor : snapshot)
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            call(reactor);
}

KvApDocument* KvApDocumentManager::newDocument(const wchar_t* fileName)
{
    return newDocument(fileName, nullptr);
}

KvApDocument* KvApDocumentManager::newDocument(const wchar_t* fileName, OdDbDatabase* database)
{
    std::unique_ptr<KvApDocument> created(new KvApDocument(fileName, database));
    KvApDocument* document = created.get();
    // A drawing read from a file opens in the UCS and view it was saved with.
    if (database)
        document->coordinateState().takeModelUcsAndViewFrom(*database);
    document->m_formatForSave = m_defaultFormat;
    // Sent before the document joins the list, so contains is still false for it here and true at
    // documentCreated.
    notify([document](KvApDocManagerReactor* r) { r->documentCreateStarted(document); });
    m_documents.push_back(std::move(created));
    notify([document](KvApDocManagerReactor* r) { r->documentCreated(document); });
    activateDocument(document);
    return document;
}

KvApDocument* KvApDocumentManager::openDocument(const wchar_t* fileName, bool readOnly)
{
    const std::wstring name = fileName ? fileName : L"";
    // The null makes the constructor create a fresh database, which the document holds until the
    // one read replaces it.
    std::unique_ptr<KvApDocument> created(new KvApDocument(name.c_str(), nullptr));
    KvApDocument* document = created.get();
    document->m_formatForSave = m_defaultFormat;
    document->m_readOnly = readOnly;
    notify([document](KvApDocManagerReactor* r) { r->documentCreateStarted(document); });
    OdDbDatabasePtr read;
    try {
        read = oddbHostApplicationServices()->readFile(OdString(name.c_str()));
    } catch (const OdError&) {
    }
    // A read that throws OdError leaves read null, so both kinds of failure end here. The reactors
    // hear of it while the document still exists; created destroys it on return.
    if (read.isNull()) {
        notify([document](KvApDocManagerReactor* r) { r->documentCreateCanceled(document); });
        return nullptr;
    }
    read->setFilename(OdString(name.c_str()));
    document->m_database = read;
    document->coordinateState().takeModelUcsAndViewFrom(*read);
    m_documents.push_back(std::move(created));
    notify([document](KvApDocManagerReactor* r) { r->documentCreated(document); });
    activateDocument(document);
    return document;
}

bool KvApDocumentManager::setDefaultFormatForSave(int format)
{
    static const int known[] = {1, 4, 5, 8, 9, 12, 13, 14, 15, 16, 24, 25, 26, 27, 36, 37, 38, 39,
                                48, 49, 50, 51, 60, 61, 62, 63, 64, 65, 66, 67};
    // An unlisted value changes nothing. A listed one goes to documents made from now on, since
    // each copies the default when it is created.
    if (std::find(std::begin(known), std::end(known), format) == std::end(known))
        return false;
    m_defaultFormat = format;
    return true;
}

void KvApDocumentManager::executeInApplicationContext(void (*function)(void*), void* data)
{
    if (!function)
        return;
    ++m_applicationContext;
    // The destructor lowers the depth even when function throws, and a count instead of a flag
    // lets calls nest.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_applicationContext};
    function(data);
}

void KvApDocumentManager::notifyLockWillChange(KvApDocument* document, int myCurrent, int myNew, int current,
                                               const wchar_t* command)
{
    notify([&](KvApDocManagerReactor* r) { r->documentLockModeWillChange(document, myCurrent, myNew, current, command); });
}

bool KvApDocumentManager::notifyLockChanged(KvApDocument* document, int myPrevious, int myCurrent, int current,
                                            const wchar_t* command)
{
    // Drops a veto left from outside this round, so the result speaks for these reactors alone.
    m_lockVetoed = false;
    notify([&](KvApDocManagerReactor* r) { r->documentLockModeChanged(document, myPrevious, myCurrent, current, command); });
    return std::exchange(m_lockVetoed, false);
}

void KvApDocumentManager::notifyLockVetoed(KvApDocument* document, const wchar_t* command)
{
    notify([&](KvApDocManagerReactor* r) { r->documentLockModeChangeVetoed(document, command); });
}

void KvApDocumentManager::disableDocumentActivation()
{
    // Calls nest: two disables need two enables, and reactors hear only of the first and the last.
    if (m_activationDisabled++ == 0)
        notify([](KvApDocManagerReactor* r) { r->documentActivationModified(false); });
}

void KvApDocumentManager::enableDocumentActivation()
{
    if (m_activationDisabled > 0 && --m_activationDisabled == 0)
        notify([](KvApDocManagerReactor* r) { r->documentActivationModified(true); });
}

bool KvApDocumentManager::closeDocument(KvApDocument* document)
{
    return closeDocument(document, true);
}

bool KvApDocumentManager::closeDocument(KvApDocument* document, bool askEditor)
{
    if (!contains(document))
        return false;
    OdEditor* editor = askEditor && document == m_current ? odedEditor() : nullptr;
    if (editor) {
        editor->enableVeto(false);
        editor->fireBeginDocClose(document->database());
        const bool vetoed = editor->isVetoed();
        editor->enableVeto(false);
        // Editor reactors may themselves have closed the document, so it is looked up before its
        // database is touched again.
        if (vetoed || !contains(document)) {
            if (contains(document))
                editor->fireDocCloseAborted(document->database());
            return false;
        }
        editor->fireDocCloseWillStart(document->database());
        if (!contains(document))
            return false;
    }
    notify([document](KvApDocManagerReactor* r) { r->documentToBeDestroyed(document); });

    // Copied now because the erase below destroys the document, and documentDestroyed still has to
    // give its name.
    const std::wstring fileName = document->fileName();
    const bool wasCurrent = m_current == document;
    // Cleared before the document goes, so reactors find no pointer to a destroyed one; with no
    // current document, activateDocument also gets past its test for disabled activation.
    if (wasCurrent)
        m_current = nullptr;
    const auto held = std::find_if(m_documents.begin(), m_documents.end(),
                                   [document](const auto& d) { return d.get() == document; });
    m_documents.erase(held);

    notify([&fileName](KvApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
    // With A, B and C open in that order and B current, closing B activates C, the last in the
    // list; closing A leaves B current.
    if (wasCurrent && !m_documents.empty())
        activateDocument(m_documents.back().get());
    return true;
}

bool KvApDocumentManager::activateDocument(KvApDocument* document)
{
    if (!contains(document))
        return false;
    if (document == m_current)
        return true;
    // Disabled activation blocks only a switch; with no current document, one can still become
    // current.
    if (m_current && m_activationDisabled > 0)
        return false;
    if (KvApDocument* previous = m_current)
        notify([previous](KvApDocManagerReactor* r) { r->documentToBeDeactivated(previous); });
    notify([document](KvApDocManagerReactor* r) { r->documentToBeActivated(document); });
    m_current = document;
    oddbHostApplicationServices()->setWorkingDatabase(document->database());
    notify([document](KvApDocManagerReactor* r) { r->documentActivated(document); });
    notify([document](KvApDocManagerReactor* r) { r->documentBecameCurrent(document); });
    return true;
}

namespace {

std::unique_ptr<KvApDocumentManager>& managerSlot()
{
    static std::unique_ptr<KvApDocumentManager> manager;
    return manager;
}

}  // namespace

KvApDocumentManager* kvDocManagerPtr()
{
    return managerSlot().get();
}

namespace zarn::host {

void openDocumentManager()
{
    closeDocumentManager();
    managerSlot() = std::make_unique<KvApDocumentManager>();
}

void closeDocumentManager()
{
    KvApDocumentManager* manager = managerSlot().get();
    if (!manager)
        return;
    // Reactors still find the manager while its documents close.
    manager->closeAllDocuments();
    // reset empties the slot before the destructor runs, so kvDocManagerPtr would be null if the
    // documents were closed only there.
    managerSlot().reset();
}

}  // namespace zarn::host

bool KvApDocument::isQuiescent() const
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    // The command flags are asked of the host, not of a document, so they are applied only to the
    // current one; any other counts as quiescent.
    if (!manager || manager->curDocument() != this)
        return true;
    return zarn::host::commandActiveFlags() == 0;
}
