// The command-class objects of a program's marked methods: one host command
// or LISP function per attribute, run by static methods directly and by
// instance methods on one object of their class per document.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using System.Resources;
using System.Runtime.InteropServices;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;

namespace NrxCAD.Runtime
{
    internal delegate void KvCmdHandler();
    internal delegate object KvLispHandler(ResultBuffer args);
    internal delegate void KvLispHandlerVoid(ResultBuffer args);
    internal delegate int KvLispHandlerInt32(ResultBuffer args);
    internal delegate double KvLispHandlerDouble(ResultBuffer args);
    internal delegate bool KvLispHandlerBoolean(ResultBuffer args);
    internal delegate Point3d KvLispHandlerPoint3d(ResultBuffer args);
    internal delegate TypedValue KvLispHandlerTypedValue(ResultBuffer args);
    internal delegate ObjectId KvLispHandlerObjectId(ResultBuffer args);

    internal class KvMgdCmdClass : IDisposable
    {
        protected List<KvMdgCmdRun> m_CmdArray = new List<KvMdgCmdRun>();

        public void AddCommand(ICommandLineCallable callable, MethodInfo method)
        {
            string group = callable.GroupName ?? method.ReflectedType.Assembly.FullName;
            string local = callable.GlobalName;
            if (callable.LocalizedNameId != null) {
                ResourceManager resources = new ResourceManager(method.ReflectedType);
                local = resources.GetString(callable.LocalizedNameId) ?? callable.LocalizedNameId;
            }
            KvMdgCmdRun entry = new KvMdgCmdRun(this, local, callable.GlobalName, group, method, callable.Flags,
                                                callable.ContextMenuExtensionType);
            bool registered = entry.DefunCmdFun() || entry.DefunLispFun();
            if (!registered)
                entry.Dispose();
            Interop.CheckBool(registered);
            // A name the host refused (taken in the group, or empty) runs
            // nothing of ours: the entry goes, and with it any help that
            // would have been set for another program's command.
            if (!entry.IsLisp && !entry.IsOnHost) {
                entry.Dispose();
                return;
            }
            if (callable.HelpTopic != null) {
                int status = NativeMethods.nbrSetFunHelp(callable.GlobalName, callable.HelpFileName, callable.HelpTopic, 0);
                if (status != 5100) {
                    entry.Dispose();
                    Interop.CheckAds(status);
                }
            }
            m_CmdArray.Add(entry);
        }

        public virtual void Invoke(MethodInfo method, bool lispFunction)
        {
            Run(method, null, lispFunction);
        }

        protected static void Run(MethodInfo method, object target, bool lispFunction)
        {
            if (!lispFunction) {
                KvCmdHandler handler = (KvCmdHandler)Delegate.CreateDelegate(typeof(KvCmdHandler), target, method);
                handler();
                return;
            }
            ResultBuffer args = ResultBuffer.Create(NativeMethods.nbrGetArgs(), false);
            Type returns = method.ReturnType;
            if (returns == typeof(void)) {
                Bind<KvLispHandlerVoid>(method, target)(args);
                Check(NativeMethods.nbrReturn(0, 0, null, null, IntPtr.Zero));
            } else if (returns == typeof(int)) {
                Check(ReturnInt(Bind<KvLispHandlerInt32>(method, target)(args)));
            } else if (returns == typeof(bool)) {
                Check(ReturnBool(Bind<KvLispHandlerBoolean>(method, target)(args)));
            } else if (returns == typeof(double)) {
                Check(ReturnReal(Bind<KvLispHandlerDouble>(method, target)(args)));
            } else if (returns == typeof(Point3d)) {
                Point3d p = Bind<KvLispHandlerPoint3d>(method, target)(args);
                Check(NativeMethods.nbrReturn(3, 0, new[] { p.X, p.Y, p.Z }, null, IntPtr.Zero));
            } else if (returns == typeof(ObjectId)) {
                ObjectId id = Bind<KvLispHandlerObjectId>(method, target)(args);
                Check(NativeMethods.nbrReturn(5, 0, null, null, id.OldIdPtr));
            } else if (returns == typeof(TypedValue)) {
                Check(ReturnTypedValue(Bind<KvLispHandlerTypedValue>(method, target)(args)));
            } else {
                Check(ReturnObject(Bind<KvLispHandler>(method, target)(args)));
            }
        }

