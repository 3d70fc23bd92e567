// A program with windows, as one is written for the host: WinForms forms
// shown from commands, the pointer's rollovers during a selection, a
// partial menu, a preview of the drawing, status bar and palette menus.
// Each command says on the command line what it observed.
using System;
using System.Collections.Generic;
using System.Drawing;
using System.Runtime.InteropServices;
using System.Threading;
using System.Windows.Forms;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Runtime;
using NrxCAD.Windows;
using Application = NrxCAD.ApplicationServices.Application;
using MenuItem = NrxCAD.Windows.MenuItem;

namespace FormCases
{
    public static class Commands
    {
        static Editor Ed { get { return Application.DocumentManager.MdiActiveDocument.Editor; } }

        static string Ask(string prompt)
        {
            PromptStringOptions options = new PromptStringOptions(prompt);
            options.AllowSpaces = true;
            return Ed.GetString(options).StringResult;
        }

        // A settings dialog that presses its OK button once it shows, owned
        // by the host's main window; what it returned and how it looked.
        [CommandMethod("FORMDIALOG")]
        public static void ShowDialog()
        {
            using (Form form = new Form()) {
                form.Text = "Settings";
                Button ok = new Button();
                ok.Text = "OK";
                ok.DialogResult = DialogResult.OK;
                form.Controls.Add(ok);
                form.AcceptButton = ok;
                int shown = 0;
                form.Shown += (s, e) => { ++shown; ok.PerformClick(); };
                DialogResult result = Application.ShowModalDialog(Application.MainWindow, form, true);
                Ed.WriteMessage("\nDialog " + result + " shown " + shown + " border " + form.FormBorderStyle +
                                " visible " + form.Visible);
            }
        }

        // A dialog whose Pick button hides it while the user picks a point in
        // the drawing, then shows it again and closes with OK: the modal loop
        // goes on around the pick.
        [CommandMethod("FORMPICK")]
        public static void PickFromDialog()
        {
            using (Form form = new Form()) {
                Button pick = new Button();
                pick.Text = "Pick";
                form.Controls.Add(pick);
                string seen = "";
                pick.Click += (s, e) => {
                    using (EditorUserInteraction interaction = Ed.StartUserInteraction(pick)) {
                        PromptPointResult r = Ed.GetPoint("\nPick a point: ");
                        seen = r.Status + " " + r.Value + " shown " + form.Visible;
                    }
                    form.DialogResult = DialogResult.OK;
                };
                form.Shown += (s, e) => pick.PerformClick();
                string refused = "";
                try {
                    Ed.StartUserInteraction(new Control());
                } catch (ArgumentException failure) {
                    refused = failure.Message;
                }
                DialogResult result = Application.ShowModalDialog(form);
                Ed.WriteMessage("\nPicked " + seen + " dialog " + result + " refused " + refused);
            }
        }

        static Form s_modeless;
        static readonly List<string> s_formLog = new List<string>();

        // A modeless form: shown, and left open for FORMCLOSE.
        [CommandMethod("FORMSHOW")]
        public static void ShowModeless()
        {
            s_modeless = new Form();
            s_modeless.Text = "Tool";
            s_modeless.Shown += (s, e) => s_formLog.Add("shown");
            s_modeless.FormClosed += (s, e) => s_formLog.Add("closed");
            Application.ShowModelessDialog(s_modeless);
            Ed.WriteMessage("\nModeless visible " + s_modeless.Visible + " modal " + s_modeless.Modal);
        }

        [CommandMethod("FORMCLOSE")]
        public static void CloseModeless()
        {
            s_modeless.Close();
            Ed.WriteMessage("\nModeless " + string.Join(",", s_formLog.ToArray()) + " disposed " + s_modeless.IsDisposed);
            s_formLog.Clear();
            s_modeless = null;
        }

        // What the pointer rested on while the user selected (the type of
        // each object), and the selection.
        [CommandMethod("ROLLOVERS")]
        public static void Rollovers()
        {
            List<ObjectId> picked = new List<ObjectId>();
            RolloverEventHandler handler = (s, e) => {
                picked.AddRange(e.Picked.GetObjectIds());
                // The program's copy only: the host highlights what it chose.
                e.Highlighted = new FullSubentityPath(new ObjectId[0], 0);
            };
            Editor ed = Ed;
            ed.Rollover += handler;
            PromptSelectionResult result;
            try {
                result = ed.GetSelection();
            } finally {
                ed.Rollover -= handler;
            }
            List<string> names = new List<string>();
            Database db = Application.DocumentManager.MdiActiveDocument.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                foreach (ObjectId id in picked)
                    names.Add(tr.GetObject(id, OpenMode.ForRead).GetType().Name);
            }
            ed.WriteMessage("\nRollovers " + string.Join(",", names.ToArray()) + " selected " + result.Status + " " +
                            (result.Value == null ? 0 : result.Value.Count));
        }

