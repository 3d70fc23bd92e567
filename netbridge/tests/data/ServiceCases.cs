// The application services, documents and document collection as programs
// see them: each LISP function answers what one case observed.
using System;
using System.Collections;
using System.Collections.Generic;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Runtime;

namespace Services
{
    public static class Cases
    {
        static int s_idles;
        static string s_lastVariable = "";
        static readonly List<string> s_log = new List<string>();

        static void OnIdle(object sender, EventArgs e) { ++s_idles; }
        static void OnVariable(object sender, SystemVariableChangedEventArgs e)
        {
            s_lastVariable = e.Name + (e.Changed ? " changed" : " unchanged");
        }

        [LispFunction("idle-on")]
        public static bool IdleOn(ResultBuffer args) { Application.Idle += OnIdle; return Application.HasHostReactor; }
        [LispFunction("idle-off")]
        public static bool IdleOff(ResultBuffer args) { Application.Idle -= OnIdle; return Application.HasHostReactor; }
        static void ThrowingIdle(object sender, EventArgs e) { throw new InvalidOperationException("idle at 100%"); }

        [LispFunction("idle-throws")]
        public static bool IdleThrows(ResultBuffer args)
        {
            if (args != null && args.AsArray().Length > 0)
                Application.Idle -= ThrowingIdle;
            else
                Application.Idle += ThrowingIdle;
            return Application.HasHostReactor;
        }

        [LispFunction("idle-count")]
        public static int IdleCount(ResultBuffer args) { return s_idles; }

        [LispFunction("variable-watch")]
        public static bool VariableWatch(ResultBuffer args)
        {
            Application.SystemVariableChanged += OnVariable;
            return Application.HasHostReactor;
        }
        [LispFunction("variable-unwatch")]
        public static bool VariableUnwatch(ResultBuffer args)
        {
            Application.SystemVariableChanged -= OnVariable;
            return Application.HasHostReactor;
        }
        [LispFunction("variable-last")]
        public static string VariableLast(ResultBuffer args) { return s_lastVariable; }

        static Document s_watched;
        static void OnCommandWillStart(object s, CommandEventArgs e) { s_log.Add("start " + e.GlobalCommandName); }
        static void OnCommandEnded(object s, CommandEventArgs e) { s_log.Add("ended " + e.GlobalCommandName); }
        static void OnCommandCancelled(object s, CommandEventArgs e) { s_log.Add("cancelled " + e.GlobalCommandName); }
        static void OnUnknownCommand(object s, UnknownCommandEventArgs e) { s_log.Add("unknown " + e.GlobalCommandName); }
        static void OnLispWillStart(object s, LispWillStartEventArgs e) { s_log.Add("lisp " + e.FirstLine); }
        static void OnLispEnded(object s, EventArgs e) { s_log.Add("lisp ended"); }

        // The active document's command and LISP events, logged.
        [LispFunction("command-watch")]
        public static bool CommandWatch(ResultBuffer args)
        {
            s_watched = Application.DocumentManager.MdiActiveDocument;
            s_watched.CommandWillStart += OnCommandWillStart;
            s_watched.CommandEnded += OnCommandEnded;
            s_watched.CommandCancelled += OnCommandCancelled;
            s_watched.UnknownCommand += OnUnknownCommand;
            s_watched.LispWillStart += OnLispWillStart;
            s_watched.LispEnded += OnLispEnded;
            return s_watched.HasHostReactor;
        }

        [LispFunction("command-unwatch")]
        public static bool CommandUnwatch(ResultBuffer args)
        {
            s_watched.CommandWillStart -= OnCommandWillStart;
            s_watched.CommandEnded -= OnCommandEnded;
            s_watched.CommandCancelled -= OnCommandCancelled;
            s_watched.UnknownCommand -= OnUnknownCommand;
            s_watched.LispWillStart -= OnLispWillStart;
            s_watched.LispEnded -= OnLispEnded;
            return s_watched.HasHostReactor;
        }

