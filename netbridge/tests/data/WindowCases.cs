// Palette sets as a program uses them: each LISP function answers what one
// step observed; the events the set raised gather in a log.
using System;
using System.Collections.Generic;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Runtime;
using NrxCAD.Windows;

namespace WindowCases
{
    public static class Cases
    {
        static PaletteSet s_set;
        static readonly List<System.Windows.Forms.Control> s_controls = new List<System.Windows.Forms.Control>();
        static readonly List<string> s_log = new List<string>();

        static string Text(ResultBuffer args, int index)
        {
            TypedValue[] values = args == null ? new TypedValue[0] : args.AsArray();
            return index < values.Length ? Convert.ToString(values[index].Value) : "";
        }
        static int Number(ResultBuffer args, int index) { return int.Parse(Text(args, index)); }

        static void Watch(PaletteSet set)
        {
            set.StateChanged += (s, e) => s_log.Add("state " + e.NewState);
            set.SizeChanged += (s, e) => s_log.Add("size " + e.Width + "x" + e.Height);
            set.PaletteSetMoved += (s, e) => s_log.Add("moved");
            set.PaletteActivated += (s, e) =>
                s_log.Add("activated " + (e.Activated == null ? "none" : e.Activated.Name) + " from " +
                          (e.Deactivated == null ? "none" : e.Deactivated.Name));
            set.PaletteSetDestroy += (s, e) => s_log.Add("destroy");
        }

        // (pal-make NAME [GUID]): a new set, the old one disposed; answers its name.
        [LispFunction("pal-make")]
        public static string Make(ResultBuffer args)
        {
            Close(null);
            string guid = Text(args, 1);
            s_set = guid.Length == 0 ? new PaletteSet(Text(args, 0)) : new PaletteSet(Text(args, 0), new Guid(guid));
            Watch(s_set);
            return s_set.Name;
        }

        [LispFunction("pal-close")]
        public static string Close(ResultBuffer args)
        {
            if (s_set != null)
                s_set.Dispose();
            s_set = null;
            foreach (System.Windows.Forms.Control control in s_controls)
                control.Dispose();
            s_controls.Clear();
            return "closed";
        }

        // Subscribes to Load and Save: the layout file is left alone for this set.
        [LispFunction("pal-persist-events")]
        public static string PersistEvents(ResultBuffer args)
        {
            s_set.Load += (s, e) => s_log.Add("load");
            s_set.Save += (s, e) => s_log.Add("save");
            return "subscribed";
        }

        [LispFunction("pal-log")]
        public static string Log(ResultBuffer args)
        {
            string text = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return text;
        }

        // (pal-add NAME): a control in a new palette; the count, the active
        // palette and whether the control fills it.
        [LispFunction("pal-add")]
        public static string Add(ResultBuffer args)
        {
            System.Windows.Forms.Control control = new System.Windows.Forms.Control("control " + Text(args, 0));
            s_controls.Add(control);
            Palette palette = s_set.Add(Text(args, 0), control);
            System.Windows.Size area = s_set.PaletteSize;
            return s_set.Count + " active " + Active() + " control " + control.Width + "x" + control.Height +
                   " area " + area.Width + "x" + area.Height + " of " + palette.PaletteSet.Name;
        }

        static string Active()
        {
            // The active palette is the one shown; palettes are read through the collection.
            string names = "";
            foreach (Palette each in s_set)
                names += each.Name + ",";
            return names;
        }

        [LispFunction("pal-activate")]
        public static string Activate(ResultBuffer args)
        {
            s_set.Activate(Number(args, 0));
            return "ok";
        }

        static string Outcome(Action action)
        {
            try {
                action();
                return "ok";
            } catch (System.Exception e) {
                return e.GetType().Name;
            }
        }

        [LispFunction("pal-remove")]
        public static string Remove(ResultBuffer args)
        {
            int index = Number(args, 0);
            return Outcome(() => s_set.Remove(index)) + " " + s_set.Count;
        }

