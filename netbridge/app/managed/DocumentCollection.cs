// The managed face of the host's document manager: its documents, the
// table of their Document objects, and its notifications as events. The
// host reactor lives while an event is subscribed.
using System;
using System.Collections;
using System.Runtime.InteropServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.ApplicationServices
{
    public sealed class DocumentCollection : MarshalByRefObject, ICollection
    {
        // The notices of the native reactor, in its order, and their bits.
        enum Notice { CreateStarted, Created, ToBeDestroyed, Destroyed, ToBeActivated, Activated, BecameCurrent,
                      ToBeDeactivated, LockModeChanged, CreateCanceled, LockModeWillChange, LockModeChangeVetoed,
                      ActivationModified }

        const long CreateStartedBit = 0x2, ToBeDestroyedBit = 0x4, LockModeChangedBit = 0x8,
                   LockModeWillChangeBit = 0x10, LockModeChangeVetoedBit = 0x20, DestroyedBit = 0x40,
                   CreatedBit = 0x80, CreationCanceledBit = 0x100, BecameCurrentBit = 0x200, ToBeActivatedBit = 0x400,
                   ToBeDeactivatedBit = 0x800, ActivationChangedBit = 0x1000, ActivatedBit = 0x2000;

        static readonly Hashtable m_docTable = new Hashtable();

        DocumentCollectionEventHandler m_createStarted, m_toBeDestroyed, m_created, m_becameCurrent, m_toBeActivated,
                                       m_toBeDeactivated, m_activated, m_creationCanceled;
        DocumentDestroyedEventHandler m_destroyed;
        DocumentLockModeChangedEventHandler m_lockModeChanged;
        DocumentLockModeWillChangeEventHandler m_lockModeWillChange;
        DocumentLockModeChangeVetoedEventHandler m_lockModeChangeVetoed;
        DocumentActivationChangedEventHandler m_activationChanged;
        IntPtr m_reactor;
        long m_mask;
        DocumentNotice m_notice;
        GCHandle m_noticeHandle;

        internal DocumentCollection()
        {
            // Documents leave the table when the host destroys them, whatever
            // a program subscribed to.
            m_toBeDestroyed = OnOwnDocumentToBeDestroyed;
        }

        static void OnOwnDocumentToBeDestroyed(object sender, DocumentCollectionEventArgs e) {}

        internal static Document LookupDocument(IntPtr native) { return (Document)m_docTable[native]; }

        // A document in the table is watched for its destruction, so that a
        // later document at the same address never meets its stale object.
        internal static void AddDocument(IntPtr native, Document document)
        {
            if (native == IntPtr.Zero || document == null || m_docTable.ContainsKey(native))
                return;
            m_docTable[native] = document;
            Application.DocumentManager.Subscribe(ToBeDestroyedBit);
        }

        internal static void RemoveDocument(IntPtr native) { m_docTable.Remove(native); }

        // Documents in the table, for tests.
        public static int TableCount { get { return m_docTable.Count; } }

        public Document MdiActiveDocument
        {
            get { return Document.Create(NativeMethods.nbrActiveDocument()); }
            set { Interop.Check(NativeMethods.nbrDocumentActivate(value == null ? IntPtr.Zero : value.UnmanagedObject)); }
        }

        // The host's current document is its MDI-active one.
        public Document CurrentDocument
        {
            get { return MdiActiveDocument; }
            set { MdiActiveDocument = value; }
        }

        public int Count { get { return NativeMethods.nbrDocumentCount(); } }
        public bool IsApplicationContext { get { return NativeMethods.nbrIsApplicationContext() != 0; } }

        public bool DocumentActivationEnabled
        {
            get { return NativeMethods.nbrActivationEnabled() != 0; }
            set { Interop.Check(NativeMethods.nbrSetActivationEnabled(value ? 1 : 0)); }
        }

        public DocumentSaveFormat DefaultFormatForSave
        {
            get { return (DocumentSaveFormat)NativeMethods.nbrDefaultFormatForSave(); }
            set { Interop.Check(NativeMethods.nbrSetDefaultFormatForSave((int)value)); }
        }
        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        public Document Open(string fileName) { return Open(fileName, false, null); }
        public Document Open(string fileName, bool forReadOnly) { return Open(fileName, forReadOnly, null); }
        public Document Open(string fileName, bool forReadOnly, string password)
        {
            return Document.Create(NativeMethods.nbrDocumentOpen(fileName, forReadOnly ? 1 : 0));
        }

        public Document Add(string templateFileName)
        {
            return Document.Create(NativeMethods.nbrDocumentNew(templateFileName));
        }

        // Every document is asked to close in turn, those that stay open
        // (a veto) included: the list is taken before the first one goes.
        public void CloseAll()
        {
            System.Collections.Generic.List<IntPtr> documents = new System.Collections.Generic.List<IntPtr>();
            for (int i = 0; i < NativeMethods.nbrDocumentCount(); ++i)
                documents.Add(NativeMethods.nbrDocumentAt(i));
            foreach (IntPtr document in documents)
                NativeMethods.nbrDocumentClose(document);
        }

        public Document GetDocument(Database database)
        {
            if (database == null || database.UnmanagedObject == IntPtr.Zero)
                return null;
            return Document.Create(NativeMethods.nbrDocumentOfDatabase(database.UnmanagedObject));
        }

        // The host runs the callback in its application context, at once.
        // What the callback throws reaches the caller.
        public void ExecuteInApplicationContext(ExecuteInApplicationContextCallback callback, object data)
        {
            if (callback == null)
                return;
            GCHandle handle = GCHandle.Alloc(new object[] { callback, data, null });
            try {
                Interop.Check(NativeMethods.nbrExecuteInApplicationContext(
                    Marshal.GetFunctionPointerForDelegate(s_contextEntry), GCHandle.ToIntPtr(handle)));
                System.Exception failure = ((object[])handle.Target)[2] as System.Exception;
                if (failure != null)
                    throw failure;
            } finally {
                handle.Free();
            }
        }

        static readonly ApplicationContextEntry s_contextEntry = RunInApplicationContext;

        // No exception may cross the host: it is kept for the caller.
        static void RunInApplicationContext(IntPtr data)
        {
            object[] call = (object[])GCHandle.FromIntPtr(data).Target;
            try {
                ((ExecuteInApplicationContextCallback)call[0])(call[1]);
            } catch (System.Exception failure) {
                call[2] = failure;
            }
        }

        public void AppContextNewDocument(string templateFileName)
        {
            if (NativeMethods.nbrDocumentNew(templateFileName) == IntPtr.Zero)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
        }

        public void AppContextOpenDocument(string fileName)
        {
            if (NativeMethods.nbrDocumentOpen(fileName, 0) == IntPtr.Zero)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
        }

        public void AppContextRecoverDocument(string fileName) { throw new NotImplementedException(); }

        public IEnumerator GetEnumerator() { return new DocumentIterator(); }

        public void CopyTo(Document[] array, int index) { CopyTo((Array)array, index); }

        public void CopyTo(Array array, int index)
        {
            if (array == null)
                throw new ArgumentNullException("array");
            if (index < 0)
                throw new ArgumentOutOfRangeException("index");
            if (array.Rank != 1 || index >= array.Length || Count > array.Length - index)
                throw new ArgumentException("The documents do not fit the array from the index on.");
            foreach (Document document in this)
                array.SetValue(document, index++);
        }

        public event DocumentCollectionEventHandler DocumentCreateStarted
        {
            add { m_createStarted += value; Subscribe(CreateStartedBit); }
            remove { m_createStarted -= value; if (m_createStarted == null) Release(CreateStartedBit); }
        }

        public event DocumentCollectionEventHandler DocumentCreated
        {
            add { m_created += value; Subscribe(CreatedBit); }
            remove { m_created -= value; if (m_created == null) Release(CreatedBit); }
        }

        public event DocumentCollectionEventHandler DocumentToBeDestroyed
        {
            add { m_toBeDestroyed += value; Subscribe(ToBeDestroyedBit); }
            remove { m_toBeDestroyed -= value; if (m_toBeDestroyed == null) Release(ToBeDestroyedBit); }
        }

        public event DocumentDestroyedEventHandler DocumentDestroyed
        {
            add { m_destroyed += value; Subscribe(DestroyedBit); }
            remove { m_destroyed -= value; if (m_destroyed == null) Release(DestroyedBit); }
        }

        public event DocumentCollectionEventHandler DocumentBecameCurrent
        {
            add { m_becameCurrent += value; Subscribe(BecameCurrentBit); }
            remove { m_becameCurrent -= value; if (m_becameCurrent == null) Release(BecameCurrentBit); }
        }

        public event DocumentCollectionEventHandler DocumentToBeActivated
        {
            add { m_toBeActivated += value; Subscribe(ToBeActivatedBit); }
            remove { m_toBeActivated -= value; if (m_toBeActivated == null) Release(ToBeActivatedBit); }
        }

        public event DocumentCollectionEventHandler DocumentToBeDeactivated
        {
            add { m_toBeDeactivated += value; Subscribe(ToBeDeactivatedBit); }
            remove { m_toBeDeactivated -= value; if (m_toBeDeactivated == null) Release(ToBeDeactivatedBit); }
        }

        public event DocumentCollectionEventHandler DocumentActivated
        {
            add { m_activated += value; Subscribe(ActivatedBit); }
            remove { m_activated -= value; if (m_activated == null) Release(ActivatedBit); }
        }

        public event DocumentLockModeChangedEventHandler DocumentLockModeChanged
        {
            add { m_lockModeChanged += value; Subscribe(LockModeChangedBit); }
            remove { m_lockModeChanged -= value; if (m_lockModeChanged == null) Release(LockModeChangedBit); }
        }

        public event DocumentLockModeWillChangeEventHandler DocumentLockModeWillChange
        {
            add { m_lockModeWillChange += value; Subscribe(LockModeWillChangeBit); }
            remove { m_lockModeWillChange -= value; if (m_lockModeWillChange == null) Release(LockModeWillChangeBit); }
        }

        public event DocumentLockModeChangeVetoedEventHandler DocumentLockModeChangeVetoed
        {
            add { m_lockModeChangeVetoed += value; Subscribe(LockModeChangeVetoedBit); }
            remove { m_lockModeChangeVetoed -= value; if (m_lockModeChangeVetoed == null) Release(LockModeChangeVetoedBit); }
        }

        public event DocumentCollectionEventHandler DocumentCreationCanceled
        {
            add { m_creationCanceled += value; Subscribe(CreationCanceledBit); }
            remove { m_creationCanceled -= value; if (m_creationCanceled == null) Release(CreationCanceledBit); }
        }

        public event DocumentActivationChangedEventHandler DocumentActivationChanged
        {
            add { m_activationChanged += value; Subscribe(ActivationChangedBit); }
            remove { m_activationChanged -= value; if (m_activationChanged == null) Release(ActivationChangedBit); }
        }

        // Whether the host holds the collection's reactor, for tests.
        public bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }

        void Subscribe(long bit)
        {
            if (m_reactor == IntPtr.Zero) {
                m_notice = OnNotice;
                m_noticeHandle = GCHandle.Alloc(m_notice);
                m_reactor = NativeMethods.nbrDocumentReactorCreate(Marshal.GetFunctionPointerForDelegate(m_notice));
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
            NativeMethods.nbrDocumentReactorDestroy(m_reactor);
            m_reactor = IntPtr.Zero;
            m_mask = 0;
            m_noticeHandle.Free();
            m_notice = null;
        }

        // At module unload: the host keeps no reactor of the managed API and
        // the table is emptied.
        internal void cleanUp()
        {
            m_createStarted = m_created = m_becameCurrent = m_toBeActivated = m_toBeDeactivated = m_activated = null;
            m_lockModeChanged = null;
            m_lockModeWillChange = null;
            m_lockModeChangeVetoed = null;
            m_creationCanceled = null;
            m_activationChanged = null;
            m_destroyed = null;
            m_toBeDestroyed = OnOwnDocumentToBeDestroyed;
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
            foreach (DictionaryEntry entry in m_docTable)
                ((Document)entry.Value).CleanUp();
            m_docTable.Clear();
        }

        // A handler that throws leaves no transaction or lock behind.
        int OnNotice(int kind, IntPtr native, IntPtr text, int a, int b, int c)
        {
            int vetoed = 0;
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                switch ((Notice)kind) {
                case Notice.LockModeWillChange:
                    if (m_lockModeWillChange != null)
                        m_lockModeWillChange(this, new DocumentLockModeWillChangeEventArgs(Document.Create(native),
                            (DocumentLockMode)a, (DocumentLockMode)b, (DocumentLockMode)c, NativeMethods.TextOf(text)));
                    break;
                case Notice.LockModeChangeVetoed:
                    if (m_lockModeChangeVetoed != null)
                        m_lockModeChangeVetoed(this, new DocumentLockModeChangeVetoedEventArgs(Document.Create(native),
                                                                                               NativeMethods.TextOf(text)));
                    break;
                case Notice.LockModeChanged:
                    if (m_lockModeChanged != null) {
                        DocumentLockModeChangedEventArgs args = new DocumentLockModeChangedEventArgs(Document.Create(native),
                            (DocumentLockMode)a, (DocumentLockMode)b, (DocumentLockMode)c, NativeMethods.TextOf(text));
                        m_lockModeChanged(this, args);
                        // The host takes the change back.
                        if (args.IsVetoed)
                            vetoed = 1;
                    }
                    break;
                case Notice.ActivationModified:
                    if (m_activationChanged != null)
                        m_activationChanged(this, new DocumentActivationChangedEventArgs(a != 0));
                    break;
                case Notice.CreateCanceled:
                    // The host frees the document without telling of its
                    // destruction: its object leaves the table here.
                    Document canceled = LookupDocument(native);
                    try {
                        if (m_creationCanceled != null)
                            m_creationCanceled(this, new DocumentCollectionEventArgs(canceled ?? Document.Create(native)));
                    } finally {
                        Document made = LookupDocument(native);
                        if (made != null) {
                            made.CleanUp();
                            RemoveDocument(native);
                        }
                    }
                    break;
                case Notice.CreateStarted: Raise(m_createStarted, native); break;
                case Notice.Created: Raise(m_created, native); break;
                case Notice.BecameCurrent: Raise(m_becameCurrent, native); break;
                case Notice.ToBeActivated: Raise(m_toBeActivated, native); break;
                case Notice.ToBeDeactivated: Raise(m_toBeDeactivated, native); break;
                case Notice.Activated: Raise(m_activated, native); break;
                case Notice.Destroyed:
                    if (m_destroyed != null)
                        m_destroyed(this, new DocumentDestroyedEventArgs(NativeMethods.TextOf(text)));
                    break;
                case Notice.ToBeDestroyed:
                    Document document = Document.Create(native);
                    try {
                        if (m_toBeDestroyed != null)
                            m_toBeDestroyed(this, new DocumentCollectionEventArgs(document));
                    } finally {
                        document.CleanUp();
                        RemoveDocument(native);
                    }
                    break;
                }
            });
            return vetoed;
        }

        void Raise(DocumentCollectionEventHandler handlers, IntPtr native)
        {
            if (handlers != null)
                handlers(this, new DocumentCollectionEventArgs(Document.Create(native)));
        }
    }

    // Walks the host's documents; stands before the first until MoveNext.
    internal sealed class DocumentIterator : IEnumerator, IDisposable
    {
        int m_index = -1;

        public bool MoveNext()
        {
            ++m_index;
            return m_index < NativeMethods.nbrDocumentCount();
        }

        public object Current
        {
            get {
                IntPtr native = m_index < 0 ? IntPtr.Zero : NativeMethods.nbrDocumentAt(m_index);
                if (native == IntPtr.Zero)
                    throw new InvalidOperationException("The enumerator stands on no document.");
                return Document.Create(native);
            }
        }

        public void Reset() { m_index = -1; }
        public void Dispose() {}
    }
}