        static void OnBeginOpen(object s, DrawingOpenEventArgs e) { s_log.Add("begin in " + ((Document)s).Name); }
        static void OnEndOpen(object s, DrawingOpenEventArgs e)
        {
            s_log.Add("end in " + ((Document)s).Name + (e.Database != null ? " read" : " unread"));
        }

        // Every open document hears of drawings being opened.
        [LispFunction("open-watch")]
        public static int OpenWatch(ResultBuffer args)
        {
            int watched = 0;
            foreach (Document document in Application.DocumentManager) {
                document.BeginDwgOpen += OnBeginOpen;
                document.EndDwgOpen += OnEndOpen;
                ++watched;
            }
            return watched;
        }

        // A program subscribes to a document it kept after it closed: the
        // document is gone and hears nothing; whether the host holds a
        // reactor for it.
        [LispFunction("watch-closed")]
        public static string WatchClosed(ResultBuffer args)
        {
            Document closed = Application.DocumentManager.Add("Closed.dwg");
            closed.CloseAndDiscard();
            closed.EndDwgOpen += (sender, e) => s_log.Add("closed told of " + e.FileName);
            closed.CommandEnded += (sender, e) => s_log.Add("closed told of " + e.GlobalCommandName);
            return closed.HasHostReactor.ToString();
        }

        [LispFunction("diesel")]
        public static string Diesel(ResultBuffer args) { return Application.EvaluateDiesel((string)args.AsArray()[0].Value); }

        [LispFunction("who-has")]
        public static string WhoHas(ResultBuffer args)
        {
            WhoHasInfo info = Application.GetWhoHasInfo((string)args.AsArray()[0].Value);
            if (!info.IsFileLocked)
                return "not locked " + (info.UserName == null ? "null" : info.UserName);
            return "locked [" + info.UserName + "] [" + info.ComputerName + "] [" + info.OpenTime + "]";
        }

        // Each member the host side does not provide, and how it refused.
        [LispFunction("refusals")]
        public static string Refusals(ResultBuffer args)
        {
            Dictionary<string, Action> members = new Dictionary<string, Action> {
                { "IsInCustomizationMode", () => { bool b = Application.IsInCustomizationMode; } },
                { "HasPickFirst", () => { bool b = Application.HasPickFirst; } },
                { "TryGetSystemVariable", () => Application.TryGetSystemVariable("LUNITS") },
                { "ReloadAllMenus", () => Application.ReloadAllMenus() },
                { "IsNamedDrawing", () => { bool b = Application.DocumentManager.MdiActiveDocument.IsNamedDrawing; } },
                { "GetLispSymbol", () => Application.DocumentManager.MdiActiveDocument.GetLispSymbol("x") },
                { "AppContextRecoverDocument", () => Application.DocumentManager.AppContextRecoverDocument("x.dwg") },
                { "SetSystemVariable null", () => Application.SetSystemVariable("LUNITS", null) },
            };
            List<string> answers = new List<string>();
            foreach (KeyValuePair<string, Action> member in members) {
                try {
                    member.Value();
                    answers.Add(member.Key + ":none");
                } catch (NrxCAD.Runtime.Exception failure) {
                    answers.Add(member.Key + ":" + (int)failure.ErrorStatus);
                } catch (System.Exception failure) {
                    answers.Add(member.Key + ":" + failure.GetType().Name);
                }
            }
            return string.Join(" ", answers.ToArray());
        }

        [LispFunction("document-identity")]
        public static bool DocumentIdentity(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            Document active = documents.MdiActiveDocument;
            return active == documents.MdiActiveDocument && Document.Create(active.UnmanagedObject) == active
                   && documents.CurrentDocument == active && active.IsActive
                   && documents.GetDocument(active.Database) == active && Document.Create(IntPtr.Zero) == null;
        }

