// Jigs, input point monitors and filters, and the editor's services as
// programs use them: each LISP function runs one case and answers what it
// saw as one text.
using System;
using System.Collections.Generic;
using System.Globalization;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Geometry;
using NrxCAD.GraphicsInterface;
using NrxCAD.Runtime;

namespace JigTests
{
    // A circle whose centre follows the point acquired. Settings: "kw=A,B",
    // "default=X,Y,Z", "null" (an empty answer is accepted), "base=X,Y,Z",
    // "throw" (the sampler throws at its second sample), "none" (the
    // sampler never acquires), "cancel" (the sampler answers Cancel),
    // "case" (the message changes its letter case at every sample).
    sealed class CircleJig : EntityJig
    {
        readonly Dictionary<string, string> m_settings;
        internal readonly List<string> Seen = new List<string>();
        Point3d m_center;
        int m_samples;

        internal CircleJig(Circle circle, Dictionary<string, string> settings) : base(circle) { m_settings = settings; }

        internal Circle Circle { get { return (Circle)Entity; } }

        protected override SamplerStatus Sampler(JigPrompts prompts)
        {
            ++m_samples;
            if (m_settings.ContainsKey("throw") && m_samples == 2)
                throw new InvalidOperationException("sampler at 100%");
            if (m_settings.ContainsKey("none"))
                return SamplerStatus.OK;
            string message = m_settings.ContainsKey("case") && m_samples % 2 == 0 ? "\nCENTER of circle" : "\nCenter of circle";
            JigPromptPointOptions options = new JigPromptPointOptions(message);
            string value;
            if (m_settings.TryGetValue("kw", out value))
                foreach (string keyword in value.Split(','))
                    options.Keywords.Add(keyword);
            if (m_settings.TryGetValue("default", out value))
                options.DefaultValue = Cases.PointOf(value);
            if (m_settings.TryGetValue("base", out value)) {
                options.BasePoint = Cases.PointOf(value);
                options.UseBasePoint = true;
            }
            if (m_settings.ContainsKey("null"))
                options.UserInputControls = UserInputControls.NullResponseAccepted;
            PromptPointResult result = prompts.AcquirePoint(options);
            Seen.Add(result.Status + " " + result.Value + (result.StringResult.Length > 0 ? " " + result.StringResult : ""));
            if (m_settings.ContainsKey("cancel"))
                return SamplerStatus.Cancel;
            if (result.Status != PromptStatus.OK || result.Value == m_center)
                return SamplerStatus.NoChange;
            m_center = result.Value;
            return SamplerStatus.OK;
        }

        protected override bool Update()
        {
            Circle.Center = m_center;
            return true;
        }
    }

    // Draws a line from the origin to the point, or nothing ("plain": the
    // base class's drawing). "distance" and "angle" acquire those instead,
    // "text" a string.
    sealed class RayJig : DrawJig
    {
        readonly string m_how;
        internal readonly List<string> Seen = new List<string>();
        Point3d m_end;

        internal RayJig(string how) { m_how = how; }

        protected override SamplerStatus Sampler(JigPrompts prompts)
        {
            if (m_how == "distance") {
                JigPromptDistanceOptions options = new JigPromptDistanceOptions("\nLength");
                options.BasePoint = Point3d.Origin;
                options.UseBasePoint = true;
                options.DefaultValue = 2.5;
                PromptDoubleResult r = prompts.AcquireDistance(options);
                Seen.Add(r.Status + " " + r.Value.ToString(CultureInfo.InvariantCulture));
                m_end = new Point3d(r.Value, 0, 0);
                return SamplerStatus.OK;
            }
            if (m_how == "angle") {
                PromptDoubleResult r = prompts.AcquireAngle("\nDirection");
                Seen.Add(r.Status + " " + Math.Round(r.Value, 6).ToString(CultureInfo.InvariantCulture));
                m_end = new Point3d(Math.Cos(r.Value), Math.Sin(r.Value), 0);
                return SamplerStatus.OK;
            }
            if (m_how == "text") {
                JigPromptStringOptions options = new JigPromptStringOptions("\nLabel");
                options.DefaultValue = "unused";
                PromptResult r = prompts.AcquireString(options);
                Seen.Add(r.Status + " '" + r.StringResult + "'");
                return SamplerStatus.NoChange;
            }
            PromptPointResult p = prompts.AcquirePoint("\nEnd point");
            Seen.Add(p.Status + " " + p.Value);
            if (p.Status != PromptStatus.OK)
                return SamplerStatus.NoChange;
            m_end = p.Value;
            return SamplerStatus.OK;
        }