        // CopyTo into an array of Count, then the enumerator's end and the errors.
        [LispFunction("pal-collection")]
        public static string Collection(ResultBuffer args)
        {
            Palette[] copy = new Palette[s_set.Count];
            s_set.CopyTo(copy, 0);
            string names = "";
            foreach (Palette each in copy)
                names += each.Name + " ";
            System.Collections.IEnumerator walk = s_set.GetEnumerator();
            while (walk.MoveNext()) {}
            string end = Outcome(() => { object o = walk.Current; });
            string nullArray = Outcome(() => s_set.CopyTo(null, 0));
            string negative = Outcome(() => s_set.CopyTo(copy, -1));
            string rolled = Outcome(() => s_set.RolledUp = true);
            return names + "| " + end + " " + nullArray + " " + negative + " " + rolled;
        }

        [LispFunction("pal-visible")]
        public static string Visible(ResultBuffer args)
        {
            s_set.Visible = Number(args, 0) != 0;
            return (s_set.Visible ? "shown" : "hidden") + " dock " + (int)s_set.Dock + " anchored " + s_set.Anchored;
        }

        // (pal-dock SIDES): enables exactly those sides; answers the dock style after.
        [LispFunction("pal-dock")]
        public static string Dock(ResultBuffer args)
        {
            s_set.Dock = (DockSides)Number(args, 0);
            return ((int)s_set.Dock).ToString();
        }

        [LispFunction("pal-values")]
        public static string Values(ResultBuffer args)
        {
            if (args != null && args.AsArray().Length > 0) {
                s_set.Opacity = Number(args, 0);
                s_set.TitleBarLocation = PaletteSetTitleBarLocation.Right;
                s_set.AutoRollUp = true;
                s_set.Style = PaletteSetStyles.ShowCloseButton | PaletteSetStyles.NameEditable;
                s_set.KeepFocus = true;
                s_set.Name = "Renamed";
            }
            return "style " + (int)s_set.Style + " opacity " + s_set.Opacity + " title " + s_set.TitleBarLocation +
                   " rollup " + s_set.AutoRollUp + " focus " + s_set.KeepFocus + " name " + s_set.Name;
        }

        // (pal-size W H): sets the size; answers the size and location read back.
        [LispFunction("pal-size")]
        public static string Size(ResultBuffer args)
        {
            s_set.Size = new System.Drawing.Size(Number(args, 0), Number(args, 1));
            System.Windows.Size size = s_set.DeviceIndependentSize;
            return s_set.Size.Width + "x" + s_set.Size.Height + " di " + size.Width + "x" + size.Height;
        }

        // A configuration section over a fresh element: properties and subsections.
        [LispFunction("xml-section")]
        public static string Section(ResultBuffer args)
        {
            System.Xml.XmlDocument document = new System.Xml.XmlDocument();
            document.AppendChild(document.CreateElement("Tool"));
            NrxCAD.ApplicationServices.IConfigurationSection section = SectionOver(document.DocumentElement);
            section.WriteProperty("Width", 240);
            object width = section.ReadProperty("Width", null);
            object absent = section.ReadProperty("Absent", "fallback");
            object absentNull = section.ReadProperty("Absent", null);
            section.CreateSubsection("Inner").WriteProperty("Deep", "yes");
            string found = section.ContainsSubsection("Inner") + " " + section.ContainsSubsection("inner");
            section.Delete("Width");
            section.DeleteSubsection("Inner");
            section.DeleteSubsection("Missing");
            return width.GetType().Name + " " + width + " | " + absent + " " + (absentNull == null) + " | " + found +
                   " | " + section.Contains("Width") + " " + section.ContainsSubsection("Inner") + " " + section.IsReadOnly;
        }

        static NrxCAD.ApplicationServices.IConfigurationSection SectionOver(System.Xml.XmlElement element)
        {
            // The section class is the interface's own; a program gets it in the Load and Save events.
            Type type = typeof(PaletteSet).Assembly.GetType("NrxCAD.Windows.XmlConfigurationSection");
            return (NrxCAD.ApplicationServices.IConfigurationSection)Activator.CreateInstance(
                type, System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance, null,
                new object[] { element }, null);
        }

        // (win-long-text N): the set's window text made N letters long; the length read back.
        [LispFunction("win-long-text")]
        public static int LongText(ResultBuffer args)
        {
            s_set.Text = new string('w', Number(args, 0)) + "end";
            string text = s_set.Text;
            return text.EndsWith("end") ? text.Length : -text.Length;
        }