        static void Log(string what, DocumentCollectionEventArgs e) { s_log.Add(what + " " + e.Document.Name); }
        static void OnCreated(object s, DocumentCollectionEventArgs e) { Log("Created", e); }
        static void OnToBeActivated(object s, DocumentCollectionEventArgs e) { Log("ToBeActivated", e); }
        static void OnActivated(object s, DocumentCollectionEventArgs e) { Log("Activated", e); }
        static void OnToBeDeactivated(object s, DocumentCollectionEventArgs e) { Log("ToBeDeactivated", e); }
        static void OnToBeDestroyed(object s, DocumentCollectionEventArgs e) { Log("ToBeDestroyed", e); }
        static void OnDestroyed(object s, DocumentDestroyedEventArgs e) { s_log.Add("Destroyed " + e.FileName); }

        [LispFunction("events-on")]
        public static bool EventsOn(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            documents.DocumentCreated += OnCreated;
            documents.DocumentToBeActivated += OnToBeActivated;
            documents.DocumentActivated += OnActivated;
            documents.DocumentToBeDeactivated += OnToBeDeactivated;
            documents.DocumentToBeDestroyed += OnToBeDestroyed;
            documents.DocumentDestroyed += OnDestroyed;
            return documents.HasHostReactor;
        }

        [LispFunction("events-off")]
        public static bool EventsOff(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            documents.DocumentCreated -= OnCreated;
            documents.DocumentToBeActivated -= OnToBeActivated;
            documents.DocumentActivated -= OnActivated;
            documents.DocumentToBeDeactivated -= OnToBeDeactivated;
            documents.DocumentToBeDestroyed -= OnToBeDestroyed;
            documents.DocumentDestroyed -= OnDestroyed;
            return documents.HasHostReactor;
        }

        [LispFunction("events-log")]
        public static string EventsLog(ResultBuffer args)
        {
            string log = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return log;
        }

        // The table's count before and after a document that the program
        // saw is closed, with no event of the collection subscribed.
        [LispFunction("seen-then-closed")]
        public static string SeenThenClosed(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            Document seen = documents.Add("Seen.dwg");
            int before = DocumentCollection.TableCount;
            seen.CloseAndDiscard();
            return before + " " + DocumentCollection.TableCount + " " + (seen.UnmanagedObject == IntPtr.Zero);
        }

        // What a program that kept a document's database, its transaction
        // manager and a running transaction meets once the document closed.
        [LispFunction("kept-database-of-closed")]
        public static string KeptDatabaseOfClosed(ResultBuffer args)
        {
            Document kept = Application.DocumentManager.Add("Kept.dwg");
            Database database = kept.Database;
            var manager = kept.TransactionManager;
            Transaction running = manager.StartTransaction();
            kept.CloseAndDiscard();
            List<string> seen = new List<string>();
            seen.Add(Refusal(() => manager.StartTransaction()));
            seen.Add(Refusal(() => database.TransactionManager.StartTransaction()));
            seen.Add(Refusal(() => running.GetObject(new ObjectId(IntPtr.Zero), OpenMode.ForRead)));
            seen.Add(Refusal(() => running.Commit()));
            seen.Add(database.NumberOfOpenObjects + " " + database.BlockTableId.IsNull + " " + database.Clayer.IsNull +
                     " " + manager.NumberOfActiveTransactions);
            // A transaction that went with its drawing is let go quietly.
            Document second = Application.DocumentManager.Add("Second.dwg");
            Transaction gone = second.TransactionManager.StartTransaction();
            second.CloseAndDiscard();
            seen.Add(Refusal(() => gone.Dispose()));
            return string.Join("; ", seen.ToArray());
        }

        static string Refusal(Action call)
        {
            try {
                call();
                return "done";
            } catch (NrxCAD.Runtime.Exception failure) {
                return failure.ErrorStatus.ToString();
            }
        }

        [LispFunction("table-count")]
        public static int TableCount(ResultBuffer args) { return DocumentCollection.TableCount; }

        [LispFunction("open-drawing")]
        public static string OpenDrawing(ResultBuffer args)
        {
            Document opened = Application.DocumentManager.Open((string)args.AsArray()[0].Value);
            return opened == null ? "null" : opened.Name + (opened.IsActive ? " active" : "");
        }

        [LispFunction("add-drawing")]
        public static string AddDrawing(ResultBuffer args)
        {
            return Application.DocumentManager.Add((string)args.AsArray()[0].Value).Name;
        }