        protected override bool WorldDraw(NrxCAD.GraphicsInterface.WorldDraw draw)
        {
            if (m_how == "plain" || m_how == "viewport")
                return base.WorldDraw(draw);
            draw.Geometry.WorldLine(Point3d.Origin, m_end);
            return true;
        }

        // Only "viewport" draws here: a circle of radius 1 at the point.
        protected override void ViewportDraw(NrxCAD.GraphicsInterface.ViewportDraw draw)
        {
            if (m_how == "viewport")
                draw.Geometry.Circle(m_end, 1, new Vector3d(0, 0, 1));
        }
    }

    public static class Cases
    {
        internal static Editor ActiveEditor() { return Application.DocumentManager.MdiActiveDocument.Editor; }

        internal static string[] Texts(ResultBuffer args)
        {
            List<string> texts = new List<string>();
            if (args != null)
                foreach (TypedValue value in args)
                    texts.Add(value.Value as string);
            return texts.ToArray();
        }

        internal static Dictionary<string, string> Settings(string text)
        {
            Dictionary<string, string> settings = new Dictionary<string, string>();
            foreach (string word in (text ?? "").Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries)) {
                int equals = word.IndexOf('=');
                if (equals < 0)
                    settings[word] = "";
                else
                    settings[word.Substring(0, equals)] = word.Substring(equals + 1);
            }
            return settings;
        }

        internal static Point3d PointOf(string text)
        {
            string[] parts = text.Split(',');
            return new Point3d(double.Parse(parts[0], CultureInfo.InvariantCulture), double.Parse(parts[1], CultureInfo.InvariantCulture),
                               double.Parse(parts[2], CultureInfo.InvariantCulture));
        }

        static string Answer(PromptResult r)
        {
            if (r == null)
                return "null";
            PromptPointResult point = r as PromptPointResult;
            PromptDoubleResult number = r as PromptDoubleResult;
            string value = point != null ? point.Value.ToString() : number != null ? number.Value.ToString(CultureInfo.InvariantCulture) : "-";
            return r.Status + "|" + value + "|" + r.StringResult;
        }

        // (jig-circle SETTINGS): "Drag|samples seen|centre of the circle".
        [LispFunction("jig-circle")]
        public static string JigCircle(ResultBuffer args)
        {
            string[] a = Texts(args);
            using (Circle circle = new Circle(Point3d.Origin, new Vector3d(0, 0, 1), 1)) {
                CircleJig jig = new CircleJig(circle, Settings(a.Length > 0 ? a[0] : ""));
                PromptResult r = ActiveEditor().Drag(jig);
                return Answer(r) + "|" + string.Join(";", jig.Seen.ToArray()) + "|" + circle.Center;
            }
        }

        // (jig-ray HOW): "Drag|samples seen".
        [LispFunction("jig-ray")]
        public static string JigRay(ResultBuffer args)
        {
            RayJig jig = new RayJig(Texts(args)[0]);
            PromptResult r = ActiveEditor().Drag(jig);
            return Answer(r) + "|" + string.Join(";", jig.Seen.ToArray());
        }

        // Many jigs made and dropped: their native jigs go with them.
        [LispFunction("jig-churn")]
        public static string JigChurn(ResultBuffer args)
        {
            for (int i = 0; i < 200; ++i)
                new RayJig("plain");
            GC.Collect();
            GC.WaitForPendingFinalizers();
            return "done";
        }

        // Input point monitors and filters, attached by name so that they
        // can be detached again; what they saw is logged.
        static readonly Dictionary<string, PointMonitorEventHandler> s_monitors = new Dictionary<string, PointMonitorEventHandler>();
        static readonly Dictionary<string, PointFilterEventHandler> s_filters = new Dictionary<string, PointFilterEventHandler>();
        static readonly List<string> s_log = new List<string>();

