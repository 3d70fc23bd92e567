// The plotting classes as a program uses them: engines from the factory,
// plot infos, validators and page infos, the devices and their media, the
// progress dialog, and the plot events of a plot through the managed
// engine. Each LISP function answers what it observed, "|" between cases.
using System;
using System.Collections.Generic;
using System.Globalization;
using NrxCAD.DatabaseServices;
using NrxCAD.PlottingServices;
using NrxCAD.Runtime;

namespace Plotting
{
    public static class Cases
    {
        static string Failure(Func<object> body)
        {
            try {
                object value = body();
                return value == null ? "null" : value.ToString();
            } catch (NrxCAD.Runtime.Exception failure) {
                return "Exception " + (int)failure.ErrorStatus;
            } catch (System.Exception failure) {
                return failure.GetType().Name;
            }
        }

        static string Arg(ResultBuffer args, int index) { return (string)args.AsArray()[index].Value; }

        // A layout id handed over as the hexadecimal value of its stub.
        static ObjectId Layout(string stub)
        {
            return new ObjectId(new IntPtr(long.Parse(stub, NumberStyles.HexNumber)));
        }

        [LispFunction("plot-engines")]
        public static string Engines(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            seen.Add(PlotFactory.ProcessPlotState.ToString());
            PlotEngine first = PlotFactory.CreatePublishEngine();
            seen.Add(first == null ? "null" : "made " + first.IsBackgroundPackaging);
            seen.Add(PlotFactory.ProcessPlotState.ToString());
            seen.Add(PlotFactory.CreatePublishEngine() == null ? "null" : "second");
            first.Destroy();
            seen.Add(PlotFactory.ProcessPlotState.ToString());
            first.Dispose();
            first.Destroy();
            seen.Add(Failure(() => { first.EndPlot(null); return "ended"; }));
            PlotEngine third = PlotFactory.CreatePublishEngine();
            // The steps are not checked for their order, and none of them fails.
            using (PlotPageInfo page = new PlotPageInfo())
            using (PlotInfo info = new PlotInfo()) {
                third.BeginPage(page, info, true, null);
                third.EndPage(null);
                third.BeginGenerateGraphics(null);
                third.EndGenerateGraphics(null);
                third.EndDocument(null);
                third.EndPlot(null);
                seen.Add(Failure(() => { third.BeginPage(null, info, true, null); return "began"; }));
            }
            PlotFactory factory = new PlotFactory();
            PlotEngine preview = PlotFactory.CreatePreviewEngine(0);
            seen.Add(third != null && preview != null ? "both" : "refused");
            preview.Dispose();
            third.Dispose();
            factory.Dispose();
            seen.Add(PlotFactory.ProcessPlotState.ToString());
            return string.Join("|", seen.ToArray());
        }

        [LispFunction("plot-objects")]
        public static string Objects(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            using (PreviewEndPlotInfo end = new PreviewEndPlotInfo())
                seen.Add(end.Status.ToString());
            seen.Add(Failure(() => { HostAppServices.UpdatePlotJobStatus(AppPlotStatus.PlotStart, "x"); return "ran"; }));
            seen.Add(Failure(() => HostAppServices.PlotLogger));
            using (PlotInfo info = new PlotInfo())
            using (PlotInfo other = new PlotInfo())
            using (PlotInfoValidator validator = new PlotInfoValidator()) {
                seen.Add(Failure(() => info.DeviceOverride));
                seen.Add(Failure(() => info.ValidatedConfig));
                seen.Add(info.MergeStatus + " " + info.IsCompatibleDocument(other));
                seen.Add(Failure(() => { validator.Validate(null); return "validated"; }));
                seen.Add(Failure(() => validator.IsCustomPossible(null)));
                validator.Validate(info);
                seen.Add(validator.IsCustomPossible(info).ToString());
                int weight = validator.MediaGroupWeight;
                validator.MediaGroupWeight = weight + 5;
                seen.Add(validator.MediaGroupWeight == weight ? "weight kept" : "weight stored");
                validator.MediaMatchingThreshold = 7;
                seen.Add(validator.MediaMatchingThreshold.ToString());
            }
            using (PlotPageInfo page = new PlotPageInfo())
                seen.Add(page.EntityCount + "" + page.RasterCount + page.OleObjectCount + page.GradientCount + page.ShadedViewportType);
            // A disposed wrapper refuses rather than reach freed memory.
            PlotInfo gone = new PlotInfo();
            gone.Dispose();
            seen.Add(Failure(() => gone.MergeStatus));
            using (PlotInfoValidator validator = new PlotInfoValidator())
                seen.Add(Failure(() => { validator.Validate(gone); return "validated"; }));
            return string.Join("|", seen.ToArray());
        }