        [LispFunction("names")]
        public static string Names(ResultBuffer args)
        {
            List<string> names = new List<string>();
            foreach (Document document in Application.DocumentManager)
                names.Add(document.Name);
            return Application.DocumentManager.Count + ": " + string.Join(", ", names.ToArray());
        }

        // CopyTo into arrays of each size: what it did.
        [LispFunction("copy-cases")]
        public static string CopyCases(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            int count = documents.Count;
            List<string> answers = new List<string>();
            foreach (int[] shape in new int[][] { new[] { count, 0 }, new[] { count + 1, 1 }, new[] { count, 1 }, new[] { count, -1 } }) {
                Document[] target = new Document[shape[0]];
                try {
                    documents.CopyTo(target, shape[1]);
                    answers.Add(target[shape[1]] == null ? "empty" : "copied");
                } catch (System.Exception failure) {
                    bool untouched = Array.TrueForAll(target, d => d == null);
                    answers.Add(failure.GetType().Name + (untouched ? "" : " written"));
                }
            }
            try {
                documents.CopyTo((Array)null, 0);
            } catch (System.Exception failure) {
                answers.Add(failure.GetType().Name);
            }
            return string.Join(" ", answers.ToArray());
        }

        [LispFunction("enumerator-cases")]
        public static string EnumeratorCases(ResultBuffer args)
        {
            IEnumerator walk = Application.DocumentManager.GetEnumerator();
            string before;
            try {
                before = ((Document)walk.Current).Name;
            } catch (InvalidOperationException) {
                before = "throws";
            }
            walk.MoveNext();
            return before + " then " + ((Document)walk.Current).Name;
        }

        [LispFunction("in-app-context")]
        public static string InApplicationContext(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            string inside = "";
            documents.ExecuteInApplicationContext(data => inside = data + " " + documents.IsApplicationContext, "ran");
            documents.ExecuteInApplicationContext(null, null);
            return inside + ", after " + documents.IsApplicationContext;
        }

        [LispFunction("close-named")]
        public static bool CloseNamed(ResultBuffer args)
        {
            TypedValue[] values = args.AsArray();
            foreach (Document document in Application.DocumentManager) {
                if (document.Name != (string)values[0].Value)
                    continue;
                if (values.Length > 1)
                    document.CloseAndSave((string)values[1].Value);
                else
                    document.CloseAndDiscard();
                return true;
            }
            return false;
        }

        [LispFunction("activate-named")]
        public static bool ActivateNamed(ResultBuffer args)
        {
            foreach (Document document in Application.DocumentManager)
                if (document.Name == (string)args.AsArray()[0].Value) {
                    Application.DocumentManager.MdiActiveDocument = document;
                    return true;
                }
            return false;
        }

        [LispFunction("lock-mode")]
        public static int LockModeOfActive(ResultBuffer args)
        {
            return (int)Application.DocumentManager.MdiActiveDocument.LockMode();
        }

        // (lock-cases): the lock mode while a read lock and a write lock are
        // held, and after they go.
        [LispFunction("lock-cases")]
        public static string LockCases(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            List<string> seen = new List<string>();
            using (DocumentLock read = document.LockDocument(DocumentLockMode.Read, null, null, false)) {
                seen.Add(document.LockMode().ToString());
                using (DocumentLock write = document.LockDocument())
                    seen.Add(document.LockMode().ToString());
                seen.Add(document.LockMode().ToString());
            }
            seen.Add(document.LockMode().ToString());
            return string.Join(" ", seen.ToArray());
        }

        // One write lock, disposed at once: "locked", or what refused it.
        [LispFunction("lock-once")]
        public static string LockOnce(ResultBuffer args)
        {
            try {
                using (Application.DocumentManager.MdiActiveDocument.LockDocument())
                    return "locked";
            } catch (NrxCAD.Runtime.Exception failure) {
                return "refused " + (int)failure.ErrorStatus;
            }
        }

        [LispFunction("send")]
        public static bool Send(ResultBuffer args)
        {
            Application.DocumentManager.MdiActiveDocument.SendStringToExecute((string)args.AsArray()[0].Value, true, false, true);
            return true;
        }

