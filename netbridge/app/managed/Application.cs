// The static entry point of the managed API: the document collection and
// the system variables; its start and clean-up hooks belong to the module.
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.ApplicationServices
{
    public class SystemVariableChangedEventArgs : EventArgs
    {
        readonly string m_name;
        readonly bool m_changed;
        public SystemVariableChangedEventArgs(string name, bool changed) { m_name = name; m_changed = changed; }
        public string Name { get { return m_name; } }
        public bool Changed { get { return m_changed; } }
    }

    public class SystemVariableChangingEventArgs : EventArgs
    {
        readonly string m_name;
        public SystemVariableChangingEventArgs(string name) { m_name = name; }
        public string Name { get { return m_name; } }
    }

    public class BeginQuitEventArgs : EventArgs
    {
        bool m_vetoed;
        public bool IsVetoed { get { return m_vetoed; } set { m_vetoed = value; } }
        public void Veto() { m_vetoed = true; }
    }

    public class BeginCloseAllEventArgs : EventArgs
    {
        bool m_vetoed;
        public bool IsVetoed { get { return m_vetoed; } set { m_vetoed = value; } }
        public void Veto() { m_vetoed = true; }
    }

    public class BeginDoubleClickEventArgs : EventArgs
    {
        readonly NrxCAD.Geometry.Point3d m_location;
        public BeginDoubleClickEventArgs(NrxCAD.Geometry.Point3d location) { m_location = location; }
        public NrxCAD.Geometry.Point3d Location { get { return m_location; } }
    }

    public class PreTranslateMessageEventArgs : EventArgs
    {
        System.Windows.Interop.MSG m_message;
        bool m_handled;
        public PreTranslateMessageEventArgs(System.Windows.Interop.MSG message) { m_message = message; }
        public System.Windows.Interop.MSG Message { get { return m_message; } set { m_message = value; } }
        public bool Handled { get { return m_handled; } set { m_handled = value; } }
    }

    public delegate void TabbedDialogAction();

    // A page that a program adds to one of the host's tabbed dialogs.
    public class TabbedDialogExtension
    {
        readonly object m_control;
        readonly TabbedDialogAction m_onOk, m_onCancel, m_onHelp, m_onApply;

        public TabbedDialogExtension(object control, TabbedDialogAction onOk) : this(control, onOk, null, null, null) {}
        public TabbedDialogExtension(object control, TabbedDialogAction onOk, TabbedDialogAction onCancel)
            : this(control, onOk, onCancel, null, null) {}
        public TabbedDialogExtension(object control, TabbedDialogAction onOk, TabbedDialogAction onCancel,
                                     TabbedDialogAction onHelp) : this(control, onOk, onCancel, onHelp, null) {}
        public TabbedDialogExtension(object control, TabbedDialogAction onOk, TabbedDialogAction onCancel,
                                     TabbedDialogAction onHelp, TabbedDialogAction onApply)
        {
            m_control = control;
            m_onOk = onOk;
            m_onCancel = onCancel;
            m_onHelp = onHelp;
            m_onApply = onApply;
        }

        public object Control { get { return m_control; } }
        public TabbedDialogAction OnOk { get { return m_onOk; } }
        public TabbedDialogAction OnCancel { get { return m_onCancel; } }
        public TabbedDialogAction OnHelp { get { return m_onHelp; } }
        public TabbedDialogAction OnApply { get { return m_onApply; } }
        public void SetDirty(bool dirty) { throw new NotImplementedException(); }
        public void SetDirty(object control, bool dirty) { throw new NotImplementedException(); }
    }

    public class TabbedDialogEventArgs : EventArgs
    {
        readonly System.Collections.Hashtable m_tabs = new System.Collections.Hashtable();
        public System.Collections.Hashtable TabList { get { return m_tabs; } }
        public void AddTab(string name, TabbedDialogExtension extension) { m_tabs[name] = extension; }
    }

    public delegate void SystemVariableChangedEventHandler(object sender, SystemVariableChangedEventArgs e);
    public delegate void SystemVariableChangingEventHandler(object sender, SystemVariableChangingEventArgs e);
    public delegate void BeginQuitEventHandler(object sender, BeginQuitEventArgs e);
    public delegate void BeginCloseAllEventHandler(object sender, BeginCloseAllEventArgs e);
    public delegate void BeginDoubleClickEventHandler(object sender, BeginDoubleClickEventArgs e);
    public delegate void PreTranslateMessageEventHandler(object sender, PreTranslateMessageEventArgs e);
    public delegate void TabbedDialogEventHandler(object sender, TabbedDialogEventArgs e);

    public delegate bool EnableWinFormHandler(object control, bool enable);
    public delegate bool FilterMessageWinFormsHandler(IntPtr message);
    public delegate bool PreProcessMessageWinFormsHandler(IntPtr message);
    public delegate void OnIdleWinFormsHandler();
    public delegate void OnWinFormsLoadedHandler();
    public delegate void OnWpfLoadedHandler();
    public delegate void ShowExceptionDialogHandler(System.Exception exception);

    // The host's document windows; nothing of them is offered here.
    public class DocumentWindowCollection : System.Collections.ICollection
    {
        internal DocumentWindowCollection() {}

        static NrxCAD.Runtime.Exception Refused() { return new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }
        public int Count { get { throw Refused(); } }
        public System.Collections.IEnumerator GetEnumerator() { throw Refused(); }
        public void CopyTo(Array array, int index) { throw Refused(); }
        public void ArrangeIcons() { throw Refused(); }
        public void TileVertically() { throw Refused(); }
        public void TileHorizontally() { throw Refused(); }
        public void Cascade() { throw Refused(); }
    }

    public sealed partial class Application
    {
        // The notices of the native application reactor, in its order.
        enum Notice { BeginDoubleClick, BeginQuit, QuitAborted, QuitWillStart, SysVarChanged, SysVarWillChange,
                      CustomModeBegin, CustomModeEnd }

        const long BeginQuitBit = 0x2, QuitAbortedBit = 0x4, QuitWillStartBit = 0x8, SystemVariableChangingBit = 0x10,
                   SystemVariableChangedBit = 0x20, BeginDoubleClickBit = 0x40, BeginCustomizationModeBit = 0x80,
                   EndCustomizationModeBit = 0x100, DisplayingOptionDialogBit = 0x200,
                   DisplayingDraftingSettingsDialogBit = 0x400, DisplayingCustomizeDialogBit = 0x800, IdleBit = 0x1000,
                   EnterModalBit = 0x2000, LeaveModalBit = 0x4000, PreTranslateMessageBit = 0x8000,
                   BeginCloseAllBit = 0x8000;

        static readonly DocumentCollection m_docman = new DocumentCollection();
        static readonly UserConfigurationManager m_userConfigMan = UserConfigurationManager.Create();
        static readonly DocumentWindowCollection m_docWinMan = new DocumentWindowCollection();

        static SystemVariableChangedEventHandler m_sysVarChanged;
        static SystemVariableChangingEventHandler m_sysVarChanging;
        static BeginQuitEventHandler m_beginQuit;
        static BeginCloseAllEventHandler m_beginCloseAll;
        static BeginDoubleClickEventHandler m_beginDoubleClick;
        static PreTranslateMessageEventHandler m_preTranslateMessage;
        static TabbedDialogEventHandler m_optionDialog, m_draftingDialog, m_customizeDialog;
        static EventHandler m_idle, m_quitAborted, m_quitWillStart, m_customBegin, m_customEnd, m_enterModal, m_leaveModal;
        // The application reactor lives while an event is subscribed.
        static IntPtr m_reactor;
        static long m_mask;
        static Application m_sender;
        static ApplicationNotice m_notice;
        static GCHandle m_noticeHandle;
        // The host callbacks, registered from Initialize to CleanUp.
        static IdleNotice m_idleNotice;
        static PreTranslateNotice m_preTranslateNotice;
        static bool m_callbacksRegistered;
        static TextWriter m_consoleOut, m_consoleError;

        Application() {}

        public static DocumentCollection DocumentManager { get { return m_docman; } }
        public static UserConfigurationManager UserConfigurationManager { get { return m_userConfigMan; } }
        public static DocumentWindowCollection DocumentWindowCollection { get { return m_docWinMan; } }

        // The host's idle, modal and main-frame message callbacks.
        public static void Initialize()
        {
            if (m_callbacksRegistered)
                return;
            m_idleNotice = OnIdle;
            m_preTranslateNotice = OnPreTranslateMessage;
            NativeMethods.nbrApplicationCallbacks(Marshal.GetFunctionPointerForDelegate(m_idleNotice),
                                                  Marshal.GetFunctionPointerForDelegate(m_preTranslateNotice), 1);
            m_callbacksRegistered = true;
            m_consoleOut = Console.Out;
            m_consoleError = Console.Error;
            Console.SetOut(new AfterCommandLineWriter(m_consoleOut));
            Console.SetError(new AfterCommandLineWriter(m_consoleError));
        }

        // Releases every host link of the managed API: nothing of it may be
        // called once the module is gone.
        public static void CleanUp()
        {
            m_docman.cleanUp();
            m_publisher.cleanUp();
            m_userConfigMan.cleanUp();
            if (m_callbacksRegistered) {
                Console.SetOut(m_consoleOut);
                Console.SetError(m_consoleError);
                NativeMethods.nbrApplicationCallbacks(Marshal.GetFunctionPointerForDelegate(m_idleNotice),
                                                      Marshal.GetFunctionPointerForDelegate(m_preTranslateNotice), 0);
                m_callbacksRegistered = false;
            }
            m_sysVarChanged = null;
            m_sysVarChanging = null;
            m_beginQuit = null;
            m_beginCloseAll = null;
            m_beginDoubleClick = null;
            m_preTranslateMessage = null;
            m_optionDialog = m_draftingDialog = m_customizeDialog = null;
            m_idle = m_quitAborted = m_quitWillStart = m_customBegin = m_customEnd = m_enterModal = m_leaveModal = null;
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        public static event SystemVariableChangedEventHandler SystemVariableChanged
        {
            add { m_sysVarChanged += value; Subscribe(SystemVariableChangedBit); }
            remove { m_sysVarChanged -= value; if (m_sysVarChanged == null) Release(SystemVariableChangedBit); }
        }

        public static event SystemVariableChangingEventHandler SystemVariableChanging
        {
            add { m_sysVarChanging += value; Subscribe(SystemVariableChangingBit); }
            remove { m_sysVarChanging -= value; if (m_sysVarChanging == null) Release(SystemVariableChangingBit); }
        }

        public static event BeginQuitEventHandler BeginQuit
        {
            add { m_beginQuit += value; Subscribe(BeginQuitBit); }
            remove { m_beginQuit -= value; if (m_beginQuit == null) Release(BeginQuitBit); }
        }

        public static event EventHandler QuitAborted
        {
            add { m_quitAborted += value; Subscribe(QuitAbortedBit); }
            remove { m_quitAborted -= value; if (m_quitAborted == null) Release(QuitAbortedBit); }
        }

        public static event EventHandler QuitWillStart
        {
            add { m_quitWillStart += value; Subscribe(QuitWillStartBit); }
            remove { m_quitWillStart -= value; if (m_quitWillStart == null) Release(QuitWillStartBit); }
        }

        public static event BeginDoubleClickEventHandler BeginDoubleClick
        {
            add { m_beginDoubleClick += value; Subscribe(BeginDoubleClickBit); }
            remove { m_beginDoubleClick -= value; if (m_beginDoubleClick == null) Release(BeginDoubleClickBit); }
        }

        public static event EventHandler BeginCustomizationMode
        {
            add { m_customBegin += value; Subscribe(BeginCustomizationModeBit); }
            remove { m_customBegin -= value; if (m_customBegin == null) Release(BeginCustomizationModeBit); }
        }

        public static event EventHandler EndCustomizationMode
        {
            add { m_customEnd += value; Subscribe(EndCustomizationModeBit); }
            remove { m_customEnd -= value; if (m_customEnd == null) Release(EndCustomizationModeBit); }
        }

        // The host's tabbed dialogs, modal state and close-all have no source here.
        public static event TabbedDialogEventHandler DisplayingOptionDialog
        {
            add { m_optionDialog += value; Subscribe(DisplayingOptionDialogBit); }
            remove { m_optionDialog -= value; if (m_optionDialog == null) Release(DisplayingOptionDialogBit); }
        }

        public static event TabbedDialogEventHandler DisplayingDraftingSettingsDialog
        {
            add { m_draftingDialog += value; Subscribe(DisplayingDraftingSettingsDialogBit); }
            remove { m_draftingDialog -= value; if (m_draftingDialog == null) Release(DisplayingDraftingSettingsDialogBit); }
        }

        public static event TabbedDialogEventHandler DisplayingCustomizeDialog
        {
            add { m_customizeDialog += value; Subscribe(DisplayingCustomizeDialogBit); }
            remove { m_customizeDialog -= value; if (m_customizeDialog == null) Release(DisplayingCustomizeDialogBit); }
        }

        public static event EventHandler EnterModal
        {
            add { m_enterModal += value; Subscribe(EnterModalBit); }
            remove { m_enterModal -= value; if (m_enterModal == null) Release(EnterModalBit); }
        }

        public static event EventHandler LeaveModal
        {
            add { m_leaveModal += value; Subscribe(LeaveModalBit); }
            remove { m_leaveModal -= value; if (m_leaveModal == null) Release(LeaveModalBit); }
        }

        public static event EventHandler Idle
        {
            add { m_idle += value; Subscribe(IdleBit); }
            remove { m_idle -= value; if (m_idle == null) Release(IdleBit); }
        }

        // PreTranslateMessage and BeginCloseAll share their bit: the last
        // removal of either clears it, while the other's handlers still run.
        public static event PreTranslateMessageEventHandler PreTranslateMessage
        {
            add { m_preTranslateMessage += value; Subscribe(PreTranslateMessageBit); }
            remove { m_preTranslateMessage -= value; if (m_preTranslateMessage == null) Release(PreTranslateMessageBit); }
        }

        public static event BeginCloseAllEventHandler BeginCloseAll
        {
            add { m_beginCloseAll += value; Subscribe(BeginCloseAllBit); }
            remove { m_beginCloseAll -= value; if (m_beginCloseAll == null) Release(BeginCloseAllBit); }
        }

        // Whether the host holds the application reactor, and its event bits, for tests.
        public static bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }
        public static long HostReactorMask { get { return m_mask; } }

        static void Subscribe(long bit)
        {
            if (m_reactor == IntPtr.Zero) {
                ApplicationNotice notice = OnNotice;
                IntPtr reactor = NativeMethods.nbrApplicationReactorCreate(Marshal.GetFunctionPointerForDelegate(notice));
                if (reactor == IntPtr.Zero)
                    throw new NrxCAD.Runtime.Exception((ErrorStatus)15);
                m_notice = notice;
                m_noticeHandle = GCHandle.Alloc(m_notice);
                m_reactor = reactor;
                m_sender = new Application();
                m_mask = 0;
            }
            m_mask |= bit;
        }

        static void Release(long bit)
        {
            m_mask &= ~bit;
            if (m_mask == 0 && m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        static void RemoveReactor()
        {
            NativeMethods.nbrApplicationReactorDestroy(m_reactor);
            m_reactor = IntPtr.Zero;
            m_mask = 0;
            m_noticeHandle.Free();
            m_notice = null;
        }

        static void OnNotice(int kind, IntPtr text, double x, double y, double z, int flag)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                switch ((Notice)kind) {
                case Notice.BeginDoubleClick:
                    if (m_beginDoubleClick != null)
                        m_beginDoubleClick(m_sender, new BeginDoubleClickEventArgs(new NrxCAD.Geometry.Point3d(x, y, z)));
                    break;
                case Notice.BeginQuit:
                    if (m_beginQuit != null)
                        m_beginQuit(m_sender, new BeginQuitEventArgs());
                    break;
                case Notice.QuitAborted: RaisePlain(m_quitAborted, m_sender); break;
                case Notice.QuitWillStart: RaisePlain(m_quitWillStart, m_sender); break;
                case Notice.SysVarChanged:
                    if (m_sysVarChanged != null)
                        m_sysVarChanged(m_sender, new SystemVariableChangedEventArgs(NativeMethods.TextOf(text), flag > 0));
                    break;
                case Notice.SysVarWillChange:
                    if (m_sysVarChanging != null)
                        m_sysVarChanging(m_sender, new SystemVariableChangingEventArgs(NativeMethods.TextOf(text)));
                    break;
                case Notice.CustomModeBegin: RaisePlain(m_customBegin, new Application()); break;
                case Notice.CustomModeEnd: RaisePlain(m_customEnd, new Application()); break;
                }
            });
        }

        static void RaisePlain(EventHandler handlers, object sender)
        {
            if (handlers != null)
                handlers(sender, EventArgs.Empty);
        }

        // A handler that throws leaves no transaction or lock behind.
        static void OnIdle()
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => RaisePlain(m_idle, new Application()));
        }

        // 1 when a handler took the message, so that the host goes no further.
        static int OnPreTranslateMessage(IntPtr window, uint message, IntPtr wParam, IntPtr lParam, uint time, int x, int y)
        {
            try {
                PreTranslateMessageEventHandler handlers = m_preTranslateMessage;
                if (handlers == null)
                    return 0;
                System.Windows.Interop.MSG copy = new System.Windows.Interop.MSG();
                copy.hwnd = window;
                copy.message = (int)message;
                copy.wParam = wParam;
                copy.lParam = lParam;
                copy.time = (int)time;
                copy.pt_x = x;
                copy.pt_y = y;
                PreTranslateMessageEventArgs args = new PreTranslateMessageEventArgs(copy);
                handlers(new Application(), args);
                return args.Handled ? 1 : 0;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return 0;
            }
        }

        // The text window (true) or the drawing (false).
        public static bool DisplayTextScreen
        {
            get { return NativeMethods.nbrTextScreenShown() != 0; }
            set {
                int status = NativeMethods.nbrTextScreen(value ? 1 : 0);
                if (status != 5100)
                    throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
            }
        }

        // The current document waits for a command.
        public static NrxCAD.Windows.Window MainWindow { get { return HostWindow(0); } }
        public static NrxCAD.Windows.Window NonInPlaceMainWindow { get { return HostWindow(1); } }

        static NrxCAD.Windows.Window HostWindow(int which)
        {
            IntPtr window = NativeMethods.nbrHostWindow(which);
            return window == IntPtr.Zero ? null : new NrxCAD.Windows.Window(window, false);
        }

        public static NrxCAD.Windows.StatusBar StatusBar { get { return NrxCAD.Windows.StatusBar.Application; } }

        // WinForms pixels and WPF's device-independent units, at the desktop's scale.
        public static System.Windows.Size ToSystemWindowsSize(System.Drawing.Size size)
        {
            System.Windows.Vector scale = NrxCAD.Windows.Window.GetDeviceIndependentScale(IntPtr.Zero);
            return new System.Windows.Size(size.Width / scale.X, size.Height / scale.Y);
        }

        public static System.Windows.Point ToSystemWindowsPoint(System.Drawing.Point point)
        {
            System.Windows.Vector scale = NrxCAD.Windows.Window.GetDeviceIndependentScale(IntPtr.Zero);
            return new System.Windows.Point(point.X / scale.X, point.Y / scale.Y);
        }

        public static System.Drawing.Size ToSystemDrawingSize(System.Windows.Size size)
        {
            System.Windows.Vector scale = NrxCAD.Windows.Window.GetDeviceIndependentScale(IntPtr.Zero);
            return new System.Drawing.Size((int)((int)size.Width * scale.X), (int)((int)size.Height * scale.Y));
        }

        public static System.Drawing.Point ToSystemDrawingPoint(System.Windows.Point point)
        {
            System.Windows.Vector scale = NrxCAD.Windows.Window.GetDeviceIndependentScale(IntPtr.Zero);
            return new System.Drawing.Point((int)((int)point.X * scale.X), (int)((int)point.Y * scale.Y));
        }

        public static bool IsQuiescent { get { return NativeMethods.nbrIsQuiescent() != 0; } }
        public static bool IsInPlaceServer { get { return false; } }
        // The host's main window is hidden.
        public static bool IsInBackgroundMode { get { return NativeMethods.nbrInBackground() != 0; } }

        public static void InvokeHelp(string fileName, string topic) { NativeMethods.nbrHelp(fileName, topic); }
        // The host application shows its own help of the function.
        public static bool InvokeHelpForExternal(string functionName)
        {
            NativeMethods.nbrHelpForExternal(functionName ?? "");
            return true;
        }

        // A partial menu file's group joins the host's menus; the host says
        // why when it cannot.
        public static void LoadPartialMenu(string fileName) { NativeMethods.nbrLoadPartialMenu(fileName ?? ""); }
        public static bool UnloadPartialMenu(string fileName) { return NativeMethods.nbrUnloadPartialMenu(fileName ?? "") == 5100; }

        // The host's windows are no WinForms windows: a form they would own
        // is shown without an owner (WinForms cannot own it by a window of
        // another toolkit). Forms need a display (DISPLAY); without one,
        // WinForms refuses to make them.
        static System.Windows.Forms.IWin32Window FormOwner(System.Windows.Forms.IWin32Window owner)
        {
            if (owner == null || owner.Handle == IntPtr.Zero)
                return null;
            return System.Windows.Forms.Control.FromHandle(owner.Handle) != null ? owner : null;
        }

        static void PrepareForm(System.Windows.Forms.Form formToShow, bool persistSizeAndPosition)
        {
            if (formToShow == null)
                throw new ArgumentNullException("formToShow");
            if (persistSizeAndPosition)
                formToShow.FormBorderStyle = System.Windows.Forms.FormBorderStyle.FixedDialog;
        }

        public static System.Windows.Forms.DialogResult ShowModalDialog(System.Windows.Forms.Form formToShow)
        {
            return ShowModalDialog((System.Windows.Forms.IWin32Window)null, formToShow, false);
        }
        public static System.Windows.Forms.DialogResult ShowModalDialog(System.Windows.Forms.IWin32Window owner,
                                                                          System.Windows.Forms.Form formToShow)
        {
            return ShowModalDialog(owner, formToShow, false);
        }
        public static System.Windows.Forms.DialogResult ShowModalDialog(System.Windows.Forms.IWin32Window owner,
                                                                          System.Windows.Forms.Form formToShow,
                                                                          bool persistSizeAndPosition)
        {
            PrepareForm(formToShow, persistSizeAndPosition);
            System.Windows.Forms.IWin32Window shownOwner = FormOwner(owner);
            return shownOwner == null ? formToShow.ShowDialog() : formToShow.ShowDialog(shownOwner);
        }
        public static System.Windows.Forms.DialogResult ShowModalDialog(IntPtr owner, System.Windows.Forms.Form formToShow)
        {
            return ShowModalDialog(owner, formToShow, false);
        }
        public static System.Windows.Forms.DialogResult ShowModalDialog(IntPtr owner, System.Windows.Forms.Form formToShow,
                                                                          bool persistSizeAndPosition)
        {
            return ShowModalDialog(new NrxCAD.Windows.Window(owner, false), formToShow, persistSizeAndPosition);
        }

        public static void ShowModelessDialog(System.Windows.Forms.Form formToShow)
        {
            ShowModelessDialog((System.Windows.Forms.IWin32Window)null, formToShow, false);
        }
        public static void ShowModelessDialog(System.Windows.Forms.IWin32Window owner, System.Windows.Forms.Form formToShow)
        {
            ShowModelessDialog(owner, formToShow, false);
        }
        // Without an owner the host frame owns the form.
        public static void ShowModelessDialog(System.Windows.Forms.IWin32Window owner, System.Windows.Forms.Form formToShow,
                                              bool persistSizeAndPosition)
        {
            PrepareForm(formToShow, persistSizeAndPosition);
            System.Windows.Forms.IWin32Window shownOwner = FormOwner(owner ?? HostWindow(1));
            if (shownOwner == null)
                formToShow.Show();
            else
                formToShow.Show(shownOwner);
        }
        public static void ShowModelessDialog(IntPtr owner, System.Windows.Forms.Form formToShow)
        {
            ShowModelessDialog(owner, formToShow, false);
        }
        public static void ShowModelessDialog(IntPtr owner, System.Windows.Forms.Form formToShow, bool persistSizeAndPosition)
        {
            ShowModelessDialog(owner == IntPtr.Zero ? null : new NrxCAD.Windows.Window(owner, false), formToShow,
                               persistSizeAndPosition);
        }

        // WPF pages by address are not shown by the host.
        public static bool? ShowModalWindow(Uri uri) { throw NotProvided(); }
        public static bool? ShowModalWindow(IntPtr owner, Uri uri) { throw NotProvided(); }
        public static bool? ShowModalWindow(IntPtr owner, Uri uri, bool persistSizeAndPosition) { throw NotProvided(); }
        public static void ShowModelessWindow(Uri uri) { throw NotProvided(); }
        public static void ShowModelessWindow(IntPtr owner, Uri uri) { throw NotProvided(); }
        public static void ShowModelessWindow(IntPtr owner, Uri uri, bool persistSizeAndPosition) { throw NotProvided(); }

        // The program's drag from its control, with its drop target
        // registered on the drawing area while the drag runs.
        public static System.Windows.Forms.DragDropEffects DoDragDrop(System.Windows.Forms.Control dragSource, object data,
                                                                      System.Windows.Forms.DragDropEffects allowedEffects,
                                                                      NrxCAD.Windows.DropTarget target)
        {
            if (dragSource == null)
                throw new ArgumentNullException("dragSource");
            System.Windows.Forms.DragDropEffects effect = System.Windows.Forms.DragDropEffects.None;
            NrxCAD.Windows.DropTarget.Drag(target, allowedEffects, () => effect = dragSource.DoDragDrop(data, allowedEffects));
            return effect;
        }
        public static void InvokeContextHelp(object window, int contextId) {}
        public static void InvokeContextHelp(object window, string helpPrefix, int contextId)
        {
            throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented);
        }

        static NrxCAD.Runtime.Exception NotProvided() { return new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public static void PostSearchQuery(string query) { throw NotProvided(); }
        public static object Invoke(object arguments) { throw NotProvided(); }
        public static void LoadJSScript(Uri script) { throw NotProvided(); }
        public static void AddModelessWindow(IntPtr window) { throw NotProvided(); }
        public static IntPtr GetSafeOwner() { throw NotProvided(); }
        public static void SetEnableWinFormHandler(EnableWinFormHandler handler) { throw NotProvided(); }
        public static void SetFilterMessageWinFormsHandler(FilterMessageWinFormsHandler handler) { throw NotProvided(); }
        public static void SetOnIdleWinFormsHandler(OnIdleWinFormsHandler handler) { throw NotProvided(); }
        public static void SetOnWinFormsLoadedHandler(OnWinFormsLoadedHandler handler) { throw NotProvided(); }
        public static void SetOnWpfLoadedHandler(OnWpfLoadedHandler handler) { throw NotProvided(); }
        public static void SetPreProcessMessageWinFormsHandler(PreProcessMessageWinFormsHandler handler) { throw NotProvided(); }
        public static void SetShowExceptionDialogHandler(ShowExceptionDialogHandler handler) { throw NotProvided(); }

        // The evaluator is asked with the buffer's size, which grows until the
        // whole result fits.
        public static string EvaluateDiesel(string expression)
        {
            const int BufferTooSmall = 7;
            int size = (expression ?? "").Length + 256;
            for (;;) {
                StringBuilder result = new StringBuilder(size);
                if (NativeMethods.nbrEvaluateDiesel(expression ?? "", result, size) != BufferTooSmall)
                    return result.ToString();
                size *= 2;
            }
        }

        public static void ShowAlertDialog(string message) { NativeMethods.nbrAlert(message); }
        public static void UpdateScreen() { NativeMethods.nbrUpdateScreen(); }
        public static void Quit() { NativeMethods.nbrQuit(); }

        // The automation objects do not exist here.
        public static object AcadApplication { get { return null; } }
        public static object Preferences { get { return null; } }
        public static object MenuBar { get { return null; } }
        public static object MenuGroups { get { return null; } }
        public static bool WinformsLoaded { get { return false; } }
        public static bool WpfLoaded { get { return false; } }

        // Members the host side does not provide.
        public static bool IsInCustomizationMode
        {
            get { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
            set { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        }
        public static bool HasPickFirst { get { throw new NotImplementedException(); } }
        public static bool IsSteelInstalled { get { throw new NotImplementedException(); } }
        public static void LoadMainMenu(string fileName) { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static void ReloadAllMenus() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static void SetCurrentWorkspace(string name) { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static bool IsConnectEnabled() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public static object GetSystemVariable(string name)
        {
            IntPtr value;
            int status = NativeMethods.nbrGetVar(name, out value);
            if (status != 5100)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
            try {
                return NrxCAD.Runtime.Marshaler.ResbufToObject(value);
            } finally {
                NrxCAD.DatabaseServices.ResultBuffer.Create(value, true).Dispose();
            }
        }

        public static void SetSystemVariable(string name, object value)
        {
            if (value == null)
                throw new ArgumentNullException("value");
            IntPtr buffer = NrxCAD.Runtime.Marshaler.ObjectToResbuf(value);
            if (buffer == IntPtr.Zero)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
            int status;
            using (NrxCAD.DatabaseServices.ResultBuffer owned = NrxCAD.DatabaseServices.ResultBuffer.Create(buffer, true))
                status = NativeMethods.nbrSetVar(name, buffer);
            if (status != 5100)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
        }

        public static object TryGetSystemVariable(string name)
        {
            throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented);
        }

        // The lock information of a drawing, from its ".dwl2" file beside it.
        public static WhoHasInfo GetWhoHasInfo(string path)
        {
            string information = Path.ChangeExtension(path, ".dwl2");
            string[] lines;
            try {
                lines = File.ReadAllLines(information);
            } catch (System.Exception) {
                return new WhoHasInfo(false, null, null, null);
            }
            string user = "", computer = "", time = "";
            foreach (string line in lines) {
                user = Between(line, "<username>", "</username>") ?? user;
                computer = Between(line, "<machinename>", "</machinename>") ?? computer;
                time = Between(line, "<datetime>", "</datetime>") ?? time;
            }
            return new WhoHasInfo(true, user, computer, time);
        }

        static string Between(string line, string open, string close)
        {
            int start = line.IndexOf(open, StringComparison.Ordinal);
            int end = line.IndexOf(close, StringComparison.Ordinal);
            if (start < 0 || end < 0)
                return null;
            start += open.Length;
            return end >= start ? line.Substring(start, end - start) : "";
        }

        public static bool IsFileLocked(string path)
        {
            try {
                using (FileStream file = new FileStream(path, FileMode.Open, FileAccess.ReadWrite))
                    return false;
            } catch (System.Exception) {
                return true;
            }
        }
    }

    public struct WhoHasInfo
    {
        readonly bool m_locked;
        readonly string m_user, m_computer, m_time;

        internal WhoHasInfo(bool locked, string user, string computer, string time)
        {
            m_locked = locked;
            m_user = user;
            m_computer = computer;
            m_time = time;
        }

        public bool IsFileLocked { get { return m_locked; } }
        public string UserName { get { return m_user; } }
        public string ComputerName { get { return m_computer; } }
        public string OpenTime { get { return m_time; } }
    }
    // A program's System.Console writes straight to standard output (or
    // error), while the host holds what the command line printed until the
    // command ends: each write hands the command line's text on first, so
    // that the two keep their order where they meet.
    sealed class AfterCommandLineWriter : TextWriter
    {
        readonly TextWriter m_inner;

        public AfterCommandLineWriter(TextWriter inner) { m_inner = inner; }

        public override Encoding Encoding { get { return m_inner.Encoding; } }

        public override void Write(char value)
        {
            NativeMethods.nbrFlushConsole();
            m_inner.Write(value);
        }

        public override void Write(string value)
        {
            NativeMethods.nbrFlushConsole();
            m_inner.Write(value);
        }

        public override void Write(char[] buffer, int index, int count)
        {
            NativeMethods.nbrFlushConsole();
            m_inner.Write(buffer, index, count);
        }

        public override void Flush() { m_inner.Flush(); }
    }
}
