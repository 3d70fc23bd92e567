// The publishing classes as a program uses them: publish jobs with their
// sheets and options, sheet list files written and read back, publishing
// on a configuration with the plot events heard, the publisher's events
// and the DWF metadata values. Each LISP function answers what it
// observed, "|" between cases.
using System;
using System.Collections.Generic;
using System.Collections.Specialized;
using System.Globalization;
using System.Reflection;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.PlottingServices;
using NrxCAD.Publishing;
using NrxCAD.Runtime;

namespace Publishing
{
    public static class Cases
    {
        static string Failure(Func<object> body)
        {
            try {
                object value = body();
                return value == null ? "null" : value.ToString();
            } catch (NrxCAD.Runtime.Exception failure) {
                return "Exception " + failure.ErrorStatus;
            } catch (System.Exception failure) {
                return failure.GetType().Name;
            }
        }

        static string Arg(ResultBuffer args, int index) { return (string)args.AsArray()[index].Value; }

        // What a case made that owns a native object, disposed at its end.
        static readonly List<IDisposable> s_made = new List<IDisposable>();

        static T Made<T>(T made) where T : IDisposable
        {
            s_made.Add(made);
            return made;
        }

        static string Released(string told)
        {
            foreach (IDisposable made in s_made)
                made.Dispose();
            s_made.Clear();
            return told;
        }

        static DsdEntry Entry(string dwg, string layout, string title)
        {
            DsdEntry entry = Made(new DsdEntry());
            entry.DwgName = dwg;
            entry.Layout = layout;
            entry.Title = title;
            return entry;
        }

        static string Titles(DsdEntryCollection entries)
        {
            List<string> titles = new List<string>();
            foreach (DsdEntry entry in entries)
                titles.Add(entry.Title);
            return "[" + string.Join(",", titles.ToArray()) + "]";
        }

        static string Join(StringCollection texts)
        {
            string[] all = new string[texts.Count];
            texts.CopyTo(all, 0);
            return "[" + string.Join(",", all) + "]";
        }

        [LispFunction("dsd-data")]
        public static string Data(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            using (DsdData data = new DsdData()) {
                seen.Add("[" + data.ProjectPath + data.DestinationName + data.Password + "] " + data.SheetType + " " +
                         data.NoOfCopies + " " + Made(data.GetDsdEntryCollection()).Count);
                data.ProjectPath = "C:\\out";
                data.DestinationName = "set";
                data.Password = "pw";
                data.SheetSetName = "Sheets";
                data.SelectionSetName = "chosen";
                data.CategoryName = "plans";
                data.LogFilePath = "C:\\log";
                data.MajorVersion = 2;
                data.MinorVersion = 3;
                data.NoOfCopies = 4;
                data.IsSheetSet = true;
                data.IsHomogeneous = true;
                data.PlotStampOn = true;
                data.PromptForDwfName = true;
                data.SheetType = SheetType.MultiPdf;
                seen.Add(data.ProjectPath + " " + data.DestinationName + " " + data.Password + " " + data.SheetSetName + " " +
                         data.SelectionSetName + " " + data.CategoryName + " " + data.LogFilePath + " " + data.MajorVersion +
                         data.MinorVersion + data.NoOfCopies + " " + data.IsSheetSet + data.IsHomogeneous + data.PlotStampOn +
                         data.PromptForDwfName + " " + data.SheetType);
                data.Password = null;
                seen.Add("[" + data.Password + "]");

                // Each option keeps its own byte.
                data.Dwf3dOptions.PublishWithMaterials = true;
                seen.Add(data.Dwf3dOptions.GroupByXrefHierarchy + " " + data.Dwf3dOptions.PublishWithMaterials);
                data.Dwf3dOptions.GroupByXrefHierarchy = true;
                data.Dwf3dOptions.PublishWithMaterials = false;
                seen.Add(data.Dwf3dOptions.GroupByXrefHierarchy + " " + data.Dwf3dOptions.PublishWithMaterials);

                // The job keeps copies: the sources may change afterwards.
                using (DsdEntryCollection entries = new DsdEntryCollection()) {
                    DsdEntry first = Entry("C:\\a.dwg", "Model", "A"), second = Entry("C:\\b.dwg", "Layout1", "B");
                    entries.Add(first);
                    entries.Add(second);
                    data.SetDsdEntryCollection(entries);
                    first.Title = "changed";
                    entries[1].Title = "changed too";
                    DsdEntryCollection read = Made(data.GetDsdEntryCollection());
                    read[0].Title = "changed again";
                    seen.Add(Titles(Made(data.GetDsdEntryCollection())) + " " + Made(data.GetDsdEntryCollection())[1].DwgName);
                }
                seen.Add(Failure(() => { data.SetDsdEntryCollection(null); return "set"; }));

                // Sections by name, a name set again replacing its text.
                data.SetUnrecognizedData("Zeta", "z=1");
                data.SetUnrecognizedData("Alpha", "a=1");
                data.SetUnrecognizedData("Zeta", "z=2");
                seen.Add(Join(data.UnrecognizedDataSectionNames) + " " + Join(data.UnrecognizedDataSections));
                StringCollection names = new StringCollection(), texts = new StringCollection();
                names.Add("Only");
                data.SetUnrecognizedData(names, texts);
                seen.Add(Join(data.UnrecognizedDataSectionNames));
                texts.Add("o=1");
                data.SetUnrecognizedData(names, texts);
                seen.Add(Join(data.UnrecognizedDataSectionNames) + " " + Join(data.UnrecognizedDataSections));

                using (DsdData copy = data.Copy()) {
                    copy.DestinationName = "other";
                    seen.Add(copy.SheetSetName + " " + Titles(Made(copy.GetDsdEntryCollection())) + " " + data.DestinationName);
                }
                DsdEntry entry = Entry("C:\\c.dwg", "Layout2", "C");
                entry.Nps = "Setup";
                entry.NpsSourceDwg = "C:\\setups.dwg";
                DsdEntry entryCopy = Made(entry.Copy());
                entry.Nps = "changed";
                seen.Add(entryCopy.DwgName + " " + entryCopy.Layout + " " + entryCopy.Title + " " + entryCopy.Nps + " " +
                         entryCopy.NpsSourceDwg);
                seen.Add(Failure(() => entry.OriginalSheetPath));
            }
            DsdData gone = new DsdData();
            gone.Dispose();
            seen.Add(Failure(() => gone.DestinationName));
            return Released(string.Join("|", seen.ToArray()));
        }