        // (monitor-on NAME TOOLTIP): the handler tells the host "first", then TOOLTIP.
        [LispFunction("monitor-on")]
        public static string MonitorOn(ResultBuffer args)
        {
            string[] a = Texts(args);
            string name = a[0], tooltip = a.Length > 1 ? a[1] : "";
            PointMonitorEventHandler handler = delegate(object sender, PointMonitorEventArgs e) {
                InputPointContext c = e.Context;
                s_log.Add(name + " " + c.ComputedPoint + " raw " + c.RawPoint + " last " + c.LastPoint + " picked " +
                          c.GetPickedEntities().Length + " paths " + c.GetAlignmentPaths().Length + " history " + c.History +
                          " own " + (c.Document == Application.DocumentManager.MdiActiveDocument) + " sender " + (sender == ActiveEditor()));
                if (name == "thrower")
                    throw new InvalidOperationException("monitor at 100%");
                if (name == "leaver") {
                    Database db = Application.DocumentManager.MdiActiveDocument.Database;
                    Transaction tr = db.TransactionManager.StartTransaction();
                    tr.GetObject(db.BlockTableId, OpenMode.ForRead);
                    throw new InvalidOperationException("monitor left a transaction");
                }
                if (tooltip.Length > 0) {
                    e.AppendToolTipText("first");
                    e.AppendToolTipText(tooltip);
                }
            };
            s_monitors[name] = handler;
            ActiveEditor().PointMonitor += handler;
            return "on";
        }

        // (monitor-off NAME): a name never attached detaches a new handler.
        [LispFunction("monitor-off")]
        public static string MonitorOff(ResultBuffer args)
        {
            string name = Texts(args)[0];
            PointMonitorEventHandler handler;
            if (!s_monitors.TryGetValue(name, out handler))
                handler = delegate {};
            ActiveEditor().PointMonitor -= handler;
            s_monitors.Remove(name);
            return "off";
        }

        // The editor of a document that has closed is given a monitor and a
        // filter: the closed document hears no points.
        [LispFunction("closed-editor-watch")]
        public static string ClosedEditorWatch(ResultBuffer args)
        {
            Document closed = Application.DocumentManager.Add("Closed editor.dwg");
            Editor editor = closed.Editor;
            closed.CloseAndDiscard();
            closed.Editor.PointMonitor += (sender, e) => s_log.Add("closed monitor " + e.Context.ComputedPoint);
            editor.PointFilter += (sender, e) => s_log.Add("closed filter " + e.Result.NewPoint);
            return "watching";
        }

        // (filter-on DX): moves each point DX along x, with a tooltip, the glyph and a retry.
        [LispFunction("filter-on")]
        public static string FilterOn(ResultBuffer args)
        {
            string dx = Texts(args)[0];
            PointFilterEventHandler handler = delegate(object sender, PointFilterEventArgs e) {
                Point3d p = e.Result.NewPoint;
                s_log.Add("filter " + p + " next " + e.CallNext);
                e.Result.NewPoint = new Point3d(p.X + double.Parse(dx, CultureInfo.InvariantCulture), p.Y, p.Z);
                e.Result.ToolTipText = "moved 100%";
                e.Result.Retry = true;
                e.Result.DisplayObjectSnapGlyph = true;
                s_log.Add("set " + e.Result.NewPoint + " " + e.Result.ToolTipText + " " + e.Result.Retry + " " + e.Result.DisplayObjectSnapGlyph);
            };
            s_filters[dx] = handler;
            try {
                ActiveEditor().PointFilter += handler;
            } catch (NrxCAD.Runtime.Exception failure) {
                return "refused " + (int)failure.ErrorStatus;
            }
            return "on";
        }

        [LispFunction("filter-off")]
        public static string FilterOff(ResultBuffer args)
        {
            string dx = Texts(args)[0];
            PointFilterEventHandler handler;
            if (s_filters.TryGetValue(dx, out handler))
                ActiveEditor().PointFilter -= handler;
            s_filters.Remove(dx);
            return "off";
        }

