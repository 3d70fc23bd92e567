// The managed documents: one Document per host document, kept in the
// collection's table until the host destroys the document.
using System;
using System.Collections;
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

    public sealed class Document : DisposableWrapper
    {
        Hashtable m_userData;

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

        public bool IsReadOnly { get { return false; } }

        public DocumentLockMode LockMode() { return LockMode(false); }
        public DocumentLockMode LockMode(bool includeMyLocks)
        {
            return (DocumentLockMode)NativeMethods.nbrDocumentLockMode(UnmanagedObject);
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

        public object AcadDocument { get { return null; } }
        public bool IsNamedDrawing { get { throw new NotImplementedException(); } }
        public void UpgradeDocOpen() { throw new NotImplementedException(); }
        public void DowngradeDocOpen(bool promptForSave) { throw new NotImplementedException(); }
        public object GetLispSymbol(string name) { throw new NotImplementedException(); }
        public void SetLispSymbol(string name, object value) { throw new NotImplementedException(); }

        // The host destroys the document: nothing of it is kept.
        internal void CleanUp()
        {
            if (m_userData != null)
                m_userData.Clear();
            m_userData = null;
            Detach();
            SetUnmanagedObject(IntPtr.Zero, false);
        }

        protected override void DeleteUnmanagedObject() {}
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