        [CommandMethod("SENDLATER")]
        public static void SendLater()
        {
            Application.DocumentManager.MdiActiveDocument.SendStringToExecute("GETVAR\r\nLUNITS\n", true, false, true);
        }

        [LispFunction("user-data")]
        public static int UserData(ResultBuffer args)
        {
            Hashtable data = Application.DocumentManager.MdiActiveDocument.UserData;
            data["calls"] = data.ContainsKey("calls") ? (int)data["calls"] + 1 : 1;
            return (int)data["calls"];
        }
    }

    // The application's, the documents' and the collection's further events,
    // each logged as one word or two.
    public static class EventCases
    {
        static readonly List<string> s_log = new List<string>();
        static bool s_vetoClose, s_vetoLocks, s_handleMessages;

        static bool NoArguments(ResultBuffer args) { return args == null || args.AsArray().Length == 0; }

        static void OnBeginQuit(object s, BeginQuitEventArgs e) { s_log.Add("begin-quit"); }
        static void OnQuitAborted(object s, EventArgs e) { s_log.Add("quit-aborted"); }
        static void OnQuitWillStart(object s, EventArgs e) { s_log.Add("quit-will-start"); }
        static void OnChanging(object s, SystemVariableChangingEventArgs e) { s_log.Add("changing " + e.Name); }
        static void OnChanged(object s, SystemVariableChangedEventArgs e) { s_log.Add("changed " + e.Name); }
        static void OnDoubleClick(object s, BeginDoubleClickEventArgs e)
        {
            s_log.Add("double-click " + e.Location.X + "," + e.Location.Y + (s is Application ? "" : " bad-sender"));
        }
        static object s_customSender;
        static void OnCustomBegin(object s, EventArgs e) { s_log.Add("custom-begin"); s_customSender = s; }
        static void OnCustomEnd(object s, EventArgs e) { s_log.Add("custom-end" + (s == s_customSender ? " same" : " new")); }
        static void OnMessage(object s, PreTranslateMessageEventArgs e)
        {
            s_log.Add("message " + e.Message.message + " " + e.Message.lParam);
            e.Handled = s_handleMessages;
        }
        static void OnCloseAll(object s, BeginCloseAllEventArgs e) {}

        [LispFunction("app-events")]
        public static string AppEvents(ResultBuffer args)
        {
            bool on = NoArguments(args);
            if (on) {
                Application.BeginQuit += OnBeginQuit;
                Application.QuitAborted += OnQuitAborted;
                Application.QuitWillStart += OnQuitWillStart;
                Application.SystemVariableChanging += OnChanging;
                Application.SystemVariableChanged += OnChanged;
                Application.BeginDoubleClick += OnDoubleClick;
                Application.BeginCustomizationMode += OnCustomBegin;
                Application.EndCustomizationMode += OnCustomEnd;
            } else {
                Application.BeginQuit -= OnBeginQuit;
                Application.QuitAborted -= OnQuitAborted;
                Application.QuitWillStart -= OnQuitWillStart;
                Application.SystemVariableChanging -= OnChanging;
                Application.SystemVariableChanged -= OnChanged;
                Application.BeginDoubleClick -= OnDoubleClick;
                Application.BeginCustomizationMode -= OnCustomBegin;
                Application.EndCustomizationMode -= OnCustomEnd;
            }
            return Application.HasHostReactor + " " + Application.HostReactorMask.ToString("x");
        }

        // (messages "on"), (messages "handle"), (messages "close-all-off"), (messages "off")
        [LispFunction("messages")]
        public static string Messages(ResultBuffer args)
        {
            string what = (string)args.AsArray()[0].Value;
            if (what == "on") {
                Application.PreTranslateMessage += OnMessage;
                Application.BeginCloseAll += OnCloseAll;
            } else if (what == "handle") {
                s_handleMessages = true;
            } else if (what == "close-all-off") {
                Application.BeginCloseAll -= OnCloseAll;
            } else {
                s_handleMessages = false;
                Application.PreTranslateMessage -= OnMessage;
            }
            return Application.HasHostReactor + " " + Application.HostReactorMask.ToString("x");
        }

