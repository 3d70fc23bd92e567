// The cases of the assembly scan and of running commands and LISP functions:
// only the classes named by CommandClassAttribute are scanned, the
// extension application attribute names no type.
using System;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

[assembly: ExtensionApplication(null)]
[assembly: CommandClass(typeof(Scan.Listed))]
[assembly: CommandClass(typeof(Scan.Returns))]
[assembly: CommandClass(typeof(Scan.PerDocument))]
[assembly: CommandClass(typeof(Scan.MadeByCreate))]
[assembly: CommandClass(typeof(Scan.CreateOfAnotherType))]
[assembly: CommandClass(typeof(Scan.Watch))]
[assembly: CommandClass(typeof(Scan.WithMenu))]
[assembly: CommandClass(typeof(Scan.Refused))]

namespace Scan
{
    // The menu a command names: made by the registration, shown by a right
    // click while the command runs.
    public class CommandMenu : NrxCAD.Windows.ContextMenuExtension
    {
        public CommandMenu()
        {
            NrxCAD.Windows.MenuItem item = new NrxCAD.Windows.MenuItem("Again");
            item.Click += (s, e) => WithMenu.Log.Add("click Again");
            MenuItems.Add(item);
        }
    }

    public class WithMenu
    {
        public static readonly System.Collections.Generic.List<string> Log = new System.Collections.Generic.List<string>();

        [CommandMethod("SCANGROUP", "SCANMENU", null, CommandFlags.Modal, typeof(CommandMenu))]
        public static void Run() { Log.Add("ran"); }

        // Registered after the command with a menu.
        [CommandMethod("SCANAFTERMENU")]
        public static void After() { Log.Add("after"); }

        [LispFunction("scanmenu-log")]
        public static string Logged(ResultBuffer args)
        {
            string text = string.Join("; ", Log.ToArray());
            Log.Clear();
            return text;
        }
    }

    // Names the host refuses: two taken in their group by Listed, and an
    // empty one. None of them keeps an entry, so none takes back, dresses
    // up or documents Listed's commands, and the scan goes on past them.
    public class Refused
    {
        [CommandMethod("SCANGROUP", "SCANAGAIN", null, CommandFlags.Modal, typeof(RefusedMenu))]
        public static void TakenWithMenu() { Listed.Runs += 100; }

        [CommandMethod("SCANGROUP", "SCANHELP", null, CommandFlags.Modal, "taken-topic")]
        public static void TakenWithHelp() { Listed.Runs += 100; }

        [CommandMethod("SCANGROUP", "", null, CommandFlags.Modal, "nameless-topic")]
        public static void Nameless() {}

        [CommandMethod("SCANAFTERREFUSED")]
        public static void After() {}
    }

    public class RefusedMenu : NrxCAD.Windows.ContextMenuExtension
    {
        public RefusedMenu() { throw new InvalidOperationException("a menu for a refused command"); }
    }

    // Not listed: its command is not registered.
    public class Unlisted
    {
        [CommandMethod("SCANUNLISTED")]
        public static void Run() {}
    }

    public class Listed
    {
        public static int Runs;

        [CommandMethod("SCANTWICE")]
        [CommandMethod("SCANGROUP", "SCANAGAIN", CommandFlags.Transparent)]
        public static void Twice() { ++Runs; }

        [CommandMethod("SCANGROUP", "SCANHELP", null, CommandFlags.Modal, "scan-topic")]
        public static void WithHelp() {}

        [CommandMethod("SCANPARAMETER")]
        public static void WithParameter(int count) { ++Runs; }

        [CommandMethod("SCANTHROWS")]
        public static void Throws() { throw new InvalidOperationException("thrown at 100% %s"); }

        [CommandMethod("scandefun", CommandFlags.Defun)]
        public static int DefunFlag(ResultBuffer args) { return 42; }

        [LispFunction("scanruns")]
        public static int RunCount(ResultBuffer args) { return Runs; }

        // A full collection: delegates the host still holds must survive it.
        [LispFunction("scancollect")]
        public static bool Collect(ResultBuffer args)
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
            return true;
        }

        [LispFunction("scanlisp-throws")]
        public static int LispThrows(ResultBuffer args) { throw new ArgumentException("no 100%"); }

        // Where the documents' numbers of open objects are read: every open closed.
        [LispFunction("scanopen")]
        public static int OpenObjects(ResultBuffer args)
        {
            return Application.DocumentManager.MdiActiveDocument.Database.NumberOfOpenObjects;
        }

        [LispFunction("scanvar")]
        public static object Variable(ResultBuffer args)
        {
            // A short goes back as an integer: LISP takes no boxed short.
            foreach (TypedValue name in args) {
                object value = Application.GetSystemVariable((string)name.Value);
                return value is short ? (object)(int)(short)value : value;
            }
            return null;
        }