        // (plot-layout stub)
        [LispFunction("plot-layout")]
        public static string LayoutCase(ResultBuffer args)
        {
            ObjectId layout = Layout(Arg(args, 0));
            using (PlotInfo info = new PlotInfo()) {
                List<string> seen = new List<string>();
                seen.Add(info.Layout.IsNull ? "no layout" : "layout");
                seen.Add(Failure(() => info.OverrideSettings));
                info.Layout = layout;
                seen.Add(info.Layout == layout ? "same id" : "other id");
                PlotSettings settings = info.OverrideSettings;
                seen.Add(settings.UnmanagedObject != IntPtr.Zero && !settings.AutoDelete ? "settings" : "none");
                info.ValidatedSettings = settings;
                seen.Add(info.ValidatedSettings.UnmanagedObject != settings.UnmanagedObject ? "copied" : "shared");
                seen.Add(info.IsValidated.ToString());
                return string.Join("|", seen.ToArray());
            }
        }

        [LispFunction("plot-devices")]
        public static string Devices(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            PlotConfigManager.RefreshList(RefreshCode.All);
            PlotConfigInfo held;
            using (PlotConfigInfoCollection devices = PlotConfigManager.Devices) {
                held = devices[0];
                List<string> listed = new List<string>();
                foreach (PlotConfigInfo device in devices)
                    listed.Add(device.DeviceName + " " + device.DeviceType);
                seen.Add(string.Join(", ", listed.ToArray()));
                seen.Add(devices.Count + " " + devices[devices.Count - 1].DeviceName);
                seen.Add(Failure(() => devices[devices.Count]));
                PlotConfigInfo[] copies = new PlotConfigInfo[devices.Count + 1];
                devices.CopyTo(copies, 1);
                seen.Add(copies[0] == null && copies[1].DeviceName == devices[0].DeviceName ? "copied" : "not copied");
            }
            // A device taken from the list refuses once the list is gone: its memory went with it.
            seen.Add(Failure(() => held.DeviceName) + " " + Failure(() => held.Clone()) + " " +
                     Failure(() => { held.DeviceType = DeviceType.PC3File; return "set"; }));
            seen.Add("[" + PlotConfigManager.StdConfigNames(StdConfiguration.Dwf6ePlot) + "]");
            List<string> styles = new List<string>();
            foreach (string style in PlotConfigManager.NamedPlotStyles)
                styles.Add(style);
            seen.Add(string.Join(" ", styles.ToArray()));
            styles.Clear();
            foreach (string style in PlotConfigManager.ColorDependentPlotStyles)
                styles.Add(style);
            seen.Add(string.Join(" ", styles.ToArray()));
            using (PlotConfigInfo info = new PlotConfigInfo()) {
                seen.Add("[" + info.DeviceName + "][" + info.FullPath + "] " + info.DeviceType);
                info.DeviceName = "Plotter.pc3";
                info.FullPath = "C:\\plot\\Plotter.pc3";
                info.DeviceType = DeviceType.PC3File;
                using (PlotConfigInfo copy = (PlotConfigInfo)info.Clone())
                    seen.Add(copy.DeviceName + " " + copy.FullPath + " " + copy.DeviceType);
            }
            return string.Join("|", seen.ToArray());
        }

        // (plot-config device saveAs): what the configuration tells; saveAs
        // "" saves nothing.
        [LispFunction("plot-config")]
        public static string Config(ResultBuffer args)
        {
            using (PlotConfig config = PlotConfigManager.SetCurrentConfig(Arg(args, 0))) {
                if (config == null)
                    return "null";
                List<string> seen = new List<string>();
                seen.Add(config.DeviceName + " " + config.DeviceType + " " + config.PortName + " " + config.DriverName + " [" +
                         config.TagLine + "]");
                List<string> media = new List<string>();
                foreach (string name in config.CanonicalMediaNames)
                    media.Add(name);
                seen.Add(media.Count > 0 ? media[0] + " " + config.GetLocalMediaName(media[0]) : "no media");
                seen.Add("[" + config.GetLocalMediaName("nowhere") + "]");
                if (media.Count > 0)
                    seen.Add(config.GetMediaBounds(media[0]).ToString(CultureInfo.InvariantCulture));
                seen.Add(config.PlotToFileCapability + " " + config.IsPlotToFile + " " + config.DefaultFileExtension);
                config.IsPlotToFile = !config.IsPlotToFile;
                seen.Add(config.IsPlotToFile.ToString());
                if (Arg(args, 1) != "")
                    config.SaveToPC3(Arg(args, 1));
                return string.Join("|", seen.ToArray());
            }
        }