        [LispFunction("dsd-collection")]
        public static string Collection(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            using (DsdEntryCollection entries = new DsdEntryCollection()) {
                seen.Add(entries.Add(Entry("a.dwg", "Model", "A")) + " " + entries.Add(null) + " " + entries.Count);
                entries.Add(Entry("c.dwg", "Model", "C"));
                entries.Insert(1, Entry("b.dwg", "Model", "B"));
                entries.Insert(0, null);
                seen.Add(Titles(entries));
                seen.Add(Failure(() => { entries.Insert(entries.Count, Entry("d.dwg", "Model", "D")); return "inserted"; }));
                seen.Add(Failure(() => { entries.Insert(-1, Entry("d.dwg", "Model", "D")); return "inserted"; }));
                seen.Add(Failure(() => entries[3]));
                seen.Add(Failure(() => { entries.RemoveAt(3); return "removed"; }));
                entries[2] = null;
                entries[2] = Entry("z.dwg", "Layout1", "Z");
                seen.Add(Titles(entries) + " " + entries[2].DwgName);
                DsdEntry[] copied = new DsdEntry[5];
                entries.CopyTo(copied, 1);
                seen.Add((copied[0] == null) + " " + copied[1].Title + copied[2].Title + copied[3].Title + " " + (copied[4] == null));
                System.Collections.IEnumerator walk = entries.GetEnumerator();
                string walked = "";
                while (walk.MoveNext())
                    walked += ((DsdEntry)walk.Current).Title;
                walk.Reset();
                walk.MoveNext();
                walked += " " + ((DsdEntry)walk.Current).Title;
                seen.Add(walked);
                // A wrapper from before the length changed refuses: the elements moved.
                DsdEntry held = entries[1];
                entries.RemoveAt(0);
                seen.Add(Titles(entries) + " " + entries.IsSynchronized + " " + (entries.SyncRoot == null) + " " +
                         Failure(() => held.Title) + " " + Failure(() => held.Copy()) + " " + entries[0].Title);
                entries.Clear();
                seen.Add(entries.Count.ToString());
            }
            return Released(string.Join("|", seen.ToArray()));
        }