        [LispFunction("point-log")]
        public static string PointLog(ResultBuffer args)
        {
            string text = string.Join(";", s_log.ToArray());
            s_log.Clear();
            return text;
        }

        // (open-transactions): the active drawing's open objects and running transactions.
        [LispFunction("open-transactions")]
        public static string OpenTransactions(ResultBuffer args)
        {
            Database db = Application.DocumentManager.MdiActiveDocument.Database;
            return "open " + db.NumberOfOpenObjects + " transactions " + db.TransactionManager.NumberOfActiveTransactions;
        }

        [LispFunction("get-point")]
        public static string GetPoint(ResultBuffer args)
        {
            PromptPointResult r = ActiveEditor().GetPoint("\nPoint");
            return r.Status + " " + r.Value;
        }

        // (forced-pick): the counts after on, on, off, off, off.
        [LispFunction("forced-pick")]
        public static string ForcedPick(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            return ed.TurnForcedPickOn() + " " + ed.TurnForcedPickOn() + " " + ed.TurnForcedPickOff() + " " +
                   ed.TurnForcedPickOff() + " " + ed.TurnForcedPickOff();
        }

        // Editor services. (ed-version): what InitCommandVersion and
        // GetCommandVersion answer for 300, then 1 again.
        [LispFunction("ed-version")]
        public static string EdVersion(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            string text = ed.InitCommandVersion(300) + " " + ed.GetCommandVersion();
            ed.InitCommandVersion(1);
            return text;
        }

        // (ed-command WHAT): runs a host command with answers.
        [LispFunction("ed-command")]
        public static string EdCommand(ResultBuffer args)
        {
            string what = Texts(args)[0];
            Editor ed = ActiveEditor();
            try {
                if (what == "line")
                    ed.Command("_LINE", new Point3d(0, 0, 0), new Point3d(5, 0, 0), "");
                else if (what == "circle")
                    ed.Command("CIRCLE", new Point2d(1, 1), 2.5);
                else if (what == "erase")
                    ed.Command("ERASE", ed.SelectAll().Value, "");
                else if (what == "unknown")
                    ed.Command("NOSUCHCOMMAND", ed.SelectAll().Value);
                else if (what == "bad")
                    ed.Command("ERASE", ed.SelectAll().Value, new object());
                return "ran";
            } catch (NrxCAD.Runtime.Exception failure) {
                return "status " + (int)failure.ErrorStatus;
            } catch (ArgumentException failure) {
                return failure.Message;
            }
        }

        // (ed-view): the current view's height, then twice it set and read back.
        [LispFunction("ed-view")]
        public static string EdView(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            double before, after;
            using (ViewTableRecord view = ed.GetCurrentView()) {
                before = view.Height;
                view.Height = before * 2;
                ed.SetCurrentView(view);
            }
            using (ViewTableRecord view = ed.GetCurrentView())
                after = view.Height;
            return (after / before).ToString(CultureInfo.InvariantCulture);
        }

        // (ed-ucs): the UCS moved 10 along x and read back, then the world again.
        [LispFunction("ed-ucs")]
        public static string EdUcs(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            ed.CurrentUserCoordinateSystem = Matrix3d.Displacement(new Vector3d(10, 0, 0));
            Point3d origin = new Point3d(0, 0, 0).TransformBy(ed.CurrentUserCoordinateSystem);
            ed.CurrentUserCoordinateSystem = Matrix3d.Identity;
            return origin.ToString();
        }

        // (ed-misc): the small services, one word each.
        [LispFunction("ed-misc")]
        public static string EdMisc(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            List<string> seen = new List<string>();
            seen.Add("dragging " + ed.IsDragging);
            seen.Add("moved " + ed.MouseHasMoved);
            seen.Add("quiescent " + ed.IsQuiescent);
            seen.Add("command line " + ed.UseCommandLineInterface);
            try {
                ed.TraceBoundary(Point3d.Origin, true);
            } catch (NotImplementedException) {
                seen.Add("boundary not implemented");
            }
            ed.Regen();
            ed.UpdateScreen();
            ed.DrawVector(new Point3d(0, 0, 0), new Point3d(1, 1, 0), 1, true);
            ed.PostCommandPrompt();
            seen.Add("viewport " + !ed.CurrentViewportObjectId.IsNull + " " + (ed.ActiveViewportId == ed.CurrentViewportObjectId));
            return string.Join(", ", seen.ToArray());
        }