        [CommandMethod("MENULOAD")]
        public static void LoadMenu()
        {
            Application.LoadPartialMenu(Ask("\nMenu file: "));
        }

        [CommandMethod("MENUUNLOAD")]
        public static void UnloadMenu()
        {
            Ed.WriteMessage("\nUnloaded " + Application.UnloadPartialMenu(Ask("\nMenu file: ")));
        }

        // The drawing's preview at the size asked, saved as a PNG file.
        [CommandMethod("PREVIEW")]
        public static void Preview()
        {
            int width = Ed.GetInteger("\nWidth: ").Value;
            int height = Ed.GetInteger("\nHeight: ").Value;
            string file = Ask("\nFile: ");
            using (Bitmap preview = Application.DocumentManager.MdiActiveDocument.CapturePreviewImage((uint)width, (uint)height)) {
                if (preview == null) {
                    Ed.WriteMessage("\nNo preview");
                    return;
                }
                preview.Save(file, System.Drawing.Imaging.ImageFormat.Png);
                Ed.WriteMessage("\nPreview " + preview.Width + "x" + preview.Height + " " + preview.PixelFormat);
            }
        }

        // The command line's prompt as the program sees it, before and after
        // a prompt of its own.
        [CommandMethod("PROMPTTEXT")]
        public static void PromptText()
        {
            string before = NrxCAD.Internal.Utils.GetCommandPromptString();
            Ed.GetString("\nName: ");
            string after = NrxCAD.Internal.Utils.GetCommandPromptString();
            Ed.WriteMessage("\nPrompts [" + before + "] [" + after + "]");
        }

        // The host's own help of a function.
        [CommandMethod("HELPFOR")]
        public static void HelpFor()
        {
            Ed.WriteMessage("\nHelp " + Application.InvokeHelpForExternal(Ask("\nFunction: ")));
        }

        // The document's graphics manager: made once, over the host's.
        [CommandMethod("GSMANAGER")]
        public static void GraphicsManager()
        {
            Document doc = Application.DocumentManager.MdiActiveDocument;
            NrxCAD.GraphicsSystem.GraphicsManager manager = doc.GraphicsManager;
            Ed.WriteMessage("\nManager " + (manager != null) + " same " + ReferenceEquals(manager, doc.GraphicsManager) +
                            " native " + (manager == null ? "0" : manager.UnmanagedObject.ToString("x")));
        }

        // A tray item's context menu, and its icon.
        [CommandMethod("TRAYMENU")]
        public static void TrayMenu()
        {
            List<string> log = new List<string>();
            using (TrayItem tray = new TrayItem()) {
                Application.StatusBar.TrayItems.Add(tray);
                ContextMenu menu = new ContextMenu();
                menu.Popup += (s, e) => log.Add("popup");
                menu.MenuItems.Add("Settings", (s, e) => log.Add("settings"));
                menu.MenuItems.Add("-");
                System.Windows.Forms.MenuItem more = menu.MenuItems.Add("More");
                more.MenuItems.Add("Deeper", (s, e) => log.Add("deeper"));
                System.Windows.Forms.MenuItem off = menu.MenuItems.Add("Off", (s, e) => log.Add("off"));
                off.Enabled = false;
                tray.DisplayContextMenu(menu, new Point(2, 3));
                tray.DisplayContextMenu(menu, new Point(2, 3));
                Application.StatusBar.TrayItems.Remove(tray);
            }
            Ed.WriteMessage("\nTray " + string.Join(",", log.ToArray()));
        }

        // Icons: an item's default icon, one given and read back after the
        // caller disposed it, and the main window's.
        [CommandMethod("ICONS")]
        public static void Icons()
        {
            List<string> seen = new List<string>();
            using (Pane pane = new Pane()) {
                using (Icon shown = pane.Icon)
                    seen.Add("default " + shown.Width + "x" + shown.Height + " " + Centre(shown));
                Icon given = RedIcon();
                pane.Icon = given;
                given.Dispose();
                using (Icon shown = pane.Icon)
                    seen.Add("given " + shown.Width + "x" + shown.Height + " " + Centre(shown));
                pane.Icon = null;
                seen.Add("none " + (pane.Icon == null));
            }
            NrxCAD.Windows.Window main = Application.MainWindow;
            main.Icon = RedIcon();
            using (Icon shown = main.Icon)
                seen.Add("window " + Centre(shown));
            main.Icon = null;
            Ed.WriteMessage("\nIcons " + string.Join("; ", seen.ToArray()));
        }