        [LispFunction("scansetvar")]
        public static string SetVariable(ResultBuffer args)
        {
            TypedValue[] values = args.AsArray();
            try {
                Application.SetSystemVariable((string)values[0].Value, values[1].Value);
                return "set";
            } catch (NrxCAD.Runtime.Exception failure) {
                return "refused " + (int)failure.ErrorStatus;
            }
        }
    }

    // One function per row of the return types.
    public class Returns
    {
        [LispFunction("ret-false")] public static bool False(ResultBuffer args) { return false; }
        [LispFunction("ret-true")] public static bool True(ResultBuffer args) { return true; }
        [LispFunction("ret-boxed-short")] public static object BoxedShort(ResultBuffer args) { return (short)3; }
        [LispFunction("ret-short")] public static short Short(ResultBuffer args) { return 3; }
        [LispFunction("ret-null-text")] public static string NullText(ResultBuffer args) { return null; }
        [LispFunction("ret-text")] public static string Text(ResultBuffer args) { return "100% text"; }
        [LispFunction("ret-double")] public static double Double(ResultBuffer args) { return 2.5; }
        [LispFunction("ret-boxed-int")] public static object BoxedInt(ResultBuffer args) { return 7; }
        [LispFunction("ret-boxed-double")] public static object BoxedDouble(ResultBuffer args) { return 0.5; }
        [LispFunction("ret-boxed-bool")] public static object BoxedBool(ResultBuffer args) { return true; }
        [LispFunction("ret-point")] public static Point3d Point(ResultBuffer args) { return new Point3d(1, 2, 3); }
        [LispFunction("ret-void")] public static void Void(ResultBuffer args) {}
        [LispFunction("ret-other")] public static object Other(ResultBuffer args) { return new object(); }
        [LispFunction("ret-typed")] public static TypedValue Typed(ResultBuffer args) { return new TypedValue(5005, "typed"); }
        [LispFunction("ret-boxed-typed")] public static object BoxedTyped(ResultBuffer args) { return new TypedValue(5010, 9); }
        [LispFunction("ret-list")]
        public static ResultBuffer List(ResultBuffer args)
        {
            return new ResultBuffer(new TypedValue(5010, 1), new TypedValue(5001, 2.5), new TypedValue(5005, "x"));
        }
        // The arguments handed back as a list.
        [LispFunction("ret-args")] public static ResultBuffer Args(ResultBuffer args) { return args; }
        // Everything in the drawing, as the set a selection gives.
        [LispFunction("ret-selection")]
        public static NrxCAD.EditorInput.SelectionSet Selection(ResultBuffer args)
        {
            return Application.DocumentManager.MdiActiveDocument.Editor.SelectAll().Value;
        }
        [LispFunction("ret-id")]
        public static ObjectId Id(ResultBuffer args) { return Application.DocumentManager.MdiActiveDocument.Database.Clayer; }
    }

    // One object per document; the static command makes a second command class.
    public class PerDocument
    {
        static int s_made;
        readonly int m_serial = ++s_made;

        [LispFunction("docserial")]
        public int Serial(ResultBuffer args) { return m_serial; }

        [CommandMethod("DOCSTATIC")]
        public static void Static() {}
    }

    public class MadeByCreate
    {
        readonly bool m_viaCreate;
        public MadeByCreate() {}
        MadeByCreate(bool viaCreate) { m_viaCreate = viaCreate; }
        public static MadeByCreate Create() { return new MadeByCreate(true); }

        [LispFunction("via-create")]
        public bool ViaCreate(ResultBuffer args) { return m_viaCreate; }
    }

    public class CreateOfAnotherType
    {
        readonly bool m_viaConstructor = true;
        public static object Create() { return null; }

        [LispFunction("via-constructor")]
        public bool ViaConstructor(ResultBuffer args) { return m_viaConstructor; }
    }

    // A document event handler that throws: the host hears nothing of it.
    public class Watch
    {
        static readonly DocumentCollectionEventHandler s_throwing = delegate(object sender, DocumentCollectionEventArgs e) {
            throw new InvalidOperationException("activation of " + e.Document.Name + " refused at 100%");
        };

        [LispFunction("watch-on")]
        public static bool On(ResultBuffer args)
        {
            Application.DocumentManager.DocumentActivated += s_throwing;
            return true;
        }

        [LispFunction("watch-off")]
        public static bool Off(ResultBuffer args)
        {
            Application.DocumentManager.DocumentActivated -= s_throwing;
            return true;
        }
    }
}