        static T Bind<T>(MethodInfo method, object target) where T : class
        {
            return (T)(object)Delegate.CreateDelegate(typeof(T), target, method);
        }

        static void Check(int status)
        {
            Interop.CheckAds(status);
        }

        static int ReturnInt(int value) { return NativeMethods.nbrReturn(1, value, null, null, IntPtr.Zero); }
        static int ReturnReal(double value) { return NativeMethods.nbrReturn(2, 0, new[] { value, 0, 0 }, null, IntPtr.Zero); }
        static int ReturnBool(bool value) { return NativeMethods.nbrReturn(value ? 6 : 7, 0, null, null, IntPtr.Zero); }

        static int ReturnTypedValue(TypedValue value)
        {
            using (ResultBuffer one = new ResultBuffer(value))
                return NativeMethods.nbrReturn(8, 0, null, null, one.UnmanagedObject);
        }

        static int ReturnObject(object value)
        {
            ResultBuffer list = value as ResultBuffer;
            if (list != null) {
                // The host keeps a copy; a list the method made is freed.
                using (list)
                    return NativeMethods.nbrReturn(9, 0, null, null, list.UnmanagedObject);
            }
            NrxCAD.EditorInput.SelectionSet selection = value as NrxCAD.EditorInput.SelectionSet;
            if (selection != null)
                return ReturnSelection(selection);
            if (value is string)
                return NativeMethods.nbrReturn(4, 0, null, (string)value, IntPtr.Zero);
            if (value is int)
                return ReturnInt((int)value);
            if (value is double)
                return ReturnReal((double)value);
            if (value is bool)
                return ReturnBool((bool)value);
            if (value is TypedValue)
                return ReturnTypedValue((TypedValue)value);
            return NativeMethods.nbrReturn(7, 0, null, null, IntPtr.Zero);
        }

        // The set goes to the host as a host selection set of its objects;
        // one that could not be made (its failure printed) returns nil.
        static int ReturnSelection(NrxCAD.EditorInput.SelectionSet selection)
        {
            long[] name = new long[2];
            selection.GetAdsName(name);
            if (NrxCAD.EditorInput.SelectionNative.nbrSSIsLive(name) == 0)
                return NativeMethods.nbrReturn(7, 0, null, null, IntPtr.Zero);
            return NativeMethods.nbrReturnName(10, 0, null, null, name);
        }

        public void ReDefunLisp()
        {
            foreach (KvMdgCmdRun entry in m_CmdArray)
                entry.DefunLispFun();
        }

        public void UnDefunLisp()
        {
            foreach (KvMdgCmdRun entry in m_CmdArray)
                entry.UnDefunLispFun();
        }

        public virtual void Dispose()
        {
            foreach (KvMdgCmdRun entry in m_CmdArray)
                entry.Dispose();
            m_CmdArray.Clear();
        }
    }

    internal sealed class KvMgdPerDocCmdClass : KvMgdCmdClass
    {
        Hashtable m_PerdocMap = new Hashtable();
        List<Document> m_LispDocList = new List<Document>();

        public KvMgdPerDocCmdClass()
        {
            Application.DocumentManager.DocumentToBeDestroyed += OnDocumentToBeDestroyed;
            Application.DocumentManager.DocumentActivated += OnDocumentActivated;
        }

        public void AddCurDocument() { AddDocument(Application.DocumentManager.MdiActiveDocument); }

        public void AddDocument(Document document)
        {
            if (document != null && !HasDocument(document))
                m_LispDocList.Add(document);
        }