        // (ed-coords): the viewport under a pixel, a point to its pixel and
        // back, the extension's null editor, and the view taken from the
        // active record, after a layer table change.
        [LispFunction("ed-coords")]
        public static string EdCoords(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            List<string> seen = new List<string>();
            seen.Add("viewport " + ed.GetViewportNumber(new System.Drawing.Point(5, 5)));
            System.Drawing.Point pixel = ed.PointToScreen(new Point3d(0, 0, 0), 2);
            Point3d back = EditorExtension.PointToWorld(ed, pixel, 2);
            seen.Add("back " + (Math.Abs(back.X) < 0.1 && Math.Abs(back.Y) < 0.1));
            seen.Add("plain " + (ed.PointToWorld(pixel) == back));
            try {
                EditorExtension.GetViewportNumber(null, pixel);
            } catch (ArgumentNullException) {
                seen.Add("null editor refused");
            }
            ed.ApplyCurDwgLayerTableChanges();
            ed.UpdateTiledViewportsFromDatabase();
            using (ViewTableRecord view = ed.GetCurrentView())
                seen.Add("height " + view.Height.ToString(CultureInfo.InvariantCulture));
            return string.Join(", ", seen.ToArray());
        }

        // (ed-interact HANDLE): hides the window while the user picks, then
        // ends twice; what went wrong otherwise.
        [LispFunction("ed-interact")]
        public static string EdInteract(ResultBuffer args)
        {
            IntPtr window = new IntPtr(long.Parse(Texts(args)[0], CultureInfo.InvariantCulture));
            try {
                using (EditorUserInteraction interaction = ActiveEditor().StartUserInteraction(window)) {
                    PromptPointResult r = ActiveEditor().GetPoint("\nPick");
                    interaction.End();
                    return "picked " + r.Value;
                }
            } catch (ArgumentException failure) {
                return failure.Message;
            }
        }

        // Editor events: (events-on NAMES) attaches a logging handler to each
        // named event, (events-off NAMES) detaches it (a name never attached
        // detaches a handler of its own).
        static readonly Dictionary<string, Delegate> s_events = new Dictionary<string, Delegate>();

        static void Log(string text) { s_log.Add(text); }

        static string Keywords(PromptOptions options)
        {
            List<string> names = new List<string>();
            foreach (Keyword keyword in options.Keywords)
                names.Add(keyword.GlobalName);
            return string.Join(",", names.ToArray());
        }