namespace NrxCAD.ApplicationServices
{
    public class DocumentActivationChangedEventArgs : EventArgs
    {
        readonly bool m_newValue;
        public DocumentActivationChangedEventArgs(bool newValue) { m_newValue = newValue; }
        public bool NewValue { get { return m_newValue; } }
    }

    public class DocumentLockModeWillChangeEventArgs : EventArgs
    {
        readonly Document m_document;
        readonly DocumentLockMode m_myCurrent, m_myNew, m_current;
        readonly string m_command;

        public DocumentLockModeWillChangeEventArgs(Document document, DocumentLockMode myCurrentMode,
                                                   DocumentLockMode myNewMode, DocumentLockMode currentMode,
                                                   string globalCommandName)
        {
            m_document = document;
            m_myCurrent = myCurrentMode;
            m_myNew = myNewMode;
            m_current = currentMode;
            m_command = globalCommandName;
        }

        public Document Document { get { return m_document; } }
        public DocumentLockMode MyCurrentMode { get { return m_myCurrent; } }
        public DocumentLockMode MyNewMode { get { return m_myNew; } }
        public DocumentLockMode CurrentMode { get { return m_current; } }
        public string GlobalCommandName { get { return m_command; } }
    }

    public class DocumentLockModeChangeVetoedEventArgs : EventArgs
    {
        readonly Document m_document;
        readonly string m_command;