        static Icon RedIcon()
        {
            using (Bitmap bitmap = new Bitmap(24, 24)) {
                using (Graphics g = Graphics.FromImage(bitmap))
                    g.Clear(Color.Red);
                return Icon.FromHandle(bitmap.GetHicon());
            }
        }

        static string Centre(Icon icon)
        {
            using (Bitmap bitmap = icon.ToBitmap()) {
                Color c = bitmap.GetPixel(bitmap.Width / 2, bitmap.Height / 2);
                return c.A + "," + c.R + "," + c.G + "," + c.B;
            }
        }

        static PaletteSet s_set;
        static readonly List<string> s_paletteLog = new List<string>();

        // A palette set whose context menu gets an item of the program's and
        // loses the set's first; its control fills the palette.
        [CommandMethod("PALETTEMENU")]
        public static void PaletteMenu()
        {
            if (s_set != null)
                s_set.Dispose();
            s_set = new PaletteSet("Form tools");
            Control control = new Control("palette control");
            s_set.Add("Only", control);
            s_set.PaletteAddContextMenu += (s, e) => {
                s_paletteLog.Add("menu hit " + e.HitFlag + " tab " + e.RightClickTab);
                MenuItem mine = new MenuItem("Mine");
                mine.Click += (o, a) => s_paletteLog.Add("mine");
                e.MenuItems.Add(mine);
                e.RemoveMenuItems.Add(0);
            };
            s_set.Size = new Size(240, 180);
            Ed.WriteMessage("\nPalette control " + control.Width + "x" + control.Height + " area " + s_set.PaletteSize.Width +
                            "x" + s_set.PaletteSize.Height + " handle " + s_set.Handle.ToString("x"));
        }

        [CommandMethod("PALETTELOG")]
        public static void PaletteLog()
        {
            Ed.WriteMessage("\nPalette " + string.Join(",", s_paletteLog.ToArray()));
            s_paletteLog.Clear();
            if (s_set != null)
                s_set.Dispose();
            s_set = null;
        }

        // The drag of a label to the drawing: the X server is told of the
        // pointer over the label and a button release (the test tool's XTest)
        // until the drag ends. Without a display there is no drag.
        [DllImport("libX11.so.6")] static extern IntPtr XOpenDisplay(IntPtr name);
        [DllImport("libX11.so.6")] static extern int XFlush(IntPtr display);
        [DllImport("libX11.so.6")] static extern int XCloseDisplay(IntPtr display);
        [DllImport("libXtst.so.6")] static extern int XTestFakeButtonEvent(IntPtr display, uint button, int press, uint delay);
        [DllImport("libXtst.so.6")] static extern int XTestFakeMotionEvent(IntPtr display, int screen, int x, int y, uint delay);
        [DllImport("__Internal")] static extern void netwinTestDrag(int drop);

        sealed class LoggingTarget : DropTarget
        {
            readonly List<string> m_log;
            internal LoggingTarget(List<string> log) { m_log = log; }
            public override void OnDragEnter(DragEventArgs e) { m_log.Add("enter " + e.AllowedEffect); }
            public override void OnDrop(DragEventArgs e) { m_log.Add("drop " + e.Data.GetData(DataFormats.UnicodeText)); }
        }

        [CommandMethod("DRAGTEXT")]
        public static void DragText()
        {
            List<string> log = new List<string>();
            using (Form form = new Form()) {
                Label label = new Label();
                label.Text = "dragged";
                form.Controls.Add(label);
                form.Show();
                bool ended = false;
                Point over = label.PointToScreen(new Point(label.Width / 2, label.Height / 2));
                label.QueryContinueDrag += (s, e) => {
                    // While the drag runs the target is registered: the host's drag reaches it.
                    log.Add("query");
                    netwinTestDrag(1);
                    e.Action = DragAction.Cancel;
                };
                Thread release = new Thread(() => {
                    IntPtr display = XOpenDisplay(IntPtr.Zero);
                    for (int i = 0; i < 200 && !Volatile.Read(ref ended); ++i) {
                        Thread.Sleep(50);
                        XTestFakeMotionEvent(display, -1, over.X + i % 3, over.Y, 0);
                        XTestFakeButtonEvent(display, 1, 0, 0);
                        XFlush(display);
                    }
                    XCloseDisplay(display);
                });
                release.Start();
                DragDropEffects effect;
                try {
                    effect = Application.DoDragDrop(label, "dragged text", DragDropEffects.Copy, new LoggingTarget(log));
                } finally {
                    Volatile.Write(ref ended, true);
                    release.Join();
                }
                log.Add("effect " + effect);
            }
            Ed.WriteMessage("\nDrag " + string.Join(",", log.ToArray()));
        }
    }
}