        static Delegate HandlerFor(string name)
        {
            switch (name) {
            case "point": return new PromptPointOptionsEventHandler((o, e) => Log("point? " + e.Options.Message + " [" + Keywords(e.Options) + "] base " + e.Options.UseBasePoint));
            case "pointed": return new PromptPointResultEventHandler((o, e) => Log("point " + e.Result.Status + " " + e.Result.Value));
            case "corner": return new PromptPointOptionsEventHandler((o, e) => Log("corner? " + e.Options.BasePoint));
            case "string": return new PromptStringOptionsEventHandler((o, e) => Log("string? " + e.Options.Message + " spaces " + e.Options.AllowSpaces));
            case "stringed": return new PromptStringResultEventHandler((o, e) => Log("string " + e.Result.Status + " " + e.Result.StringResult));
            case "keyword": return new PromptKeywordOptionsEventHandler((o, e) => Log("keyword? [" + Keywords(e.Options) + "]"));
            case "keyworded": return new PromptStringResultEventHandler((o, e) => Log("keyword " + e.Result.Status + " " + e.Result.StringResult));
            case "integer": return new PromptIntegerOptionsEventHandler((o, e) => Log("integer? " + e.Options.Message));
            case "integered": return new PromptIntegerResultEventHandler((o, e) => Log("integer " + e.Result.Status + " " + e.Result.Value));
            case "double": return new PromptDoubleOptionsEventHandler((o, e) => Log("double? " + e.Options.Message));
            case "doubled": return new PromptDoubleResultEventHandler((o, e) => Log("double " + e.Result.Status + " " + e.Result.Value));
            case "distance": return new PromptDistanceOptionsEventHandler((o, e) => Log("distance? " + e.Options.BasePoint));
            case "distanced": return new PromptDoubleResultEventHandler((o, e) => Log("distance " + e.Result.Value));
            case "angle": return new PromptAngleOptionsEventHandler((o, e) => Log("angle? anglebase " + e.Options.UseAngleBase));
            case "angled": return new PromptDoubleResultEventHandler((o, e) => Log("angle " + e.Result.Status));
            case "entity": return new PromptEntityOptionsEventHandler((o, e) => Log("entity? " + e.Options.Message));
            case "entitied": return new PromptEntityResultEventHandler((o, e) => Log("entity " + e.Result.Status + " " + !e.Result.ObjectId.IsNull + " " + e.Result.PickedPoint));
            case "selection": return new PromptSelectionOptionsEventHandler((o, e) => Log("selection?"));
            case "selected": return new PromptSelectionResultEventHandler((o, e) => Log("selection " + e.Result.Status + " " + (e.Result.Value == null ? 0 : e.Result.Value.Count)));
            case "drag": return new DraggingEventHandler((o, e) => Log("drag? " + e.Prompt));
            case "dragged": return new DraggingEndedEventHandler((o, e) => Log("drag " + e.Status + " " + e.PickPoint));
            case "added": return new SelectionAddedEventHandler((o, e) => {
                Log("added " + e.Flags + " " + e.Selection.Count + " " + e.AddedObjects.Count);
                if (e.AddedObjects.Count > 1)
                    e.Remove(0);
            });
            case "highlighting": return new SelectionAddedEventHandler((o, e) => {
                ObjectId[] added = e.AddedObjects.GetObjectIds();
                for (int i = 0; i < added.Length; ++i)
                    e.Highlight(i, new FullSubentityPath(new[] { added[i] }, 0));
                e.Highlight(added.Length, new FullSubentityPath(added, 0));
                Log("highlighting " + added.Length);
            });
            case "removed": return new SelectionRemovedEventHandler((o, e) => {
                Log("removed " + e.Selection.Count + " " + e.RemovedObjects.Count);
                e.Remove(0);
            });
            case "ending": return new PromptForSelectionEndingEventHandler((o, e) => {
                Log("ending " + e.Flags + " " + e.Selection.Count);
                e.Remove(0);
            });
            case "picking": return new PromptForEntityEndingEventHandler((o, e) => {
                Log("picking " + e.Result.Status + " " + e.Result.PickedPoint);
                e.RemoveSelectedObject();
            });
            case "thrower": return new PromptPointOptionsEventHandler((o, e) => { throw new InvalidOperationException("event at 100%"); });
            case "leaver": return new PromptPointOptionsEventHandler((o, e) => {
                Database db = Application.DocumentManager.MdiActiveDocument.Database;
                db.TransactionManager.StartTransaction().GetObject(db.BlockTableId, OpenMode.ForRead);
                throw new InvalidOperationException("event left a transaction");
            });
            }
            throw new ArgumentException(name);
        }

        static void Attach(Editor ed, string name, Delegate handler, bool add)
        {
            string kind = name == "thrower" || name == "leaver" ? "point" : name;
            System.Reflection.EventInfo info = typeof(Editor).GetEvent(EventName(kind));
            if (add)
                info.AddEventHandler(ed, handler);
            else
                info.RemoveEventHandler(ed, handler);
        }