        public bool HasDocument(Document document)
        {
            if (document == null)
                return false;
            foreach (Document listed in m_LispDocList)
                if (listed.UnmanagedObject == document.UnmanagedObject)
                    return true;
            return false;
        }

        public override void Invoke(MethodInfo method, bool lispFunction)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            object target;
            if (document == null) {
                target = MakeObject(method.ReflectedType);
            } else {
                target = m_PerdocMap[document];
                if (target == null) {
                    target = MakeObject(method.ReflectedType);
                    m_PerdocMap[document] = target;
                }
            }
            Run(method, target, lispFunction);
        }

        static object MakeObject(Type type)
        {
            MethodInfo create = type.GetMethod("Create", BindingFlags.Public | BindingFlags.Static, null, Type.EmptyTypes, null);
            if (create != null && create.ReturnType == type)
                return create.Invoke(null, null);
            return Activator.CreateInstance(type);
        }

        void OnDocumentActivated(object sender, DocumentCollectionEventArgs args)
        {
            if (args.Document == null || HasDocument(args.Document))
                return;
            AddDocument(args.Document);
            DotNetLoader.DefunLisp();
        }

        void OnDocumentToBeDestroyed(object sender, DocumentCollectionEventArgs args)
        {
            m_PerdocMap.Remove(args.Document);
            m_LispDocList.RemoveAll(listed => listed.UnmanagedObject == args.Document.UnmanagedObject);
        }