        // (dsd-write path sheets-drawing other-drawing): a job of three sheets
        // written; its file is left for the test to read.
        [LispFunction("dsd-write")]
        public static string Write(ResultBuffer args)
        {
            using (DsdData data = new DsdData())
            using (DsdEntryCollection entries = new DsdEntryCollection()) {
                data.ProjectPath = "C:\\published";
                data.DestinationName = "Plans";
                data.Password = "secret";
                data.SheetSetName = "Tower";
                data.CategoryName = "Tender";
                data.NoOfCopies = 2;
                data.IsSheetSet = true;
                data.PromptForDwfName = true;
                data.SheetType = SheetType.MultiDwf;
                data.MajorVersion = 1;
                data.MinorVersion = 2;
                data.Dwf3dOptions.PublishWithMaterials = true;
                DsdEntry model = Entry(Arg(args, 1), "Model", "Ground floor");
                DsdEntry layout = Entry(Arg(args, 1), "Layout1", "Roof");
                layout.Nps = "Shared";
                layout.NpsSourceDwg = "C:\\setups.dwg";
                DsdEntry missing = Entry(Arg(args, 2), "Layout1", "Elsewhere");
                entries.Add(model);
                entries.Add(layout);
                entries.Add(missing);
                data.SetDsdEntryCollection(entries);
                data.SetUnrecognizedData("Custom Notes", "Author=Li Wei\nChecked=yes");
                data.WriteDsd(Arg(args, 0));
                return Released("written");
            }
        }

        // (dsd-read path): the job read back from the file.
        [LispFunction("dsd-read")]
        public static string Read(ResultBuffer args)
        {
            using (DsdData data = new DsdData()) {
                data.ReadDsd(Arg(args, 0));
                List<string> seen = new List<string>();
                seen.Add(data.ProjectPath + " " + data.DestinationName + " " + data.Password + " " + data.SheetSetName + " " +
                         data.CategoryName + " " + data.NoOfCopies + " " + data.IsSheetSet + " " + data.PromptForDwfName + " " +
                         data.SheetType + " " + data.MajorVersion + "." + data.MinorVersion + " " +
                         data.Dwf3dOptions.GroupByXrefHierarchy + " " + data.Dwf3dOptions.PublishWithMaterials);
                foreach (DsdEntry entry in Made(data.GetDsdEntryCollection()))
                    seen.Add(System.IO.Path.GetFileName(entry.DwgName.Replace('\\', '/')) + " " + entry.Layout + " " + entry.Title +
                             " [" + entry.Nps + "] [" + entry.NpsSourceDwg + "]");
                seen.Add(Join(data.UnrecognizedDataSectionNames) + " " + Join(data.UnrecognizedDataSections).Replace('\n', '/'));
                return Released(string.Join("|", seen.ToArray()));
            }
        }

        // A file that cannot be written or read throws, and nothing is lost.
        [LispFunction("dsd-failures")]
        public static string Failures(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            using (DsdData data = new DsdData()) {
                data.DestinationName = "kept";
                seen.Add(Failure(() => { data.WriteDsd(Arg(args, 0)); return "written"; }));
                seen.Add(Failure(() => { data.ReadDsd(Arg(args, 1)); return "read"; }));
                seen.Add(Failure(() => { data.ReadDsd(""); return "read"; }));
                seen.Add(data.DestinationName);
            }
            return Released(string.Join("|", seen.ToArray()));
        }

        // The plot events a publish makes, in order.
        static readonly List<string> s_events = new List<string>();
        static string s_cancelAt;

        static void OnBeginPlot(object sender, BeginPlotEventArgs e)
        {
            s_events.Add("BeginPlot " + e.PlotType + (e.PlotProgress == null ? "" : " progress"));
            if (s_cancelAt == "plot" && e.PlotProgress != null)
                e.PlotProgress.PlotCancelStatus = PlotCancelStatus.CanceledByCaller;
        }
        static void OnBeginDocument(object sender, BeginDocumentEventArgs e)
        {
            s_events.Add("BeginDocument " + System.IO.Path.GetFileName(e.DocumentName.Replace('\\', '/')) + " " + e.Copies + " " +
                         e.PlotToFile + " " + System.IO.Path.GetFileName(e.FileName.Replace('\\', '/')));
        }
        static void OnBeginPage(object sender, BeginPageEventArgs e) { s_events.Add("BeginPage " + e.LastPage); }
        static void OnEndPage(object sender, EndPageEventArgs e) { s_events.Add("EndPage " + e.Status); }
        static void OnEndDocument(object sender, EndDocumentEventArgs e) { s_events.Add("EndDocument " + e.Status); }
        static void OnEndPlot(object sender, EndPlotEventArgs e) { s_events.Add("EndPlot " + e.Status); }
        static void OnPlotCancelled(object sender, EventArgs e) { s_events.Add("PlotCancelled"); }