        static string EventName(string name)
        {
            switch (name) {
            case "point": return "PromptingForPoint";
            case "pointed": return "PromptedForPoint";
            case "corner": return "PromptingForCorner";
            case "string": return "PromptingForString";
            case "stringed": return "PromptedForString";
            case "keyword": return "PromptingForKeyword";
            case "keyworded": return "PromptedForKeyword";
            case "integer": return "PromptingForInteger";
            case "integered": return "PromptedForInteger";
            case "double": return "PromptingForDouble";
            case "doubled": return "PromptedForDouble";
            case "distance": return "PromptingForDistance";
            case "distanced": return "PromptedForDistance";
            case "angle": return "PromptingForAngle";
            case "angled": return "PromptedForAngle";
            case "entity": return "PromptingForEntity";
            case "entitied": return "PromptedForEntity";
            case "selection": return "PromptingForSelection";
            case "selected": return "PromptedForSelection";
            case "drag": return "Dragging";
            case "added": case "highlighting": return "SelectionAdded";
            case "removed": return "SelectionRemoved";
            case "ending": return "PromptForSelectionEnding";
            case "picking": return "PromptForEntityEnding";
            default: return "DraggingEnded";
            }
        }

        // (pick-one): what the user's entity pick gives.
        [LispFunction("pick-one")]
        public static string PickOne(ResultBuffer args)
        {
            PromptEntityResult r = ActiveEditor().GetEntity("\nObject");
            return r.Status + " " + !r.ObjectId.IsNull;
        }

        // (select-count): how many objects the user selects.
        [LispFunction("select-count")]
        public static string SelectCount(ResultBuffer args)
        {
            PromptSelectionResult r = ActiveEditor().GetSelection();
            return r.Status + " " + (r.Value == null ? 0 : r.Value.Count);
        }

        [LispFunction("events-on")]
        public static string EventsOn(ResultBuffer args)
        {
            foreach (string name in Texts(args)[0].Split(' ')) {
                Delegate handler = HandlerFor(name);
                s_events[name] = handler;
                Attach(ActiveEditor(), name, handler, true);
            }
            return "on";
        }

        [LispFunction("events-off")]
        public static string EventsOff(ResultBuffer args)
        {
            foreach (string name in Texts(args)[0].Split(' ')) {
                Delegate handler;
                if (!s_events.TryGetValue(name, out handler))
                    handler = HandlerFor(name);
                Attach(ActiveEditor(), name, handler, false);
                s_events.Remove(name);
            }
            return "off";
        }

        // (ask-each): one prompt of each kind, as a program asks.
        [LispFunction("ask-each")]
        public static string AskEach(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            PromptStringOptions text = new PromptStringOptions("\nName");
            text.AllowSpaces = true;
            ed.GetString(text);
            ed.GetKeywords("\nChoice", "Left", "Right");
            ed.GetInteger("\nCount");
            ed.GetDouble("\nScale");
            PromptDistanceOptions distance = new PromptDistanceOptions("\nLength");
            distance.BasePoint = new Point3d(1, 0, 0);
            distance.UseBasePoint = true;
            ed.GetDistance(distance);
            ed.GetAngle("\nAngle");
            PromptAngleOptions orientation = new PromptAngleOptions("\nDirection");
            orientation.UseAngleBase = false;
            ed.GetAngle(orientation);
            ed.GetEntity("\nObject");
            return "asked";
        }

        // (ed-snap MODE X,Y,Z): the snapped point.
        [LispFunction("ed-snap")]
        public static string EdSnap(ResultBuffer args)
        {
            string[] a = Texts(args);
            return ActiveEditor().Snap(a[0], PointOf(a[1])).ToString();
        }

        // (ed-vectors): two vectors, the second highlighted, moved 10 along x.
        [LispFunction("ed-vectors")]
        public static string EdVectors(ResultBuffer args)
        {
            using (ResultBuffer rb = new ResultBuffer()) {
                rb.Add(new TypedValue((int)LispDataType.Int16, (short)2));
                rb.Add(new TypedValue((int)LispDataType.Point3d, new Point3d(0, 0, 0)));
                rb.Add(new TypedValue((int)LispDataType.Point3d, new Point3d(1, 0, 0)));
                rb.Add(new TypedValue((int)LispDataType.Int16, (short)-4));
                rb.Add(new TypedValue((int)LispDataType.Point3d, new Point3d(0, 0, 0)));
                rb.Add(new TypedValue((int)LispDataType.Point3d, new Point3d(0, 1, 0)));
                ActiveEditor().DrawVectors(rb, Matrix3d.Displacement(new Vector3d(10, 0, 0)));
            }
            return "drawn";
        }
    }
}
