/*
 * Holds the life cycle of the host's single system object: set-up, tear-down, and the sessions
 * that open and close the document manager. The current document is looked up through that manager
 * on each call, so it is null whenever no manager is open.
 */
#include <host/System.h>
#include <host/PreviewService.h>
#include <host/ui/MainFrame.h>

#include "DocumentManagerSlot.h"
#include "ProfileKeys.h"

#include <host/Documents.h>

const wchar_t* kvrxProductKey()
{
    return L"Software\\Tessarix\\Zarn\\R1";
}

KvApDocument* CJwDocumentContext::curDocument() const
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

CJwSystem* CJwSystem::instance()
{
    static CJwSystem system;
    return &system;
}

HWND CJwSystem::documentWindow(KvApDocument* document)
{
    if (!document)
        return nullptr;
    CView* view = kvedGetZarnDwgView();
    return view ? view->GetSafeHwnd() : nullptr;
}

void CJwSystem::initialize()
{
    zarn::host::ensureCurrentProfile();
    m_sysVars.loadSaved();
    // The host's own preview service, as modules ask for it.
    m_hooks.addHook(L"key_PreviewService", &zarnFillPreviewService);
}

void CJwSystem::uninitialize()
{
    m_hooks.clear();
    m_services.clear();
    m_sysVars.reset();
    m_documentContext.setSpecialInput(false);
    m_settings.reset();
    setHostApplication(nullptr);
    m_productInfo.setStandAloneMode(0);
}

void CJwSystem::setHostApplication(CJwHostApplication* application)
{
    // The system owns the application object. Without this test, setting the same pointer again
    // would delete the object and keep a dangling pointer.
    if (application == m_hostApplication)
        return;
    delete m_hostApplication;
    m_hostApplication = application;
}

void CJwSystem::startSession(bool withDocuments, const wchar_t* documentName)
{
    // Any earlier session ends first, even when the new one has no documents.
    endSession();
    if (!withDocuments)
        return;
    // Must come before the next line, which uses the manager pointer without a null test.
    zarn::host::openDocumentManager();
    kvDocManagerPtr()->newDocument(documentName);
}

void CJwSystem::endSession()
{
    zarn::host::closeDocumentManager();
    zarnEndUiSession();
}
