#pragma once
// The host's system object: the one place where modules find the host's
// services (named services, keyed hooks, product information, system
// variables, the current document).
#include <host/CommandContext.h>
#include <host/HookRegistry.h>
#include <host/HostFunctions.h>
#include <host/ProfileStore.h>
#include <host/ServiceRegistry.h>
#include <host/SettingsService.h>
#include <host/SysVarRegistry.h>
#include <host/UiContext.h>
#include <host/ui/UiServices.h>

#include <win32/Types.h>

class KvApDocument;
class KvDbTextEditorFactory;
class CJwDrawingView;

// The host's key below HKEY_CURRENT_USER (no leading backslash), where its
// profiles and every module's settings live.
const wchar_t* kvrxProductKey();

class CJwProductInfo {
public:
    const wchar_t* productKey() const { return kvrxProductKey(); }
    // The product's title, the caption of its message boxes.
    const wchar_t* productTitle() const { return L"Tessarix"; }
    const wchar_t* productName() const { return L"Tessarix Zarn"; }
    // Whether the host's run time serves a program of its own (a launcher)
    // rather than the host's main window.
    void setStandAloneMode(int on) { m_standAlone = on != 0; }
    bool isStandAloneMode() const { return m_standAlone; }

private:
    bool m_standAlone = false;
};

// The application services of a program that embeds the host's run time
// (a launcher): the program's resource handles as its modules switch MFC's
// current handle. The system object keeps the one installed and deletes it
// when it is uninitialised.
class CJwHostApplication {
public:
    virtual ~CJwHostApplication() = default;
    // The handle the program's resources come from.
    virtual HINSTANCE defaultResourceHandle() { return nullptr; }
    // Makes the module (the default handle for null) MFC's current resource
    // handle, keeping the one before; pop brings the last kept one back.
    virtual void pushResourceHandle(HINSTANCE module) {}
    virtual void popResourceHandle() {}
};

// What the editor is working on now.
class CJwDocumentContext {
public:
    // The current document; null when none is open or the host runs
    // without documents.
    KvApDocument* curDocument() const;

    // The command line's special input mode, switched on around some prompts.
    void setSpecialInput(bool on) { m_specialInput = on; }
    bool specialInput() const { return m_specialInput; }

    // Who started the running command, and how it is fed, while no
    // document is open.
    CJwCommandContext* commandContext() { return &m_commandContext; }
    CJwUiContext* uiContext() { return &m_uiContext; }
    // The drawing view's display of transient drawables (host/DrawingView.h).
    CJwDrawingView* drawingView();

private:
    bool m_specialInput = false;
    CJwCommandContext m_commandContext;
    CJwUiContext m_uiContext;
};

class CJwSystem {
public:
    // The one system object of the process; it always exists.
    static CJwSystem* instance();

    const CJwProductInfo& productInfo() const { return m_productInfo; }
    CJwProductInfo& productInfo() { return m_productInfo; }
    // Keeps the program's application services (deleting any before); null
    // removes them.
    void setHostApplication(CJwHostApplication* application);
    CJwHostApplication* hostApplication() const { return m_hostApplication; }
    CJwHookRegistry& hookRegistry() { return m_hooks; }
    CJwServiceRegistry& serviceRegistry() { return m_services; }
    CJwSysVarRegistry& sysVarRegistry() { return m_sysVars; }
    CJwDocumentContext& documentContext() { return m_documentContext; }
    CJwUiServices* uiServices() { return CJwUiServices::instance(); }
    // The current profile's settings by section (host/ProfileStore.h).
    CJwProfileStore& profileStore() { return m_profileStore; }
    CJwSettingsService& settingsService() { return m_settings; }
    // The window of the document's view: the UI session's drawing view (the
    // host shows one document at a time); null for no document, or while no
    // UI session may start.
    HWND documentWindow(KvApDocument* document);
    // The host's function table (host/HostFunctions.h).
    CJwHostFunctions& hostFunctions() { return m_hostFunctions; }
    // The in-place text editor's factory (host/TextEditor.h).
    KvDbTextEditorFactory* textEditorFactory();

    // Makes the current profile (creating "<<Unnamed Profile>>" when there
    // is none) and reads the saved system variables.
    void initialize();
    // Forgets the hooks, services, module variables and session values.
    void uninitialize();

    // Opens the document manager with one new document (or runs without a
    // document manager), and closes it again.
    void startSession(bool withDocuments = true, const wchar_t* documentName = L"Drawing1.dwg");
    void endSession();

    CJwSystem(const CJwSystem&) = delete;
    CJwSystem& operator=(const CJwSystem&) = delete;

private:
    CJwSystem() = default;

    CJwProductInfo m_productInfo;
    CJwHookRegistry m_hooks;
    CJwServiceRegistry m_services;
    CJwSysVarRegistry m_sysVars;
    CJwDocumentContext m_documentContext;
    CJwProfileStore m_profileStore;
    CJwSettingsService m_settings;
    CJwHostFunctions m_hostFunctions;
    CJwHostApplication* m_hostApplication = nullptr;
};