        static void Listen(bool on)
        {
            PlotReactorManager manager = new PlotReactorManager();
            if (on) {
                manager.BeginPlot += OnBeginPlot;
                manager.BeginDocument += OnBeginDocument;
                manager.BeginPage += OnBeginPage;
                manager.EndPage += OnEndPage;
                manager.EndDocument += OnEndDocument;
                manager.EndPlot += OnEndPlot;
                manager.PlotCancelled += OnPlotCancelled;
            } else {
                manager.BeginPlot -= OnBeginPlot;
                manager.BeginDocument -= OnBeginDocument;
                manager.BeginPage -= OnBeginPage;
                manager.EndPage -= OnEndPage;
                manager.EndDocument -= OnEndDocument;
                manager.EndPlot -= OnEndPlot;
                manager.PlotCancelled -= OnPlotCancelled;
            }
        }

        // (publish-run device drawing folder sheetType cancelAt [layouts...]):
        // the drawing's layouts published as sheets named after them.
        [LispFunction("publish-run")]
        public static string Run(ResultBuffer args)
        {
            s_events.Clear();
            s_cancelAt = Arg(args, 4);
            TypedValue[] values = args.AsArray();
            using (DsdData data = new DsdData())
            using (DsdEntryCollection entries = new DsdEntryCollection()) {
                data.ProjectPath = Arg(args, 2);
                data.SheetType = (SheetType)Enum.Parse(typeof(SheetType), Arg(args, 3));
                for (int i = 5; i < values.Length; ++i) {
                    string layout = (string)values[i].Value;
                    entries.Add(Entry(Arg(args, 1), layout, layout));
                }
                data.SetDsdEntryCollection(entries);
                PlotConfig config = Arg(args, 0) == "" ? null : PlotConfigManager.SetCurrentConfig(Arg(args, 0));
                Listen(true);
                string outcome;
                try {
                    outcome = Failure(() => { Application.Publisher.PublishExecute(data, config); return "published"; });
                } finally {
                    Listen(false);
                    if (config != null)
                        config.Dispose();
                }
                s_events.Add(outcome);
                return Released(string.Join("|", s_events.ToArray()));
            }
        }

        // The publisher's own events.
        static readonly List<string> s_heard = new List<string>();

        static IntPtr Reactor()
        {
            FieldInfo field = typeof(Publisher).GetField("m_reactor", BindingFlags.NonPublic | BindingFlags.Instance);
            return (IntPtr)field.GetValue(Application.Publisher);
        }

        static uint Mask()
        {
            Type native = typeof(Publisher).Assembly.GetType("NrxCAD.Internal.PublishNative");
            MethodInfo mask = native.GetMethod("nbrPublishReactorMask", BindingFlags.NonPublic | BindingFlags.Static);
            return (uint)mask.Invoke(null, new object[] { Reactor() });
        }

        static void OnSheetA(object sender, PublishSheetEventArgs e)
        {
            s_heard.Add("sheet A " + (ReferenceEquals(sender, Application.Publisher) ? "publisher " : "other ") + e.PlotRotation + " " +
                        e.PlotPaperUnit + " " + e.PlotType + " " + (e.PlotLogger != null) + " " + (e.Database != null) + " " +
                        e.PlotLayoutId.IsNull + " " + Failure(() => e.PaperScale) + " " +
                        Failure(() => { e.AddPagePropertyRange(new EPlotProperty("n", "v")); return "added"; }));
            if (e.PlotLogger != null)
                e.PlotLogger.LogMessage("sheet " + e.PlotRotation);
        }
        static void OnSheetB(object sender, PublishSheetEventArgs e) { s_heard.Add("sheet B"); }
        static void OnEndSheet(object sender, PublishSheetEventArgs e) { s_heard.Add("end sheet " + e.PlotRotation); }
        static void OnBeginEntity(object sender, PublishEntityEventArgs e)
        {
            s_heard.Add("entity " + e.UniqueEntityId + " " + e.IsCancelled + " " + (e.Entity == null ? "null" : e.Entity.GetType().Name) +
                        " " + e.EffectiveBlockLayerId.IsNull + " " + Failure(() => e.GetNextAvailableNode()) + " " +
                        Failure(() => { e.AddNodeToMap(ObjectId.Null, null, 0); return "mapped"; }));
        }
        static void OnEndEntity(object sender, PublishEntityEventArgs e) { s_heard.Add("end entity " + e.UniqueEntityId); }
        static void Throwing(object sender, PublishEntityEventArgs e) { throw new InvalidOperationException("entity handler at 50%"); }