        static Document s_watched;
        static void OnBeginClose(object s, DocumentBeginCloseEventArgs e)
        {
            s_log.Add("begin-close " + ((Document)s).Name);
            if (s_vetoClose)
                e.Veto();
        }
        static void OnCloseAborted(object s, EventArgs e) { s_log.Add("close-aborted"); }
        static void OnCloseWillStart(object s, EventArgs e) { s_log.Add("close-will-start"); }
        static void OnSwitching(object s, LayoutSwitchingEventArgs e) { s_log.Add("switching " + e.OldLayout + ">" + e.NewLayout); }
        static void OnSwitched(object s, LayoutSwitchedEventArgs e) { s_log.Add("switched " + e.NewLayout); }

        // The active document's close and layout events; (document-events "veto") vetoes closing.
        [LispFunction("document-events")]
        public static bool DocumentEvents(ResultBuffer args)
        {
            s_vetoClose = !NoArguments(args) && (string)args.AsArray()[0].Value == "veto";
            if (s_watched != null && s_watched.HasHostReactor) {
                s_watched.BeginDocumentClose -= OnBeginClose;
                s_watched.CloseAborted -= OnCloseAborted;
                s_watched.CloseWillStart -= OnCloseWillStart;
                s_watched.LayoutSwitching -= OnSwitching;
                s_watched.LayoutSwitched -= OnSwitched;
            }
            s_watched = Application.DocumentManager.MdiActiveDocument;
            s_watched.BeginDocumentClose += OnBeginClose;
            s_watched.CloseAborted += OnCloseAborted;
            s_watched.CloseWillStart += OnCloseWillStart;
            s_watched.LayoutSwitching += OnSwitching;
            s_watched.LayoutSwitched += OnSwitched;
            return s_watched.HasHostReactor;
        }

        [LispFunction("close-all")]
        public static int CloseAll(ResultBuffer args)
        {
            Application.DocumentManager.CloseAll();
            return Application.DocumentManager.Count;
        }

        [LispFunction("close-active")]
        public static string CloseActive(ResultBuffer args)
        {
            Document active = Application.DocumentManager.MdiActiveDocument;
            active.CloseAndDiscard();
            return active.UnmanagedObject == IntPtr.Zero ? "closed" : "open";
        }

        static void OnWillChange(object s, DocumentLockModeWillChangeEventArgs e)
        {
            s_log.Add("will " + e.MyCurrentMode + ">" + e.MyNewMode + " " + e.CurrentMode + " " + (e.GlobalCommandName ?? "-"));
        }
        static void OnLockChanged(object s, DocumentLockModeChangedEventArgs e)
        {
            s_log.Add("changed " + e.MyPreviousMode + ">" + e.MyCurrentMode + " " + e.CurrentMode + " " + (e.GlobalCommandName ?? "-"));
            if (s_vetoLocks && e.MyCurrentMode != DocumentLockMode.NotLocked)
                e.Veto();
        }
        static void OnLockVetoed(object s, DocumentLockModeChangeVetoedEventArgs e) { s_log.Add("vetoed " + e.GlobalCommandName); }
        static void OnCanceled(object s, DocumentCollectionEventArgs e) { s_log.Add("canceled " + e.Document.Name); }
        static void OnActivationChanged(object s, DocumentActivationChangedEventArgs e) { s_log.Add("activation " + e.NewValue); }

        [LispFunction("collection-events")]
        public static bool CollectionEvents(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            if (NoArguments(args)) {
                documents.DocumentLockModeWillChange += OnWillChange;
                documents.DocumentLockModeChanged += OnLockChanged;
                documents.DocumentLockModeChangeVetoed += OnLockVetoed;
                documents.DocumentCreationCanceled += OnCanceled;
                documents.DocumentActivationChanged += OnActivationChanged;
            } else {
                documents.DocumentLockModeWillChange -= OnWillChange;
                documents.DocumentLockModeChanged -= OnLockChanged;
                documents.DocumentLockModeChangeVetoed -= OnLockVetoed;
                documents.DocumentCreationCanceled -= OnCanceled;
                documents.DocumentActivationChanged -= OnActivationChanged;
            }
            return documents.HasHostReactor;
        }