        [LispFunction("plot-bounds")]
        public static string Bounds(ResultBuffer args)
        {
            NrxCAD.Geometry.Point2d o = new NrxCAD.Geometry.Point2d(0, 0), p = new NrxCAD.Geometry.Point2d(2.5, 1);
            MediaBounds a = new MediaBounds(p, o, p), b = new MediaBounds(p, o, new NrxCAD.Geometry.Point2d(2.5, 1 + 1e-13));
            MediaBounds c = new MediaBounds(p, p, p);
            return a.ToString(CultureInfo.GetCultureInfo("de-DE")) + " " + (a == b) + " " + (a != c) + " " + a.Equals("x");
        }

        [LispFunction("plot-dialog")]
        public static string Dialog(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            PlotProgressDialog dialog = new PlotProgressDialog(false, 1, true);
            dialog.PlotCancelStatus = PlotCancelStatus.CanceledByCaller;
            seen.Add(dialog.IsPlotCancelled.ToString());
            dialog.PlotCancelStatus = PlotCancelStatus.CancelStatusCount;
            seen.Add(dialog.IsPlotCancelled.ToString());
            dialog.PlotCancelStatus = PlotCancelStatus.Continue;
            dialog.LowerPlotProgressRange = 10;
            dialog.UpperPlotProgressRange = 100;
            seen.Add(dialog.LowerPlotProgressRange + " " + dialog.UpperPlotProgressRange);
            dialog.PlotProgressPos = 40;
            dialog.UpperSheetProgressRange = 100;
            dialog.SheetProgressPos = 3;
            seen.Add(dialog.PlotProgressPos + " " + dialog.UpperSheetProgressRange + " " + dialog.SheetProgressPos + " " +
                     dialog.IsSheetCancelled + " " + dialog.SheetCancelStatus);
            List<string> messages = new List<string>();
            foreach (PlotMessageIndex index in new PlotMessageIndex[] {PlotMessageIndex.DialogTitle, PlotMessageIndex.SheetName,
                                                                     PlotMessageIndex.SheetNameToolTip, PlotMessageIndex.Status,
                                                                     PlotMessageIndex.SheetProgressCaption,
                                                                     PlotMessageIndex.CancelSheetButtonMessage}) {
                dialog[index] = "100% " + (int)index;
                messages.Add(dialog[index] ?? "null");
            }
            seen.Add(string.Join(", ", messages.ToArray()));
            dialog.StatusMsgString = "Sheet 1 of 1";
            seen.Add(dialog.StatusMsgString);
            dialog.IsVisible = true;
            seen.Add(dialog.IsVisible.ToString());
            dialog.IsVisible = false;
            seen.Add(dialog.IsVisible.ToString());
            dialog.OnBeginPlot();
            dialog.Heartbeat();
            seen.Add(dialog.IsSingleSheetPlot.ToString());
            dialog.Destroy();
            dialog.Destroy();
            seen.Add(Failure(() => dialog.PlotProgressPos));
            dialog.Dispose();
            using (PlotProgressDialog disposed = new PlotProgressDialog(true, 2, false))
                disposed.PlotProgressPos = 1;
            return string.Join("|", seen.ToArray());
        }

        // The plot events heard, in order.
        static readonly List<string> s_events = new List<string>();
        static PlotReactorManager s_manager;

        static void Sender(object sender)
        {
            if (!(sender is PlotReactorManager) || ReferenceEquals(sender, s_manager))
                s_events.Add("wrong sender");
        }
        static void OnBeginPlot(object sender, BeginPlotEventArgs e)
        {
            Sender(sender);
            s_events.Add("BeginPlot " + e.PlotType +
                         (e.PlotProgress == null ? " no progress" : " progress cancelled " + e.PlotProgress.IsPlotCancelled));
        }
        static void OnBeginDocument(object sender, BeginDocumentEventArgs e)
        {
            Sender(sender);
            s_events.Add("BeginDocument " + e.DocumentName + " " + e.Copies + " " + e.PlotToFile + " " +
                         System.IO.Path.GetFileName(e.FileName) + " " + e.PlotInfo.MergeStatus);
        }
        static void OnBeginPage(object sender, BeginPageEventArgs e)
        {
            Sender(sender);
            s_events.Add("BeginPage " + e.LastPage + " " + e.PlotPageInfo.EntityCount);
        }
        static void OnEndPage(object sender, EndPageEventArgs e) { Sender(sender); s_events.Add("EndPage " + e.Status); }
        static void OnEndDocument(object sender, EndDocumentEventArgs e) { Sender(sender); s_events.Add("EndDocument " + e.Status); }
        static void OnEndPlot(object sender, EndPlotEventArgs e) { Sender(sender); s_events.Add("EndPlot " + e.Status); }
        static void OnPlotCancelled(object sender, EventArgs e) { Sender(sender); s_events.Add("PlotCancelled"); }
        static void OnPageCancelled(object sender, EventArgs e) { Sender(sender); s_events.Add("PageCancelled"); }
        static void Throwing(object sender, EndPlotEventArgs e) { throw new InvalidOperationException("handler at 100%"); }