        public DocumentLockModeChangeVetoedEventArgs(Document document, string globalCommandName)
        {
            m_document = document;
            m_command = globalCommandName;
        }

        public Document Document { get { return m_document; } }
        public string GlobalCommandName { get { return m_command; } }
    }

    public class DocumentLockModeChangedEventArgs : EventArgs
    {
        readonly Document m_document;
        readonly DocumentLockMode m_myPrevious, m_myCurrent, m_current;
        readonly string m_command;
        bool m_vetoed;

        public DocumentLockModeChangedEventArgs(Document document, DocumentLockMode myPreviousMode,
                                                DocumentLockMode myCurrentMode, DocumentLockMode currentMode,
                                                string globalCommandName)
        {
            m_document = document;
            m_myPrevious = myPreviousMode;
            m_myCurrent = myCurrentMode;
            m_current = currentMode;
            m_command = globalCommandName;
        }

        public Document Document { get { return m_document; } }
        public DocumentLockMode MyPreviousMode { get { return m_myPrevious; } }
        public DocumentLockMode MyCurrentMode { get { return m_myCurrent; } }
        public DocumentLockMode CurrentMode { get { return m_current; } }
        public string GlobalCommandName { get { return m_command; } }
        public bool IsVetoed { get { return m_vetoed; } }
        public void Veto() { m_vetoed = true; }
    }