        [LispFunction("win-main")]
        public static string MainWindow(ResultBuffer args)
        {
            System.Windows.Vector scale = Window.GetDeviceIndependentScale(IntPtr.Zero);
            return "scale " + scale.X + " " + scale.Y;
        }

        // (win-app): the host's windows, status bars and the unit conversions.
        [LispFunction("win-app")]
        public static string ApplicationWindows(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            Window main = Application.MainWindow, frame = Application.NonInPlaceMainWindow;
            seen.Add("main " + (main == null ? "none" : (main.Handle != IntPtr.Zero).ToString()));
            seen.Add("frame " + (frame == null ? "none" : (frame.Handle != IntPtr.Zero).ToString()));
            Document document = Application.DocumentManager.MdiActiveDocument;
            seen.Add("bars " + (Application.StatusBar.Panes.Count == document.StatusBar.Panes.Count &&
                                document.GetStatusBar().TrayItems.Count == Application.StatusBar.TrayItems.Count));
            System.Drawing.Point pixel = Application.ToSystemDrawingPoint(Application.ToSystemWindowsPoint(new System.Drawing.Point(7, -3)));
            System.Drawing.Size size = Application.ToSystemDrawingSize(new System.Windows.Size(12.9, 4.2));
            seen.Add("pixel " + pixel.X + " " + pixel.Y + " size " + size.Width + " " + size.Height);
            return string.Join(", ", seen.ToArray());
        }
    }

    // The status bar: panes and tray items of the program, clicks and bubbles.
    public static class StatusCases
    {
        static readonly List<string> s_log = new List<string>();
        static readonly List<Pane> s_panes = new List<Pane>();
        static TrayItem s_tray;
        static TrayItemBubbleWindow s_bubble;

        static StatusBar Bar()
        {
            // Programs reach it through the application object; the wrapper's factory here.
            return (StatusBar)typeof(StatusBar).GetProperty("Application",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static).GetValue(null, null);
        }

        static string Outcome(Action action)
        {
            try {
                action();
                return "ok";
            } catch (System.Exception e) {
                return e.GetType().Name;
            }
        }

        static void Watch(StatusBarItem item, string name)
        {
            item.MouseDown += (s, e) => s_log.Add(name + " " + e.Button + (e.DoubleClick ? " double" : "") + " at " + e.X + "," + e.Y);
            item.Deleted += (s, e) => s_log.Add(name + " deleted");
        }

        [LispFunction("status-log")]
        public static string Log(ResultBuffer args)
        {
            string text = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return text;
        }

        // (status-panes): three panes added, one inserted at Count; their order and the errors.
        [LispFunction("status-panes")]
        public static string Panes(ResultBuffer args)
        {
            StatusBar bar = Bar();
            PaneCollection panes = bar.Panes;
            foreach (string name in new[] { "A", "B", "C" }) {
                Pane pane = new Pane();
                pane.Text = name;
                Watch(pane, name);
                s_panes.Add(pane);
            }
            string styles = s_panes[0].Style + " ";
            s_panes[0].Style = PaneStyles.Stretch | PaneStyles.NoBorders;
            styles += (int)s_panes[0].Style;
            panes.Add(s_panes[0]);
            panes.Add(s_panes[1]);
            panes.Insert(panes.Count, s_panes[2]);
            string order = "";
            foreach (Pane each in panes)
                order += each.Text;
            string errors = Outcome(() => panes.Insert(panes.Count + 1, s_panes[0])) + " " +
                            Outcome(() => panes.RemoveAt(panes.Count)) + " " +
                            Outcome(() => panes[0] = s_panes[0]) + " " + Outcome(() => panes.Count = 1) + " " +
                            ((System.Collections.IList)panes).Add(s_panes[0]) + " " + Outcome(() => { object w = bar.Window; });
            return styles + " | " + order + " " + panes.IndexOf(s_panes[1]) + " " + panes.Contains(s_panes[2]) + " | " + errors;
        }

        [LispFunction("status-remove")]
        public static string Remove(ResultBuffer args)
        {
            PaneCollection panes = Bar().Panes;
            panes.RemoveAt(1);
            panes.Remove(s_panes[0]);
            string left = panes.Count + " " + panes[0].Text;
            panes.Clear();
            foreach (Pane pane in s_panes)
                pane.Dispose();
            s_panes.Clear();
            return left + " " + panes.Count;
        }

