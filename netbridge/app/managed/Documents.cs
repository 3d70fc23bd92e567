// The managed documents: one Document per host document, kept in the
// collection's table until the host destroys the document.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.ApplicationServices
{
    public enum DocumentLockMode
    {
        None = 0, AutoWrite = 1, NotLocked = 2, Write = 4, ProtectedAutoWrite = 20, Read = 32, ExclusiveWrite = 64,
    }

    public enum DocumentSaveFormat
    {
        Unknown = -1, R12Dxf = 1, R13Dwg = 4, R13Dxf = 5, R14Dwg = 8, R14Dxf = 9, R2000Dwg = 12, R2000Dxf = 13,
        R2000Template = 14, R2000Standard = 15, R2000Xml = 16, R2004Dwg = 24, R2004Dxf = 25, R2004Template = 26,
        R2004Standard = 27, R2007Dwg = 36, R2007Dxf = 37, R2007Template = 38, R2007Standard = 39, R2010Dwg = 48,
        R2010Dxf = 49, R2010Template = 50, R2010Standard = 51, R2013Dwg = 60, R2013Dxf = 61, R2013Template = 62,
        R2013Standard = 63, R2018Dwg = 64, Native = 64, R2018Dxf = 65, R2018Template = 66, R2018Standard = 67,
    }

    public class DocumentBeginCloseEventArgs : EventArgs
    {
        bool m_vetoed;
        public bool IsVetoed { get { return m_vetoed; } }
        public void Veto() { m_vetoed = true; }
    }

    public class LayoutSwitchedEventArgs : EventArgs
    {
        readonly string m_newLayout;
        public LayoutSwitchedEventArgs(string newLayout) { m_newLayout = newLayout; }
        public string NewLayout { get { return m_newLayout; } }
    }

    public class LayoutSwitchingEventArgs : EventArgs
    {
        readonly string m_newLayout, m_oldLayout;
        public LayoutSwitchingEventArgs(string newLayout, string oldLayout) { m_newLayout = newLayout; m_oldLayout = oldLayout; }
        public string NewLayout { get { return m_newLayout; } }
        public string OldLayout { get { return m_oldLayout; } }
    }

    public delegate void DocumentBeginCloseEventHandler(object sender, DocumentBeginCloseEventArgs e);
    public delegate void LayoutSwitchedEventHandler(object sender, LayoutSwitchedEventArgs e);
    public delegate void LayoutSwitchingEventHandler(object sender, LayoutSwitchingEventArgs e);

    public class CommandEventArgs : EventArgs
    {
        readonly string m_name;
        public CommandEventArgs(string globalCommandName) { m_name = globalCommandName; }
        public string GlobalCommandName { get { return m_name; } }
    }

    public class UnknownCommandEventArgs : EventArgs
    {
        readonly string m_name;
        public UnknownCommandEventArgs(string globalCommandName) { m_name = globalCommandName; }
        public string GlobalCommandName { get { return m_name; } }
    }

    public class LispWillStartEventArgs : EventArgs
    {
        readonly string m_firstLine;
        public LispWillStartEventArgs(string firstLine) { m_firstLine = firstLine; }
        public string FirstLine { get { return m_firstLine; } }
    }

    // The document database's transaction manager, not owned; its
    // transactions flush the graphics before they commit.
    public class TransactionManager : NrxCAD.DatabaseServices.TransactionManager
    {
        internal TransactionManager(IntPtr database) : base(database) {}

        protected override Transaction NewTransaction(IntPtr database) { return new AppTransaction(this, database); }
    }

    public class AppTransaction : Transaction
    {
        readonly TransactionManager m_manager;

        internal AppTransaction(TransactionManager manager, IntPtr database) : base(database) { m_manager = manager; }

        public TransactionManager TransactionManager { get { return m_manager; } }

        public override void Commit()
        {
            m_manager.FlushGraphics();
            base.Commit();
        }
    }

    public class DrawingOpenEventArgs : EventArgs
    {
        readonly Database m_database;
        readonly string m_fileName;
        public DrawingOpenEventArgs(Database database, string fileName) { m_database = database; m_fileName = fileName; }
        public Database Database { get { return m_database; } }
        public string FileName { get { return m_fileName; } }
    }

    public delegate void DrawingOpenEventHandler(object sender, DrawingOpenEventArgs e);
    public delegate void CommandEventHandler(object sender, CommandEventArgs e);
    public delegate void UnknownCommandEventHandler(object sender, UnknownCommandEventArgs e);
    public delegate void LispWillStartEventHandler(object sender, LispWillStartEventArgs e);

    public sealed class Document : DisposableWrapper
    {
        // The notices of the native reactor, in its order, and their bits.
        enum Notice { CommandFailed, CommandCancelled, CommandEnded, CommandWillStart, UnknownCommand, LispCancelled,
                      LispWillStart, LispEnded, ImpliedSelectionChanged, BeginDwgOpen, EndDwgOpen, ViewChanged,
                      BeginDocClose, DocCloseAborted, DocCloseWillStart, LayoutSwitched, LayoutSwitching }

        const long CommandFailedBit = 0x2, CommandCancelledBit = 0x4, CommandEndedBit = 0x8,
                   CommandWillStartBit = 0x10, UnknownCommandBit = 0x20, LispCancelledBit = 0x40,
                   LispWillStartBit = 0x80, BeginDocumentCloseBit = 0x100, LispEndedBit = 0x200,
                   CloseAbortedBit = 0x400, CloseWillStartBit = 0x800, ImpliedSelectionChangedBit = 0x1000,
                   BeginDwgOpenBit = 0x2000, EndDwgOpenBit = 0x4000, ViewChangedBit = 0x8000,
                   LayoutSwitchedBit = 0x10000, LayoutSwitchingBit = 0x20000;

        Hashtable m_userData;
        NrxCAD.EditorInput.Editor m_editor;
        NrxCAD.GraphicsSystem.GraphicsManager m_graphicsManager;
        CommandEventHandler m_commandFailed, m_commandCancelled, m_commandEnded, m_commandWillStart;
        UnknownCommandEventHandler m_unknownCommand;
        LispWillStartEventHandler m_lispWillStart;
        EventHandler m_lispCancelled, m_lispEnded, m_impliedSelectionChanged;
        DrawingOpenEventHandler m_beginDwgOpen, m_endDwgOpen;
        DocumentBeginCloseEventHandler m_beginDocumentClose;
        EventHandler m_closeAborted, m_closeWillStart, m_viewChanged;
        LayoutSwitchedEventHandler m_layoutSwitched;
        LayoutSwitchingEventHandler m_layoutSwitching;
        IntPtr m_reactor;
        long m_mask;
        EditorNotice m_notice;
        System.Runtime.InteropServices.GCHandle m_noticeHandle;

        Document(IntPtr document) : base(document, false) {}

        // One object per host document: the collection's, or a new one entered there.
        public static Document Create(IntPtr document)
        {
            if (document == IntPtr.Zero)
                return null;
            Document found = DocumentCollection.LookupDocument(document);
            if (found != null)
                return found;
            Document made = new Document(document);
            DocumentCollection.AddDocument(document, made);
            return made;
        }

        public string Name
        {
            get {
                if (UnmanagedObject == IntPtr.Zero)
                    return null;
                int length = NativeMethods.nbrDocumentName(UnmanagedObject, null, 0);
                StringBuilder name = new StringBuilder(length + 1);
                NativeMethods.nbrDocumentName(UnmanagedObject, name, length + 1);
                return name.ToString();
            }
        }

        public Database Database { get { return TryGetDatabase(); } }

        // Made once per document.
        public NrxCAD.EditorInput.Editor Editor
        {
            get {
                if (m_editor == null)
                    m_editor = new NrxCAD.EditorInput.Editor(this);
                return m_editor;
            }
        }

        // The current view's graphics manager, made once.
        public NrxCAD.GraphicsSystem.GraphicsManager GraphicsManager
        {
            get {
                if (m_graphicsManager == null && UnmanagedObject != IntPtr.Zero)
                    m_graphicsManager = (NrxCAD.GraphicsSystem.GraphicsManager)DisposableWrapper.Create(
                        typeof(NrxCAD.GraphicsSystem.GraphicsManager), NativeMethods.nbrGsManager(), false);
                return m_graphicsManager;
            }
        }

        // The host's preview of the current view at the size; null when the
        // host has no preview service or it draws nothing (an empty drawing),
        // and for a size no bitmap can have.
        public System.Drawing.Bitmap CapturePreviewImage(uint width, uint height)
        {
            if (UnmanagedObject == IntPtr.Zero || width == 0 || height == 0 || (ulong)width * height > int.MaxValue / 4)
                return null;
            int[] pixels = new int[(int)(width * height)];
            if (NativeMethods.nbrCapturePreview((int)width, (int)height, pixels) == 0)
                return null;
            return NrxCAD.Windows.Pictures.BitmapOf((int)width, (int)height, pixels,
                                                   System.Drawing.Imaging.PixelFormat.Format32bppRgb);
        }

        public Database TryGetDatabase()
        {
            IntPtr database = UnmanagedObject == IntPtr.Zero ? IntPtr.Zero : NativeMethods.nbrDocumentDatabase(UnmanagedObject);
            return database == IntPtr.Zero ? null : new Database(database, false);
        }

        public TransactionManager TransactionManager
        {
            get {
                Database database = TryGetDatabase();
                return database == null ? null : new TransactionManager(database.UnmanagedObject);
            }
        }

        public Hashtable UserData
        {
            get {
                if (m_userData == null)
                    m_userData = new Hashtable();
                return m_userData;
            }
        }

        public bool IsActive
        {
            get { return UnmanagedObject != IntPtr.Zero && NativeMethods.nbrActiveDocument() == UnmanagedObject; }
        }

        public bool IsReadOnly
        {
            get { return UnmanagedObject != IntPtr.Zero && NativeMethods.nbrDocumentIsReadOnly(UnmanagedObject) != 0; }
        }

        public DocumentSaveFormat FormatForSave
        {
            get { return (DocumentSaveFormat)NativeMethods.nbrDocumentFormatForSave(UnmanagedObject); }
        }

        // The global name of the command running in the document; null when none.
        public string CommandInProgress
        {
            get {
                int length = NativeMethods.nbrDocumentCommandInProgress(UnmanagedObject, null, 0);
                if (length < 0)
                    return null;
                StringBuilder name = new StringBuilder(length + 1);
                NativeMethods.nbrDocumentCommandInProgress(UnmanagedObject, name, length + 1);
                return name.ToString();
            }
        }

        public void PushDbmod() { Interop.Check(NativeMethods.nbrDocumentPushDbmod(UnmanagedObject)); }
        public void PopDbmod() { Interop.Check(NativeMethods.nbrDocumentPopDbmod(UnmanagedObject)); }

        // The text runs when the running command ends, as if typed; the
        // drawing view is woken for it unless it closes documents.
        public void SendStringToExecute(string command, bool activate, bool wrapUpInactiveDoc, bool echoCommand)
        {
            string text = (command ?? "").Replace("\r\n", "\n");
            Interop.Check(NativeMethods.nbrSendString(UnmanagedObject, text));
        }

        public DocumentLock LockDocument() { return LockDocument(DocumentLockMode.Write, null, null, true); }

        // The host's lock of this document; a refusal throws with its code.
        public DocumentLock LockDocument(DocumentLockMode mode, string globalCommandName, string localCommandName,
                                         bool promptIfFails)
        {
            Interop.Check(NativeMethods.nbrDocumentLock(UnmanagedObject, (int)mode, globalCommandName));
            return new DocumentLock(this);
        }

        public DocumentLockMode LockMode() { return LockMode(false); }
        public DocumentLockMode LockMode(bool includeMyLocks)
        {
            // Every program lock here is the calling program's own: the
            // document's mode counts them either way.
            return (DocumentLockMode)NativeMethods.nbrDocumentLockMode(UnmanagedObject, 1);
        }

        // Without an automation object here, closing goes through the
        // document manager: saved under the name first. Failures are printed.
        public void CloseAndSave(string fileName)
        {
            if (UnmanagedObject == IntPtr.Zero)
                return;
            try {
                Interop.Check(NativeMethods.nbrDocumentSave(UnmanagedObject, fileName));
                Interop.Check(NativeMethods.nbrDocumentClose(UnmanagedObject));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        public void CloseAndDiscard()
        {
            if (UnmanagedObject == IntPtr.Zero)
                return;
            try {
                Interop.Check(NativeMethods.nbrDocumentClose(UnmanagedObject));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        // The host offers no automation objects here: no document has one,
        // and none is found for one.
        public object AcadDocument { get { return null; } }
        // The host keeps one status bar, which every document shows.
        public NrxCAD.Windows.StatusBar StatusBar { get { return NrxCAD.Windows.StatusBar.Application; } }
        public static Document FromAcadDocument(object acadDocument) { return null; }
        public bool IsNamedDrawing { get { throw new NotImplementedException(); } }
        public void UpgradeDocOpen() { throw new NotImplementedException(); }
        public void DowngradeDocOpen(bool promptForSave) { throw new NotImplementedException(); }
        public object GetLispSymbol(string name) { throw new NotImplementedException(); }
        public void SetLispSymbol(string name, object value) { throw new NotImplementedException(); }

        public event CommandEventHandler CommandFailed
        {
            add { m_commandFailed += value; Subscribe(CommandFailedBit); }
            remove { m_commandFailed -= value; if (m_commandFailed == null) Release(CommandFailedBit); }
        }

        public event CommandEventHandler CommandCancelled
        {
            add { m_commandCancelled += value; Subscribe(CommandCancelledBit); }
            remove { m_commandCancelled -= value; if (m_commandCancelled == null) Release(CommandCancelledBit); }
        }

        public event CommandEventHandler CommandEnded
        {
            add { m_commandEnded += value; Subscribe(CommandEndedBit); }
            remove { m_commandEnded -= value; if (m_commandEnded == null) Release(CommandEndedBit); }
        }

        public event CommandEventHandler CommandWillStart
        {
            add { m_commandWillStart += value; Subscribe(CommandWillStartBit); }
            remove { m_commandWillStart -= value; if (m_commandWillStart == null) Release(CommandWillStartBit); }
        }

        public event UnknownCommandEventHandler UnknownCommand
        {
            add { m_unknownCommand += value; Subscribe(UnknownCommandBit); }
            remove { m_unknownCommand -= value; if (m_unknownCommand == null) Release(UnknownCommandBit); }
        }

        public event EventHandler LispCancelled
        {
            add { m_lispCancelled += value; Subscribe(LispCancelledBit); }
            remove { m_lispCancelled -= value; if (m_lispCancelled == null) Release(LispCancelledBit); }
        }

        public event LispWillStartEventHandler LispWillStart
        {
            add { m_lispWillStart += value; Subscribe(LispWillStartBit); }
            remove { m_lispWillStart -= value; if (m_lispWillStart == null) Release(LispWillStartBit); }
        }

        public event EventHandler LispEnded
        {
            add { m_lispEnded += value; Subscribe(LispEndedBit); }
            remove { m_lispEnded -= value; if (m_lispEnded == null) Release(LispEndedBit); }
        }

        public event EventHandler ImpliedSelectionChanged
        {
            add { m_impliedSelectionChanged += value; Subscribe(ImpliedSelectionChangedBit); }
            remove { m_impliedSelectionChanged -= value; if (m_impliedSelectionChanged == null) Release(ImpliedSelectionChangedBit); }
        }

        public event DrawingOpenEventHandler BeginDwgOpen
        {
            add { m_beginDwgOpen += value; Subscribe(BeginDwgOpenBit); }
            remove { m_beginDwgOpen -= value; if (m_beginDwgOpen == null) Release(BeginDwgOpenBit); }
        }

        public event DrawingOpenEventHandler EndDwgOpen
        {
            add { m_endDwgOpen += value; Subscribe(EndDwgOpenBit); }
            remove { m_endDwgOpen -= value; if (m_endDwgOpen == null) Release(EndDwgOpenBit); }
        }

        public event DocumentBeginCloseEventHandler BeginDocumentClose
        {
            add { m_beginDocumentClose += value; Subscribe(BeginDocumentCloseBit); }
            remove { m_beginDocumentClose -= value; if (m_beginDocumentClose == null) Release(BeginDocumentCloseBit); }
        }

        public event EventHandler CloseAborted
        {
            add { m_closeAborted += value; Subscribe(CloseAbortedBit); }
            remove { m_closeAborted -= value; if (m_closeAborted == null) Release(CloseAbortedBit); }
        }

        public event EventHandler CloseWillStart
        {
            add { m_closeWillStart += value; Subscribe(CloseWillStartBit); }
            remove { m_closeWillStart -= value; if (m_closeWillStart == null) Release(CloseWillStartBit); }
        }

        public event EventHandler ViewChanged
        {
            add { m_viewChanged += value; Subscribe(ViewChangedBit); }
            remove { m_viewChanged -= value; if (m_viewChanged == null) Release(ViewChangedBit); }
        }

        public event LayoutSwitchedEventHandler LayoutSwitched
        {
            add { m_layoutSwitched += value; Subscribe(LayoutSwitchedBit); }
            remove { m_layoutSwitched -= value; if (m_layoutSwitched == null) Release(LayoutSwitchedBit); }
        }

        public event LayoutSwitchingEventHandler LayoutSwitching
        {
            add { m_layoutSwitching += value; Subscribe(LayoutSwitchingBit); }
            remove { m_layoutSwitching -= value; if (m_layoutSwitching == null) Release(LayoutSwitchingBit); }
        }

        // Whether the host holds this document's reactor, for tests.
        public bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }

        void Subscribe(long bit)
        {
            // A document that has closed hears nothing: a reactor made for it
            // would tell it of other documents' drawings and outlive the program.
            if (UnmanagedObject == IntPtr.Zero)
                return;
            if (m_reactor == IntPtr.Zero) {
                m_notice = OnNotice;
                m_noticeHandle = System.Runtime.InteropServices.GCHandle.Alloc(m_notice);
                m_reactor = NativeMethods.nbrDocumentEventsCreate(
                    System.Runtime.InteropServices.Marshal.GetFunctionPointerForDelegate(m_notice));
                m_mask = 0;
            }
            m_mask |= bit;
        }

        void Release(long bit)
        {
            m_mask &= ~bit;
            if (m_mask == 0 && m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        void RemoveReactor()
        {
            NativeMethods.nbrDocumentEventsDestroy(m_reactor);
            m_reactor = IntPtr.Zero;
            m_mask = 0;
            m_noticeHandle.Free();
            m_notice = null;
        }

        // Every document's reactor hears every notification: only the
        // active document's events are raised.
        void OnNotice(int kind, IntPtr text, IntPtr other, IntPtr database)
        {
            // A handler that throws leaves no transaction or lock behind.
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                string name = NativeMethods.TextOf(text);
                // Every document with a reactor hears of a drawing read.
                if ((Notice)kind == Notice.EndDwgOpen) {
                    if (m_endDwgOpen != null)
                        m_endDwgOpen(this, new DrawingOpenEventArgs(database == IntPtr.Zero ? null : new Database(database, false), name));
                    return;
                }
                if (!IsActive)
                    return;
                switch ((Notice)kind) {
                case Notice.CommandFailed: RaiseCommand(m_commandFailed, name); break;
                case Notice.CommandCancelled: RaiseCommand(m_commandCancelled, name); break;
                case Notice.CommandEnded: RaiseCommand(m_commandEnded, name); break;
                case Notice.CommandWillStart: RaiseCommand(m_commandWillStart, name); break;
                case Notice.UnknownCommand:
                    if (m_unknownCommand != null)
                        m_unknownCommand(this, new UnknownCommandEventArgs(name));
                    break;
                case Notice.LispWillStart:
                    if (m_lispWillStart != null)
                        m_lispWillStart(this, new LispWillStartEventArgs(name));
                    break;
                case Notice.LispCancelled: RaisePlain(m_lispCancelled); break;
                case Notice.LispEnded: RaisePlain(m_lispEnded); break;
                case Notice.ImpliedSelectionChanged: RaisePlain(m_impliedSelectionChanged); break;
                case Notice.BeginDwgOpen:
                    if (m_beginDwgOpen != null)
                        m_beginDwgOpen(this, new DrawingOpenEventArgs(TryGetDatabase(), name));
                    break;
                case Notice.ViewChanged: RaisePlain(m_viewChanged); break;
                case Notice.BeginDocClose:
                    if (m_beginDocumentClose != null) {
                        DocumentBeginCloseEventArgs args = new DocumentBeginCloseEventArgs();
                        m_beginDocumentClose(this, args);
                        // The host keeps the document open.
                        if (args.IsVetoed)
                            NativeMethods.nbrEditorVeto();
                    }
                    break;
                case Notice.DocCloseAborted: RaisePlain(m_closeAborted); break;
                case Notice.DocCloseWillStart: RaisePlain(m_closeWillStart); break;
                case Notice.LayoutSwitched:
                    if (m_layoutSwitched != null)
                        m_layoutSwitched(this, new LayoutSwitchedEventArgs(name));
                    break;
                case Notice.LayoutSwitching:
                    if (m_layoutSwitching != null)
                        m_layoutSwitching(this, new LayoutSwitchingEventArgs(name, NativeMethods.TextOf(other)));
                    break;
                }
            });
        }

        void RaiseCommand(CommandEventHandler handlers, string name)
        {
            if (handlers != null)
                handlers(this, new CommandEventArgs(name));
        }

        void RaisePlain(EventHandler handlers)
        {
            if (handlers != null)
                handlers(this, EventArgs.Empty);
        }

        // The host destroys the document (or netbridge unloads): its reactor
        // goes, and nothing of it is kept.
        internal void CleanUp()
        {
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
            if (m_editor != null)
                m_editor.CleanUp();
            m_editor = null;
            if (m_graphicsManager != null)
                m_graphicsManager.Dispose();
            m_graphicsManager = null;
            m_commandFailed = m_commandCancelled = m_commandEnded = m_commandWillStart = null;
            m_unknownCommand = null;
            m_lispWillStart = null;
            m_lispCancelled = m_lispEnded = m_impliedSelectionChanged = null;
            m_beginDwgOpen = m_endDwgOpen = null;
            m_beginDocumentClose = null;
            m_closeAborted = m_closeWillStart = m_viewChanged = null;
            m_layoutSwitched = null;
            m_layoutSwitching = null;
            if (m_userData != null)
                m_userData.Clear();
            m_userData = null;
            Detach();
            SetUnmanagedObject(IntPtr.Zero, false);
        }

        protected override void DeleteUnmanagedObject() {}
    }

    // Holds a lock of its document until disposed; never disposed, the
    // document stays locked.
    public sealed class DocumentLock : IDisposable
    {
        Document m_document;

        // The locks not yet disposed, oldest first: a method that throws
        // gives back those it took (Runtime.ThrownLeftovers).
        static readonly List<DocumentLock> s_held = new List<DocumentLock>();

        internal DocumentLock(Document document)
        {
            m_document = document;
            s_held.Add(this);
        }

        internal static int HeldCount { get { return s_held.Count; } }

        // Those taken after the first `count`, newest first.
        internal static void DisposeNewer(int count)
        {
            while (s_held.Count > count)
                s_held[s_held.Count - 1].Dispose();
        }

        public void Dispose()
        {
            Document document = m_document;
            m_document = null;
            s_held.Remove(this);
            if (document != null && document.UnmanagedObject != IntPtr.Zero)
                Interop.Check(NativeMethods.nbrDocumentUnlock(document.UnmanagedObject));
        }
    }

    public class DocumentCollectionEventArgs : EventArgs
    {
        readonly Document m_document;
        public DocumentCollectionEventArgs(Document document) { m_document = document; }
        public Document Document { get { return m_document; } }
    }

    public class DocumentDestroyedEventArgs : EventArgs
    {
        readonly string m_fileName;
        public DocumentDestroyedEventArgs(string fileName) { m_fileName = fileName; }
        public string FileName { get { return m_fileName; } }
    }

    public delegate void DocumentCollectionEventHandler(object sender, DocumentCollectionEventArgs e);
    public delegate void DocumentDestroyedEventHandler(object sender, DocumentDestroyedEventArgs e);
    public delegate void ExecuteInApplicationContextCallback(object userData);
}
