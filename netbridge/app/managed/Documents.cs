// The managed documents: one Document per host document, and the collection
// that tells of activations and of documents about to go.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Internal;

namespace NrxCAD.ApplicationServices
{
    public sealed class Document : NrxCAD.Runtime.DisposableWrapper
    {
        static readonly Dictionary<IntPtr, Document> s_documents = new Dictionary<IntPtr, Document>();

        Document(IntPtr document) : base(document, false) {}

        // One object per host document.
        public static Document Create(IntPtr document)
        {
            if (document == IntPtr.Zero)
                return null;
            Document wrapper;
            if (!s_documents.TryGetValue(document, out wrapper)) {
                wrapper = new Document(document);
                s_documents[document] = wrapper;
            }
            return wrapper;
        }

        internal static void Forget(IntPtr document) { s_documents.Remove(document); }
        internal static void ForgetAll() { s_documents.Clear(); }

        public Database Database { get { return new Database(NativeMethods.nbrDocumentDatabase(UnmanagedObject), false); } }

        public TransactionManager TransactionManager { get { return Database.TransactionManager; } }

        public string Name
        {
            get {
                int length = NativeMethods.nbrDocumentName(UnmanagedObject, null, 0);
                StringBuilder name = new StringBuilder(length + 1);
                NativeMethods.nbrDocumentName(UnmanagedObject, name, length + 1);
                return name.ToString();
            }
        }

        protected override void DeleteUnmanagedObject() {}
    }

    public class DocumentCollectionEventArgs : EventArgs
    {
        readonly Document m_document;
        public DocumentCollectionEventArgs(Document document) { m_document = document; }
        public Document Document { get { return m_document; } }
    }

    public delegate void DocumentCollectionEventHandler(object sender, DocumentCollectionEventArgs e);

    public sealed class DocumentCollection : IEnumerable
    {
        DocumentCollectionEventHandler m_activated, m_toBeDestroyed;
        IntPtr m_reactor;
        DocumentCall m_activatedCall, m_toBeDestroyedCall;
        GCHandle m_activatedHandle, m_toBeDestroyedHandle;

        internal DocumentCollection() {}

        public Document MdiActiveDocument { get { return Document.Create(NativeMethods.nbrActiveDocument()); } }
        public int Count { get { return NativeMethods.nbrDocumentCount(); } }

        public IEnumerator GetEnumerator()
        {
            List<Document> documents = new List<Document>();
            for (int i = 0; i < Count; ++i)
                documents.Add(Document.Create(NativeMethods.nbrDocumentAt(i)));
            return documents.GetEnumerator();
        }

        public event DocumentCollectionEventHandler DocumentActivated
        {
            add { m_activated += value; UpdateReactor(); }
            remove { m_activated -= value; UpdateReactor(); }
        }

        public event DocumentCollectionEventHandler DocumentToBeDestroyed
        {
            add { m_toBeDestroyed += value; UpdateReactor(); }
            remove { m_toBeDestroyed -= value; UpdateReactor(); }
        }

        // The host reactor lives while an event has handlers.
        void UpdateReactor()
        {
            bool wanted = m_activated != null || m_toBeDestroyed != null;
            if (wanted && m_reactor == IntPtr.Zero) {
                m_activatedCall = OnActivated;
                m_toBeDestroyedCall = OnToBeDestroyed;
                m_activatedHandle = GCHandle.Alloc(m_activatedCall);
                m_toBeDestroyedHandle = GCHandle.Alloc(m_toBeDestroyedCall);
                m_reactor = NativeMethods.nbrDocumentReactorCreate(Marshal.GetFunctionPointerForDelegate(m_activatedCall),
                                                                   Marshal.GetFunctionPointerForDelegate(m_toBeDestroyedCall));
            } else if (!wanted && m_reactor != IntPtr.Zero) {
                RemoveReactor();
            }
        }

        void RemoveReactor()
        {
            NativeMethods.nbrDocumentReactorDestroy(m_reactor);
            m_reactor = IntPtr.Zero;
            m_activatedHandle.Free();
            m_toBeDestroyedHandle.Free();
            m_activatedCall = null;
            m_toBeDestroyedCall = null;
        }

        // At module unload: the host keeps no reactor of the managed API.
        internal void cleanUp()
        {
            m_activated = null;
            m_toBeDestroyed = null;
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
            Document.ForgetAll();
        }

        // Whether the host holds the collection's reactor, for tests.
        public bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }

        void OnActivated(IntPtr document)
        {
            try {
                DocumentCollectionEventHandler handlers = m_activated;
                if (handlers != null)
                    handlers(this, new DocumentCollectionEventArgs(Document.Create(document)));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        void OnToBeDestroyed(IntPtr document)
        {
            try {
                DocumentCollectionEventHandler handlers = m_toBeDestroyed;
                if (handlers != null)
                    handlers(this, new DocumentCollectionEventArgs(Document.Create(document)));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            } finally {
                Document.Forget(document);
            }
        }
    }
}
