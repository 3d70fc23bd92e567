// Plot progress for programs: printcore's progress receivers, its progress
// dialog (on a thread of its own) and plot loggers; each member forwards to
// one native operation.
using System;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.PlottingServices
{
    public enum PlotCancelStatus { Continue = 0, CanceledByCaller = 1, CanceledByCancelAllButton = 2, CancelStatusCount = 3 }
    public enum SheetCancelStatus { Continue = 0, CanceledByCancelButton = 1, CanceledByCancelAllButton = 2, CanceledByCaller = 3 }
    public enum PlotMessageIndex
    {
        DialogTitle = 0, SheetName = 1, SheetNameToolTip = 2, Status = 3, SheetProgressCaption = 4, SheetSetProgressCaption = 5,
        MessageCanceling = 6, MessageCancelingCurrent = 7, CancelSheetButtonMessage = 8, CancelJobButtonMessage = 9, MessageCount = 10
    }
    public enum AppPlotStatus
    {
        DwfFilePlotted = -3, PlottingMessage = -2, NoPlotYet = -1, PlotStart = 0, ViewPlotLog = 1, PlotSuccessful = 2,
        PlotHadErrors = 3, PlotHadSystemError = 4
    }

    public class PlotProgress : DisposableWrapper
    {
        internal PlotProgress(IntPtr progress, bool autoDelete) : base(progress, autoDelete)
        {
            if (progress == IntPtr.Zero)
                throw new ArgumentNullException("progress");
        }

        // A progress object printcore owns is never deleted from here.
        protected override void DeleteUnmanagedObject() {}

        internal IntPtr Progress
        {
            get {
                if (UnmanagedObject == IntPtr.Zero)
                    throw new ObjectDisposedException(GetType().Name);
                return UnmanagedObject;
            }
        }

        internal int Get(int which)
        {
            int value;
            PlotNative.Check(PlotNative.nbrPlotProgressGet(Progress, which, out value));
            return value;
        }

        void Set(int which, int value) { PlotNative.Check(PlotNative.nbrPlotProgressSet(Progress, which, value)); }

        int Bound(int sheet, bool upper)
        {
            int low, high;
            PlotNative.Check(PlotNative.nbrPlotProgressRange(Progress, sheet, out low, out high));
            return upper ? high : low;
        }

        void SetBound(int sheet, bool upper, int value)
        {
            int low, high;
            PlotNative.Check(PlotNative.nbrPlotProgressRange(Progress, sheet, out low, out high));
            PlotNative.Check(PlotNative.nbrPlotProgressSetRange(Progress, sheet, upper ? low : value, upper ? value : high));
        }

        public bool IsPlotCancelled { get { return Get(5) != 0; } }
        public PlotCancelStatus PlotCancelStatus { get { return (PlotCancelStatus)Get(0); } set { Set(0, (int)value); } }
        public int LowerPlotProgressRange { get { return Bound(0, false); } set { SetBound(0, false, value); } }
        public int UpperPlotProgressRange { get { return Bound(0, true); } set { SetBound(0, true, value); } }
        public int PlotProgressPos { get { return Get(1); } set { Set(1, value); } }
        public bool IsSheetCancelled { get { return Get(6) != 0; } }
        public SheetCancelStatus SheetCancelStatus { get { return (SheetCancelStatus)Get(2); } set { Set(2, (int)value); } }
        public int LowerSheetProgressRange { get { return Bound(1, false); } set { SetBound(1, false, value); } }
        public int UpperSheetProgressRange { get { return Bound(1, true); } set { SetBound(1, true, value); } }
        public int SheetProgressPos { get { return Get(3); } set { Set(3, value); } }
        public bool IsVisible { get { return Get(4) != 0; } set { Set(4, value ? 1 : 0); } }

        public string StatusMsgString
        {
            get {
                IntPtr text;
                PlotNative.Check(PlotNative.nbrPlotProgressStatusText(Progress, out text));
                return PlotNative.Take(text);
            }
            set { PlotNative.Check(PlotNative.nbrPlotProgressSetStatusText(Progress, value)); }
        }

        public void Heartbeat() { PlotNative.Check(PlotNative.nbrPlotProgressHeartbeat(Progress)); }
    }

    // printcore's progress dialog: it lives on a thread of its own from the
    // constructor to Destroy or Dispose.
    public sealed class PlotProgressDialog : PlotProgress
    {
        public PlotProgressDialog(bool isPreview, int sheetCount, bool showCancelSheetButton)
            : base(Made(isPreview, sheetCount, showCancelSheetButton), true) {}

        internal PlotProgressDialog(IntPtr dialog, bool autoDelete) : base(dialog, autoDelete) {}

        static IntPtr Made(bool isPreview, int sheetCount, bool showCancelSheetButton)
        {
            IntPtr dialog;
            PlotNative.Check(PlotNative.nbrPlotProgressDialogCreate(isPreview ? 1 : 0, sheetCount, showCancelSheetButton ? 1 : 0,
                                                                    out dialog));
            return dialog;
        }

        void Step(int step) { PlotNative.Check(PlotNative.nbrPlotProgressDialogStep(Progress, step)); }

        public void OnBeginPlot() { Step(0); }
        public void OnEndPlot() { Step(1); }
        public void OnBeginSheet() { Step(2); }
        public void OnEndSheet() { Step(3); }

        public string this[PlotMessageIndex index]
        {
            get {
                IntPtr text;
                PlotNative.Check(PlotNative.nbrPlotProgressDialogMessage(Progress, (int)index, out text));
                return PlotNative.Take(text);
            }
            set { PlotNative.Check(PlotNative.nbrPlotProgressDialogSetMessage(Progress, (int)index, value)); }
        }

        public bool IsSingleSheetPlot { get { return Get(7) != 0; } }

        // Ends the dialog's thread; the wrapper then holds no dialog.
        public void Destroy()
        {
            IntPtr dialog = UnmanagedObject;
            if (dialog == IntPtr.Zero)
                return;
            SetUnmanagedObject(IntPtr.Zero, false);
            PlotNative.Check(PlotNative.nbrPlotProgressDialogStep(dialog, 4));
        }

        protected override void DeleteUnmanagedObject() { Destroy(); }
    }

    public sealed class PlotLogger : DisposableWrapper
    {
        internal PlotLogger(IntPtr logger, bool autoDelete) : base(logger, autoDelete)
        {
            if (logger == IntPtr.Zero)
                throw new ArgumentNullException("logger");
        }

        protected override void DeleteUnmanagedObject()
        {
            if (UnmanagedObject != IntPtr.Zero)
                PlotNative.nbrPlotLoggerStep(PlotNative.Live(this), 4);
        }

        void Step(int step) { PlotNative.Check(PlotNative.nbrPlotLoggerStep(PlotNative.Live(this), step)); }
        void Log(int kind, string message) { PlotNative.Check(PlotNative.nbrPlotLoggerLog(PlotNative.Live(this), kind, message)); }
        bool Query(int which)
        {
            int answer;
            PlotNative.Check(PlotNative.nbrPlotLoggerQuery(PlotNative.Live(this), which, out answer));
            return answer != 0;
        }

        public void StartJob() { Step(0); }
        public void EndJob() { Step(1); }
        public void StartSheet() { Step(2); }
        public void EndSheet() { Step(3); }
        public void LogTerminalError(string message) { Log(0, message); }
        public void LogAbortRetryIgnoreError(string message) { Log(1, message); }
        public void LogSevereError(string message) { Log(2, message); }
        public void LogError(string message) { Log(3, message); }
        public void LogWarning(string message) { Log(4, message); }
        public void LogMessage(string message) { Log(5, message); }
        public void LogInformation(string message) { Log(6, message); }
        public bool ErrorHasHappenedInSheet { get { return Query(0); } }
        public bool WarningHasHappenedInSheet { get { return Query(1); } }
        public bool ErrorHasHappenedInJob { get { return Query(2); } }
        public bool WarningHasHappenedInJob { get { return Query(3); } }
    }
}