        // A read lock and an exclusive one, the second vetoed: what each lock call did.
        [LispFunction("lock-veto")]
        public static string LockVeto(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            List<string> seen = new List<string>();
            using (document.LockDocument(DocumentLockMode.Read, "PEEK", "PEEK", false)) {
                s_vetoLocks = true;
                try {
                    document.LockDocument(DocumentLockMode.ExclusiveWrite, "GRAB", "GRAB", false);
                    seen.Add("granted");
                } catch (NrxCAD.Runtime.Exception failure) {
                    seen.Add("refused " + (int)failure.ErrorStatus);
                } finally {
                    s_vetoLocks = false;
                }
                seen.Add(document.LockMode().ToString());
            }
            seen.Add(document.LockMode().ToString());
            return string.Join(" ", seen.ToArray());
        }

        // Open of a drawing that cannot be read: what came back and how the table fared.
        [LispFunction("open-missing")]
        public static string OpenMissing(ResultBuffer args)
        {
            int before = DocumentCollection.TableCount;
            Document opened = Application.DocumentManager.Open((string)args.AsArray()[0].Value, true);
            return (opened == null ? "null" : "opened") + " " + (DocumentCollection.TableCount - before);
        }

        [LispFunction("open-read-only")]
        public static string OpenReadOnly(ResultBuffer args)
        {
            Document opened = Application.DocumentManager.Open((string)args.AsArray()[0].Value, true);
            string answer = opened.IsReadOnly + " " + Application.DocumentManager.MdiActiveDocument.IsReadOnly;
            opened.CloseAndDiscard();
            return answer;
        }

        [LispFunction("activation")]
        public static string Activation(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            documents.DocumentActivationEnabled = false;
            bool off = documents.DocumentActivationEnabled;
            documents.DocumentActivationEnabled = true;
            return off + " " + documents.DocumentActivationEnabled;
        }

        // The save formats: the default set and read back, a new document's,
        // and a value that is no format refused.
        [LispFunction("save-formats")]
        public static string SaveFormats(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            List<string> seen = new List<string>();
            seen.Add(documents.DefaultFormatForSave.ToString());
            documents.DefaultFormatForSave = DocumentSaveFormat.R2000Dxf;
            Document made = documents.Add("Formats.dwg");
            seen.Add(made.FormatForSave.ToString());
            made.CloseAndDiscard();
            try {
                documents.DefaultFormatForSave = (DocumentSaveFormat)3;
            } catch (NrxCAD.Runtime.Exception failure) {
                seen.Add("refused " + (int)failure.ErrorStatus);
            }
            seen.Add(documents.DefaultFormatForSave.ToString());
            documents.DefaultFormatForSave = DocumentSaveFormat.Native;
            return string.Join(" ", seen.ToArray());
        }

        // Pushed and popped changed states; a pop too many throws.
        [LispFunction("dbmod")]
        public static string Dbmod(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            document.PushDbmod();
            document.PopDbmod();
            try {
                document.PopDbmod();
                return "popped";
            } catch (NrxCAD.Runtime.Exception failure) {
                return "refused " + (int)failure.ErrorStatus;
            }
        }

        [CommandMethod("INPROGRESS")]
        public static void InProgress()
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            Application.DocumentManager.MdiActiveDocument.Editor.WriteMessage("\nrunning " + document.CommandInProgress);
        }

        [LispFunction("in-progress")]
        public static string InProgressOutside(ResultBuffer args)
        {
            return Application.DocumentManager.MdiActiveDocument.CommandInProgress ?? "none";
        }