        [LispFunction("status-tray")]
        public static string Tray(ResultBuffer args)
        {
            TrayItemCollection tray = Bar().TrayItems;
            s_tray = new TrayItem();
            s_tray.ToolTipText = "Sync";
            Watch(s_tray, "tray");
            tray.Add(s_tray);
            TrayItem other = new TrayItem();
            tray.Insert(0, other);
            string before = tray.Count + " " + tray.IndexOf(s_tray);
            tray.RemoveAt(0);
            other.Dispose();
            System.Drawing.Point screen = s_tray.PointToScreen(new System.Drawing.Point(2, 3));
            System.Drawing.Point back = s_tray.PointToClient(screen);
            return before + " " + tray.Count + " " + tray[0].ToolTipText + " " + (back.X == 2 && back.Y == 3) + " " +
                   (screen.X != 2) + " " + Bar().Panes.Count;
        }

        [LispFunction("status-bubble")]
        public static string Bubble(ResultBuffer args)
        {
            s_bubble = new TrayItemBubbleWindow();
            s_bubble.Title = "Done";
            s_bubble.Text = "Sheets published";
            s_bubble.IconType = IconType.Information;
            s_bubble.Closed += (s, e) => s_log.Add("bubble " + e.CloseReason);
            s_tray.ShowBubbleWindow(s_bubble);
            return s_bubble.Title + " " + s_bubble.Text + " " + s_bubble.IconType;
        }

        [LispFunction("status-dispose-bubble")]
        public static string DisposeBubble(ResultBuffer args)
        {
            s_bubble.Dispose();
            return "disposed";
        }

        [LispFunction("status-close-bubbles")]
        public static string CloseBubbles(ResultBuffer args)
        {
            Bar().CloseBubbleWindows();
            return "closed";
        }

        [LispFunction("status-end")]
        public static string End(ResultBuffer args)
        {
            Bar().TrayItems.Clear();
            if (s_tray != null) s_tray.Dispose();
            s_tray = null;
            return "ended";
        }

        [LispFunction("status-default")]
        public static string Default(ResultBuffer args)
        {
            StatusBar bar = Bar();
            Pane snap = bar.GetDefaultPane(DefaultPane.Snap);
            snap.Text = "SNAP";
            string text = bar.GetDefaultPane(DefaultPane.Snap).Text;
            bar.RemoveDefaultPane(DefaultPane.Snap);
            return text + " " + (bar.GetDefaultPane(DefaultPane.Snap) == null) + " " + (bar.GetDefaultPane(DefaultPane.All) == null);
        }
    }

    // Context menu extensions registered through the application object.
    public static class MenuCases
    {
        static readonly List<string> s_log = new List<string>();
        static ContextMenuExtension s_default, s_lines;

        static MenuItem Item(string text)
        {
            MenuItem item = new MenuItem(text);
            item.Click += (s, e) => s_log.Add("click " + ((MenuItem)s).Text);
            return item;
        }

        [LispFunction("menu-default")]
        public static string Default(ResultBuffer args)
        {
            s_default = new ContextMenuExtension();
            s_default.Title = "Tools";
            s_default.Popup += (s, e) => s_log.Add("popup");
            s_default.MenuItems.Add(Item("One"));
            MenuItem hidden = Item("Hidden");
            hidden.Visible = false;
            s_default.MenuItems.Add(hidden);
            s_default.MenuItems.Add(Item("Two"));
            MenuItem three = Item("Three");
            three.Enabled = false;
            three.Checked = true;
            s_default.MenuItems.Add(three);
            MenuItem more = Item("More");
            more.Enabled = false;
            more.MenuItems.Add(Item("Inner"));
            s_default.MenuItems.Add(more);
            MenuItem leafy = Item("Leafy");
            leafy.MenuItems.Clear();
            s_default.MenuItems.Add(leafy);
            NrxCAD.ApplicationServices.Application.AddDefaultContextMenuExtension(s_default);
            NrxCAD.ApplicationServices.Application.AddDefaultContextMenuExtension(s_default);
            string outOfRange;
            try {
                MenuItem none = s_default.MenuItems[10];
                outOfRange = "none";
            } catch (ArgumentOutOfRangeException) {
                outOfRange = "ArgumentOutOfRangeException";
            }
            return s_default.MenuItems.Count + " " + ((System.Collections.IList)s_default.MenuItems).Add(leafy) + " " + outOfRange;
        }