        // (publish-events step): each step tells the reactor and its mask.
        [LispFunction("publish-events")]
        public static string Events(ResultBuffer args)
        {
            Publisher publisher = Application.Publisher;
            string step = Arg(args, 0);
            if (step == "subscribe") {
                List<string> seen = new List<string>();
                seen.Add(Reactor() == IntPtr.Zero ? "none" : "reactor");
                publisher.AboutToBeginPublishing += (s, e) => {};
                publisher.EndPublish += (s, e) => {};
                seen.Add(Reactor() == IntPtr.Zero ? "none" : "reactor");
                publisher.BeginSheet += OnSheetA;
                IntPtr first = Reactor();
                seen.Add(first == IntPtr.Zero ? "none" : "reactor " + Mask());
                publisher.BeginSheet += OnSheetB;
                publisher.BeginSheet -= OnSheetB;
                seen.Add(Reactor() == first ? "kept " + Mask() : "changed");
                publisher.EndEntity += OnEndEntity;
                seen.Add(Reactor() == first ? "same " + Mask() : "changed");
                publisher.BeginEntity += OnBeginEntity;
                publisher.EndSheet += OnEndSheet;
                seen.Add(Mask().ToString());
                seen.Add(Failure(() => publisher.ShowDwfOptionsDialog(null, null, "t")));
                seen.Add(Failure(() => { publisher.PublishSelectedLayouts(true); return "published"; }));
                seen.Add(Failure(() => publisher.CurrentPublishedSheetSetPath));
                // Fired by a program: each handler hears it with the publisher as sender.
                s_heard.Clear();
                publisher.FireBeginSheet(new PublishSheetEventArgsMaker().Make());
                seen.Add(string.Join(";", s_heard.ToArray()));
                s_heard.Clear();
                seen.Add(first.ToInt64().ToString("x"));
                return Released(string.Join("|", seen.ToArray()));
            }
            if (step == "heard") {
                string heard = string.Join(";", s_heard.ToArray());
                s_heard.Clear();
                return heard;
            }
            if (step == "throw") {
                publisher.BeginEntity += Throwing;
                return "throwing";
            }
            // Every handler of the four taken off: the reactor goes.
            publisher.BeginEntity -= Throwing;
            publisher.BeginSheet -= OnSheetA;
            publisher.EndEntity -= OnEndEntity;
            publisher.BeginEntity -= OnBeginEntity;
            string before = Reactor() == IntPtr.Zero ? "none" : "reactor " + Mask();
            publisher.EndSheet -= OnEndSheet;
            string after = Reactor() == IntPtr.Zero ? "none" : "reactor";
            s_heard.Clear();
            publisher.FireBeginSheet(null);
            return before + "|" + after + "|" + s_heard.Count;
        }

        // The sheet arguments a program cannot make itself: through their
        // internal constructor, as the reactor makes them.
        class PublishSheetEventArgsMaker
        {
            internal PublishSheetEventArgs Make()
            {
                ConstructorInfo made = typeof(PublishSheetEventArgs).GetConstructor(BindingFlags.NonPublic | BindingFlags.Instance,
                                                                                  null, Type.EmptyTypes, null);
                return (PublishSheetEventArgs)made.Invoke(null);
            }
        }