    public delegate void DocumentActivationChangedEventHandler(object sender, DocumentActivationChangedEventArgs e);
    public delegate void DocumentLockModeWillChangeEventHandler(object sender, DocumentLockModeWillChangeEventArgs e);
    public delegate void DocumentLockModeChangeVetoedEventHandler(object sender, DocumentLockModeChangeVetoedEventArgs e);
    public delegate void DocumentLockModeChangedEventHandler(object sender, DocumentLockModeChangedEventArgs e);

    public static class DocumentCollectionExtension
    {
        public static Document Add(this DocumentCollection documents, string templateFileName) { return documents.Add(templateFileName); }
        public static void CloseAll(this DocumentCollection documents) { documents.CloseAll(); }
        public static Document Open(this DocumentCollection documents, string fileName) { return documents.Open(fileName); }
        public static Document Open(this DocumentCollection documents, string fileName, bool forReadOnly)
        {
            return documents.Open(fileName, forReadOnly);
        }
        public static Document Open(this DocumentCollection documents, string fileName, bool forReadOnly, string password)
        {
            return documents.Open(fileName, forReadOnly, password);
        }
    }

    public static class DocumentExtension
    {
        public static void CloseAndSave(this Document document, string fileName) { document.CloseAndSave(fileName); }
        public static void CloseAndDiscard(this Document document) { document.CloseAndDiscard(); }
        public static object GetAcadDocument(this Document document) { return document.AcadDocument; }
        public static NrxCAD.Windows.StatusBar GetStatusBar(this Document document) { return document.StatusBar; }
        public static Document FromAcadDocument(object acadDocument) { return Document.FromAcadDocument(acadDocument); }
        public static System.Drawing.Bitmap CapturePreviewImage(this Document document, uint width, uint height)
        {
            return document.CapturePreviewImage(width, height);
        }
    }
}