        [LispFunction("menu-lines")]
        public static string Lines(ResultBuffer args)
        {
            s_lines = new ContextMenuExtension();
            s_lines.MenuItems.Add(Item("Measure"));
            RXClass lines = RXObject.GetClass(typeof(Line));
            NrxCAD.ApplicationServices.Application.AddObjectContextMenuExtension(lines, s_lines);
            return lines.Name;
        }

        [LispFunction("menu-log")]
        public static string Log(ResultBuffer args)
        {
            string text = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return text;
        }

        // Removes the default one through the application and disposes the registered object one.
        [LispFunction("menu-end")]
        public static string End(ResultBuffer args)
        {
            if (s_default != null) {
                NrxCAD.ApplicationServices.Application.RemoveDefaultContextMenuExtension(s_default);
                NrxCAD.ApplicationServices.Application.RemoveDefaultContextMenuExtension(s_default);
                s_default.Dispose();
            }
            if (s_lines != null)
                s_lines.Dispose();
            s_default = s_lines = null;
            new ContextMenuExtension().Dispose();
            NrxCAD.ApplicationServices.Application.RemoveDefaultContextMenuExtension(new ContextMenuExtension());
            return "ended";
        }
    }

    // The host's dialogs: each function shows one and answers its result.
    public static class DialogCases
    {
        static string Result(System.Windows.Forms.DialogResult result, string detail)
        {
            return result + (detail == null ? "" : " " + detail);
        }

        static string Describe(NrxCAD.Colors.Color color)
        {
            if (color == null) return "none";
            if (color.ColorMethod == NrxCAD.Colors.ColorMethod.ByColor)
                return color.ColorName != null ? "names " + color.ColorName : "rgb " + color.Red + "," + color.Green + "," + color.Blue;
            return color.ColorMethod + " " + color.ColorIndex;
        }

        // (dlg-color [TABS] [META]): a colour dialog, set up so, shown twice on the same object.
        [LispFunction("dlg-color")]
        public static string ColorCase(ResultBuffer args)
        {
            TypedValue[] values = args == null ? new TypedValue[0] : args.AsArray();
            ColorDialog dialog = new ColorDialog();
            if (values.Length > 0)
                dialog.SetDialogTabs((ColorDialog.ColorTabs)Convert.ToInt32(values[0].Value));
            if (values.Length > 1)
                dialog.IncludeByBlockByLayer = Convert.ToInt32(values[1].Value) != 0;
            string first = Result(dialog.ShowDialog(), Describe(dialog.Color));
            string second = Result(dialog.ShowDialog(), Describe(dialog.Color));
            return first + " | " + second;
        }

        [LispFunction("dlg-linetype")]
        public static string LinetypeCase(ResultBuffer args)
        {
            LinetypeDialog dialog = new LinetypeDialog();
            ObjectId before = new ObjectId(new IntPtr(1));
            dialog.Linetype = before;
            System.Windows.Forms.DialogResult result = dialog.ShowDialog();
            return Result(result, dialog.Linetype.OldIdPtr == before.OldIdPtr ? "unchanged" : "chosen");
        }

        [LispFunction("dlg-lineweight")]
        public static string LineWeightCase(ResultBuffer args)
        {
            LineWeightDialog dialog = new LineWeightDialog();
            string before = dialog.LineWeight.ToString();
            return before + " " + Result(dialog.ShowDialog(), dialog.LineWeight.ToString());
        }

        [LispFunction("dlg-plotstyle")]
        public static string PlotStyleCase(ResultBuffer args)
        {
            PlotStyleDialog dialog = new PlotStyleDialog();
            dialog.IncludeByBlockByLayer = false;
            return Result(dialog.ShowDialog(), dialog.PlotStyle ?? "null");
        }

        // The open dialog of several files, shown.
        static OpenFileDialog ShownOpenDialog(out System.Windows.Forms.DialogResult result)
        {
            OpenFileDialog dialog = new OpenFileDialog("Attach", "", "dwg", "AttachDialog",
                OpenFileDialog.OpenFileDialogFlags.AllowMultiple);
            result = dialog.ShowDialog();
            return dialog;
        }