        // (dwf-node hex): a native node of a metadata source, as the
        // interface wraps it.
        [LispFunction("dwf-node")]
        public static string Node(ResultBuffer args)
        {
            IntPtr native = new IntPtr(long.Parse(Arg(args, 0), NumberStyles.HexNumber));
            ConstructorInfo wrap = typeof(Dwf3dNavigationTreeNode).GetConstructor(BindingFlags.NonPublic | BindingFlags.Instance, null,
                                                                                 new Type[] { typeof(IntPtr), typeof(bool) }, null);
            using (Dwf3dNavigationTreeNode node = (Dwf3dNavigationTreeNode)wrap.Invoke(new object[] { native, false }))
                return node.DisplayName + " " + node.IsGroup + " " + node.IsBlock + " " + (node.Children == null);
        }

        [LispFunction("dwf-metadata")]
        public static string Metadata(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            EPlotProperty property = new EPlotProperty();
            seen.Add((property.Attributes != null) + " " + property.Attributes.Count + " " + (property.Name == null));
            property.AddEPlotAttribute("ns", "http://ns", "att", "val");
            EPlotAttribute attribute = property.Attributes[0];
            seen.Add(property.Attributes.Count + " " + attribute.Ns + " " + attribute.NsUrl + " " + attribute.Name + " " + attribute.Value);
            property.AddEplotAttribute(null);
            seen.Add(property.Attributes.Count + " " + (property.Attributes[1] == null));
            EPlotProperty named = new EPlotProperty("Area", "12");
            seen.Add(named.Name + " " + named.Value + " " + (named.Type == null && named.Units == null && named.Category == null));
            EPlotPropertyBag bag = new EPlotPropertyBag();
            seen.Add((bag.Properties != null) + " " + bag.Properties.Count + " " + (bag.References == null) + " " + (bag.Id == null));
            bag = new EPlotPropertyBag("id", "url", "where");
            bag.Properties.Add(named);
            bag.Properties.Add(property);
            seen.Add(bag.Id + " " + bag.NamespaceUrl + " " + bag.NamespaceLocation + " " + (bag.References == null) + " " + bag.Properties.Count);
            // CopyTo: the array must hold every element from the index on.
            object[] room = new object[3];
            seen.Add(Failure(() => { bag.Properties.CopyTo(room, 1); return room[1] == named && room[2] == property ? "copied" : "wrong"; }));
            seen.Add(Failure(() => { bag.Properties.CopyTo(new object[2], 1); return "copied"; }));
            seen.Add(Failure(() => { bag.Properties.CopyTo(room, -1); return "copied"; }));
            seen.Add(Failure(() => { bag.Properties.CopyTo(null, 0); return "copied"; }));
            seen.Add(Failure(() => { bag.Properties.CopyTo(new object[2, 2], 0); return "copied"; }));
            seen.Add(Failure(() => bag.Properties[2]) + " " + Failure(() => property.Attributes[2]) + " " +
                     Failure(() => { bag.Properties[-1] = named; return "set"; }));
            bag.Properties[1] = named;
            seen.Add(ReferenceEquals(bag.Properties[1], named) + " " + (bag.Properties.SyncRoot == null) + " " + bag.Properties.IsSynchronized);
            int walked = 0;
            foreach (object each in (System.Collections.IEnumerable)bag.Properties)
                if (each == named)
                    ++walked;
            bag.Properties.Clear();
            seen.Add(walked + " " + bag.Properties.Count);
            EPlotResource resource = new EPlotResource("role", "image/png", "C:\\a.png");
            seen.Add(resource.Role + " " + resource.Mime + " " + resource.Path + " " + (new EPlotResource().Role == null));
            DwfNode node = new DwfNode(7, "door");
            node.NodeId = 9;
            seen.Add(node.NodeId + " " + node.NodeName + " " + new DwfNode().NodeId + " " + (new DwfNode().NodeName == null));
            Dwf3dNavigationTreeNode tree = new Dwf3dNavigationTreeNode("Walls", true, false);
            seen.Add(tree.DisplayName + " " + tree.IsGroup + " " + tree.IsBlock + " " + (tree.Children == null) + " " + tree.GetKeys() + " " +
                     Failure(() => { tree.DisplayName = "x"; return "set"; }) + " " + Failure(() => { tree.IsBlock = true; return "set"; }));
            Dwf3dNavigationTreeNode bare = new Dwf3dNavigationTreeNode();
            seen.Add("[" + bare.DisplayName + "] " + bare.IsGroup + " " + bare.IsBlock);
            return Released(string.Join("|", seen.ToArray()));
        }
    }
}