        // (plot-listen "on" | "off" | "throw" | "quiet")
        [LispFunction("plot-listen")]
        public static string Listen(ResultBuffer args)
        {
            string how = Arg(args, 0);
            PlotReactorManager manager = new PlotReactorManager();
            if (how == "on") {
                s_manager = manager;
                manager.BeginPlot += OnBeginPlot;
                manager.BeginDocument += OnBeginDocument;
                manager.BeginPage += OnBeginPage;
                manager.EndPage += OnEndPage;
                manager.EndDocument += OnEndDocument;
                manager.EndPlot += OnEndPlot;
                manager.PlotCancelled += OnPlotCancelled;
                manager.PageCancelled += OnPageCancelled;
            } else if (how == "off") {
                // Removed through another manager: the lists are shared.
                manager.BeginPlot -= OnBeginPlot;
                manager.BeginDocument -= OnBeginDocument;
                manager.BeginPage -= OnBeginPage;
                manager.EndPage -= OnEndPage;
                manager.EndDocument -= OnEndDocument;
                manager.EndPlot -= OnEndPlot;
                manager.PlotCancelled -= OnPlotCancelled;
                manager.PageCancelled -= OnPageCancelled;
                manager.PageCancelled -= OnPageCancelled;
            } else if (how == "throw") {
                manager.EndPlot += Throwing;
            } else {
                manager.EndPlot -= Throwing;
            }
            return how;
        }

        // (plot-run stub device file copies [how]): one plot through the
        // managed engine, the layout on the device (plotted to the file, or
        // to the device for an empty name); how: "cancelled" with a progress
        // dialog cancelled by the caller, "unended" without EndDocument, as
        // printcore's callers leave a failed document, "twice" with a first
        // document left unended before the second; the events heard.
        [LispFunction("plot-run")]
        public static string Run(ResultBuffer args)
        {
            s_events.Clear();
            int copies = int.Parse(Arg(args, 3));
            string how = args.AsArray().Length > 4 ? Arg(args, 4) : "";
            string file = Arg(args, 2);
            PlotProgressDialog progress = null;
            if (how == "cancelled") {
                progress = new PlotProgressDialog(false, 1, true);
                progress.PlotCancelStatus = PlotCancelStatus.CanceledByCaller;
            }
            using (progress)
            using (PlotEngine engine = PlotFactory.CreatePublishEngine())
            using (PlotInfo info = new PlotInfo())
            using (PlotConfig device = PlotConfigManager.SetCurrentConfig(Arg(args, 1))) {
                info.Layout = Layout(Arg(args, 0));
                info.DeviceOverride = device;
                using (PlotInfoValidator validator = new PlotInfoValidator())
                    validator.Validate(info);
                engine.BeginPlot(progress, null);
                if (how == "twice")
                    engine.BeginDocument(info, "a.dwg", null, copies, file.Length > 0, file);
                engine.BeginDocument(info, "a.dwg", null, copies, file.Length > 0, file);
                if (how != "unended")
                    engine.EndDocument(null);
                engine.EndPlot(null);
            }
            s_events.Add(PlotFactory.ProcessPlotState.ToString());
            return string.Join("|", s_events.ToArray());
        }

        // (plot-logger pointer owned): a logger the test made, driven through
        // the wrapper that publishing events would hand out.
        [LispFunction("plot-logger")]
        public static string Logger(ResultBuffer args)
        {
            IntPtr native = new IntPtr(long.Parse(Arg(args, 0), NumberStyles.HexNumber));
            PlotLogger logger = (PlotLogger)Activator.CreateInstance(
                typeof(PlotLogger), System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance, null,
                new object[] {native, Arg(args, 1) == "owned"}, null);
            List<string> seen = new List<string>();
            logger.StartJob();
            logger.StartSheet();
            logger.LogWarning("ink at 90%");
            seen.Add(logger.WarningHasHappenedInSheet + " " + logger.ErrorHasHappenedInSheet);
            logger.LogError("pen 3 missing");
            logger.EndSheet();
            seen.Add(logger.ErrorHasHappenedInJob + " " + logger.WarningHasHappenedInJob);
            logger.EndJob();
            logger.Dispose();
            return string.Join("|", seen.ToArray());
        }
    }
}