        [LispFunction("dlg-open")]
        public static string OpenCase(ResultBuffer args)
        {
            System.Windows.Forms.DialogResult result;
            OpenFileDialog dialog = ShownOpenDialog(out result);
            string[] files = dialog.GetFilenames();
            return Result(result, (dialog.Filename ?? "null") + " " + (files == null ? "null" : string.Join(";", files)));
        }

        // (dlg-open-count): how many files the open dialog gave, and the last one's length.
        [LispFunction("dlg-open-count")]
        public static string OpenCount(ResultBuffer args)
        {
            System.Windows.Forms.DialogResult result;
            string[] files = ShownOpenDialog(out result).GetFilenames();
            return Result(result, files == null ? "none" : files.Length + " " + files[files.Length - 1].Length);
        }

        [LispFunction("dlg-save")]
        public static string SaveCase(ResultBuffer args)
        {
            SaveFileDialog dialog = new SaveFileDialog("Export", "plan", "dxf", "ExportDialog",
                SaveFileDialog.SaveFileDialogFlags.DoNotWarnIfFileExist);
            return Result(dialog.ShowDialog(), dialog.Filename ?? "null");
        }
    }

    // A drag of the program's own with its drop target: the drag itself is
    // the test's, reached through its exported entry.
    public static class DropCases
    {
        [System.Runtime.InteropServices.DllImport("__Internal")] static extern void netwinTestDrag(int drop);

        static readonly List<string> s_log = new List<string>();

        sealed class LoggingTarget : DropTarget
        {
            static string Args(System.Windows.Forms.DragEventArgs e)
            {
                return e.Effect + " keys " + e.KeyState + " at " + e.X + "," + e.Y + " allowed " + e.AllowedEffect +
                       " text " + (e.Data.GetData(System.Windows.Forms.DataFormats.UnicodeText) ?? "none");
            }
            public override void OnDragEnter(System.Windows.Forms.DragEventArgs e) { s_log.Add("enter " + Args(e)); e.Effect = System.Windows.Forms.DragDropEffects.None; }
            public override void OnDragOver(System.Windows.Forms.DragEventArgs e) { s_log.Add("over " + Args(e)); }
            public override void OnDrop(System.Windows.Forms.DragEventArgs e) { s_log.Add("drop " + Args(e)); }
            public override void OnDragLeave() { s_log.Add("leave"); }
        }

        sealed class SilentTarget : DropTarget {}

        // Tells how much of the dropped text arrived.
        sealed class MeasuringTarget : DropTarget
        {
            public override void OnDrop(System.Windows.Forms.DragEventArgs e)
            {
                string text = (string)e.Data.GetData(System.Windows.Forms.DataFormats.UnicodeText);
                s_log.Add("dropped " + text.Length + (text.EndsWith("end") ? " whole" : " cut"));
            }
        }

        // (drop-measure): a drop of the clipboard's text; how much of it arrived.
        [LispFunction("drop-measure")]
        public static string Measure(ResultBuffer args)
        {
            Drag(new MeasuringTarget(), 1, false);
            string text = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return text;
        }

        static void Drag(DropTarget target, int drop, bool fail)
        {
            System.Reflection.MethodInfo run = typeof(DropTarget).GetMethod("Drag",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            Action drag = () => {
                netwinTestDrag(drop);
                if (fail) throw new InvalidOperationException("the drag failed");
            };
            try {
                run.Invoke(null, new object[] { target, System.Windows.Forms.DragDropEffects.Copy | System.Windows.Forms.DragDropEffects.Move, drag });
            } catch (System.Reflection.TargetInvocationException e) {
                s_log.Add("threw " + e.InnerException.GetType().Name);
            }
        }

        // (drop-drag DROP FAIL SILENT)
        [LispFunction("drop-drag")]
        public static string DragCase(ResultBuffer args)
        {
            TypedValue[] values = args.AsArray();
            int drop = Convert.ToInt32(values[0].Value);
            bool fail = Convert.ToInt32(values[1].Value) != 0;
            bool silent = Convert.ToInt32(values[2].Value) != 0;
            Drag(silent ? (DropTarget)new SilentTarget() : new LoggingTarget(), drop, fail);
            string text = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return text;
        }
    }
}