        // The callback runs in the host's application context; what it throws reaches the caller.
        [LispFunction("app-context")]
        public static string AppContext(ResultBuffer args)
        {
            DocumentCollection documents = Application.DocumentManager;
            string inside = "";
            documents.ExecuteInApplicationContext(data => inside = data + " " + documents.IsApplicationContext, "ran");
            try {
                documents.ExecuteInApplicationContext(data => { throw new InvalidOperationException("inside"); }, null);
            } catch (InvalidOperationException failure) {
                inside += ", caught " + failure.Message;
            }
            return inside + ", after " + documents.IsApplicationContext;
        }

        [LispFunction("event-log")]
        public static string EventLog(ResultBuffer args)
        {
            string log = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return log;
        }
    
        // Members of the application the host side does not provide, and how they refused.
        [LispFunction("application-refusals")]
        public static string ApplicationRefusals(ResultBuffer args)
        {
            Dictionary<string, Action> members = new Dictionary<string, Action> {
                { "Windows.Count", () => { int n = Application.DocumentWindowCollection.Count; } },
                { "Windows.Cascade", () => Application.DocumentWindowCollection.Cascade() },
                { "GetSafeOwner", () => Application.GetSafeOwner() },
                { "SetOnIdleWinFormsHandler", () => Application.SetOnIdleWinFormsHandler(null) },
                { "InvokeContextHelp prefix", () => Application.InvokeContextHelp(null, "prefix", 1) },
                { "SetDirty", () => new TabbedDialogExtension(null, null).SetDirty(true) },
                { "InvokeContextHelp", () => Application.InvokeContextHelp(null, 1) },
            };
            List<string> answers = new List<string>();
            foreach (KeyValuePair<string, Action> member in members) {
                try {
                    member.Value();
                    answers.Add(member.Key + ":none");
                } catch (NrxCAD.Runtime.Exception failure) {
                    answers.Add(member.Key + ":" + (int)failure.ErrorStatus);
                } catch (System.Exception failure) {
                    answers.Add(member.Key + ":" + failure.GetType().Name);
                }
            }
            answers.Add("synchronized:" + Application.DocumentWindowCollection.IsSynchronized);
            answers.Add("background:" + Application.IsInBackgroundMode);
            answers.Add("acad:" + (Document.FromAcadDocument(new object()) == null ? "null" : "found"));
            return string.Join(" ", answers.ToArray());
        }

        [LispFunction("same-files")]
        public static string SameFiles(ResultBuffer args)
        {
            TypedValue[] values = args.AsArray();
            return NrxCAD.Internal.Utils.AreFilesSame((string)values[0].Value, (string)values[1].Value) ? "same" : "different";
        }

        static void OnViewChanged(object s, EventArgs e) { s_log.Add("view-changed"); }

        // (zoom-objects use3d pick-last): the view's middle and height after
        // ZoomObjects, the last object picked first or nothing picked.
        [LispFunction("zoom-objects")]
        public static string ZoomObjects(ResultBuffer args)
        {
            TypedValue[] values = args.AsArray();
            bool use3d = Convert.ToInt32(values[0].Value) != 0;
            Document document = Application.DocumentManager.MdiActiveDocument;
            ObjectId last = ObjectId.Null;
            using (Transaction transaction = document.TransactionManager.StartTransaction()) {
                BlockTable table = (BlockTable)transaction.GetObject(document.Database.BlockTableId, OpenMode.ForRead);
                BlockTableRecord model = (BlockTableRecord)transaction.GetObject(table[BlockTableRecord.ModelSpace], OpenMode.ForRead);
                foreach (ObjectId id in model)
                    last = id;
                transaction.Commit();
            }
            NrxCAD.Internal.Utils.SelectObjects(Convert.ToInt32(values[1].Value) != 0 ? new[] { last } : new ObjectId[0]);
            document.ViewChanged += OnViewChanged;
            NrxCAD.Internal.Utils.ZoomObjects(use3d);
            document.ViewChanged -= OnViewChanged;
            NrxCAD.Geometry.Point3d middle = (NrxCAD.Geometry.Point3d)Application.GetSystemVariable("VIEWCTR");
            double height = Convert.ToDouble(Application.GetSystemVariable("VIEWSIZE"));
            return middle.X + "," + middle.Y + " " + height + " " + EventLog(null);
        }
    }
}