        public override void Dispose()
        {
            Application.DocumentManager.DocumentToBeDestroyed -= OnDocumentToBeDestroyed;
            Application.DocumentManager.DocumentActivated -= OnDocumentActivated;
            m_PerdocMap.Clear();
            m_LispDocList.Clear();
            base.Dispose();
        }
    }

    // What a method may leave behind when it throws: the transactions of the
    // active drawing it started and left running are aborted, and the
    // document locks it took and kept are given back, so that objects and
    // documents do not stay open and locked for the commands after it.
    internal sealed class ThrownLeftovers
    {
        readonly NrxCAD.DatabaseServices.TransactionManager m_manager;
        readonly int m_transactions;
        readonly int m_locks;

        ThrownLeftovers(NrxCAD.DatabaseServices.TransactionManager manager)
        {
            m_manager = manager;
            m_transactions = manager == null ? 0 : manager.NumberOfActiveTransactions;
            m_locks = DocumentLock.HeldCount;
        }

        // Never throws: the method runs whatever could be noted.
        internal static ThrownLeftovers Note()
        {
            NrxCAD.DatabaseServices.TransactionManager manager = null;
            try {
                Document document = Application.DocumentManager.MdiActiveDocument;
                Database database = document == null ? null : document.Database;
                manager = database == null ? null : database.TransactionManager;
            } catch (System.Exception) {
                manager = null;
            }
            return new ThrownLeftovers(manager);
        }

        // Runs a handler the host called: what it throws is printed, and what
        // it left behind goes; nothing crosses back into the host.
        internal static void Guard(Action handler)
        {
            ThrownLeftovers leftovers = Note();
            try {
                handler();
            } catch (System.Exception failure) {
                leftovers.Release();
                NativeMethods.PrintException(failure);
            }
        }

        internal void Release()
        {
            try {
                while (m_manager != null && m_manager.NumberOfActiveTransactions > m_transactions)
                    m_manager.TopTransaction.Abort();
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
            try {
                DocumentLock.DisposeNewer(m_locks);
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }
    }

    // One registration. Its delegate lives as long as the entry: the host
    // may hold its pointer in several documents, so a redefinition hands the
    // same pointer again, and the handle goes only after the host gave the
    // pointer back.
    internal sealed class KvMdgCmdRun : IDisposable
    {
        static short s_lispCodes;

        readonly KvMgdCmdClass m_owner;
        readonly string m_globalName, m_localName, m_groupName;
        readonly MethodInfo m_method;
        readonly bool m_lisp;
        readonly int m_flags;
        readonly short m_code;
        readonly Type m_contextMenuType;
        GCHandle m_handle;
        IntPtr m_function;
        // The host took the command: only then is it ours to remove.
        bool m_onHost;
        NrxCAD.Windows.ContextMenuExtension m_contextMenu;

        public KvMdgCmdRun(KvMgdCmdClass owner, string localName, string globalName, string groupName, MethodInfo method,
                           CommandFlags flags, Type contextMenuType)
        {
            m_owner = owner;
            m_localName = localName;
            m_globalName = globalName;
            m_groupName = groupName;
            m_method = method;
            m_flags = (int)flags;
            m_lisp = (m_flags & (int)CommandFlags.Defun) != 0;
            m_code = m_lisp ? s_lispCodes++ : s_lispCodes;
            m_contextMenuType = contextMenuType;
        }

        public short LispCode { get { return m_code; } }
        public bool IsLisp { get { return m_lisp; } }
        public bool IsOnHost { get { return m_onHost; } }

        IntPtr Function()
        {
            if (!m_handle.IsAllocated) {
                Delegate entry = m_lisp ? (Delegate)new KvLispWapper(LispWrapper) : new KvCmdWapper(CommandWrapper);
                m_handle = GCHandle.Alloc(entry);
                m_function = Marshal.GetFunctionPointerForDelegate(entry);
            }
            return m_function;
        }

        public bool DefunCmdFun()
        {
            if (m_lisp)
                return false;
            try {
                // A refusal is no failure here; the host keeps the command
                // it already had.
                m_onHost = NativeMethods.nbrAddCommand(m_groupName, m_globalName, m_localName, m_flags, Function()) == 0;
                if (m_onHost && m_contextMenuType != null && m_contextMenu == null) {
                    NrxCAD.Windows.ContextMenuExtension menu =
                        (NrxCAD.Windows.ContextMenuExtension)Activator.CreateInstance(m_contextMenuType);
                    menu.RegisterForCommand(m_globalName);
                    m_contextMenu = menu;
                }
                return true;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return false;
            }
        }

        public bool DefunLispFun()
        {
            if (!m_lisp)
                return false;
            try {
                NativeMethods.nbrDefun(m_globalName, m_code);
                NativeMethods.nbrRegFunc(Function(), m_code);
                return true;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return false;
            }
        }

        public bool UnDefunCmdFun()
        {
            if (m_lisp)
                return false;
            if (m_onHost)
                NativeMethods.nbrRemoveCommand(m_groupName, m_globalName);
            m_onHost = false;
            if (m_contextMenu != null) {
                m_contextMenu.Dispose();
                m_contextMenu = null;
            }
            return true;
        }

        public bool UnDefunLispFun()
        {
            if (!m_lisp)
                return false;
            NativeMethods.nbrUndef(m_globalName, m_code);
            return true;
        }

        // A command that threw is told as failed after its exception.
        void CommandWrapper()
        {
            if (Run(false))
                return;
            try {
                NativeMethods.nbrCommandFailed(m_globalName);
            } catch (System.Exception) {
            }
        }

        // A function that threw has failed: the host is told so (RSERR)
        // rather than handed whatever result it made before, or none.
        int LispWrapper()
        {
            return Run(true) ? 1 : 3;
        }

        // False when the method threw; its exception is printed.
        bool Run(bool lispFunction)
        {
            ThrownLeftovers leftovers = ThrownLeftovers.Note();
            try {
                m_owner.Invoke(m_method, lispFunction);
                return true;
            } catch (System.Exception failure) {
                leftovers.Release();
                TargetInvocationException invocation = failure as TargetInvocationException;
                NativeMethods.PrintException(invocation != null && invocation.InnerException != null ? invocation.InnerException : failure);
                return false;
            }
        }

        public void Dispose()
        {
            UnDefunCmdFun();
            UnDefunLispFun();
            if (m_handle.IsAllocated)
                m_handle.Free();
            m_function = IntPtr.Zero;
        }
    }
}
