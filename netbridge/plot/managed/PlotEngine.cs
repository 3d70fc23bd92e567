// NrxCAD.PlottingServices: printcore's publish and preview engines for
// programs, made by the plot factory; the managed objects hold nothing but
// their native pointers.
using System;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.PlottingServices
{
    public enum ProcessPlotState { NotPlotting = 0, ForegroundPlotting = 1, BackgroundPlotting = 2 }
    public enum PreviewEngineFlags { Plot = 1, NextSheet = 2, PreviousSheet = 4 }
    public enum PreviewEndPlotStatus { Normal = 0, Plot = 1, Cancel = 2, Next = 3, Previous = 4 }

    public sealed class PlotFactory : DisposableWrapper
    {
        // Forgets printcore's current engine (without destroying it). The
        // wrapper owns the native factory, so that disposal frees it.
        public PlotFactory()
        {
            IntPtr factory;
            PlotNative.Check(PlotNative.nbrPlotFactoryNew(out factory));
            SetUnmanagedObject(factory, true);
        }

        internal PlotFactory(IntPtr factory, bool autoDelete) : base(factory, autoDelete)
        {
            if (factory == IntPtr.Zero)
                throw new ArgumentNullException("factory");
        }

        // Null while another engine of the factory is alive.
        public static PlotEngine CreatePublishEngine() { return Create(0, 0); }
        public static PlotEngine CreatePreviewEngine(int previewFlags) { return Create(1, previewFlags); }

        static PlotEngine Create(int kind, int previewFlags)
        {
            IntPtr engine;
            PlotNative.Check(PlotNative.nbrPlotCreateEngine(kind, previewFlags, out engine));
            return engine == IntPtr.Zero ? null : new PlotEngine(engine, true);
        }

        public static ProcessPlotState ProcessPlotState
        {
            get {
                int state;
                PlotNative.Check(PlotNative.nbrPlotProcessState(out state));
                return (ProcessPlotState)state;
            }
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotFactoryDelete(UnmanagedObject); }
    }

    // The steps in a program's order: BeginPlot, BeginDocument (which plots
    // the document's pages), EndDocument, EndPlot, then Destroy or Dispose.
    // The engine's step results are not reported; the plot events tell them.
    public sealed class PlotEngine : DisposableWrapper
    {
        internal PlotEngine(IntPtr engine, bool autoDelete) : base(engine, autoDelete)
        {
            if (engine == IntPtr.Zero) {
                Dispose();
                throw new ArgumentNullException("engine");
            }
        }

        IntPtr Engine
        {
            get {
                if (UnmanagedObject == IntPtr.Zero)
                    throw new ObjectDisposedException("PlotEngine");
                return UnmanagedObject;
            }
        }

        public void BeginPlot(PlotProgress plotProgress, object parameters)
        {
            PlotNative.Check(PlotNative.nbrPlotEngineBeginPlot(
                Engine, plotProgress == null ? IntPtr.Zero : PlotNative.Live(plotProgress)));
        }

        public void EndPlot(object parameters) { Step(0); }

        public void BeginDocument(PlotInfo plotInfo, string documentName, object parameters, int copies, bool plotToFile,
                                  string fileName)
        {
            PlotNative.Check(PlotNative.nbrPlotEngineBeginDocument(Engine, NativeOf(plotInfo, "plotInfo"), documentName, copies,
                                                                   plotToFile ? 1 : 0, fileName));
        }

        public void EndDocument(object parameters) { Step(1); }

        public void BeginPage(PlotPageInfo pageInfo, PlotInfo plotInfo, bool lastPage, object parameters)
        {
            PlotNative.Check(PlotNative.nbrPlotEngineBeginPage(Engine, NativeOf(pageInfo, "pageInfo"),
                                                               NativeOf(plotInfo, "plotInfo"), lastPage ? 1 : 0));
        }

        public void EndPage(object parameters) { Step(2); }
        public void BeginGenerateGraphics(object parameters) { Step(3); }
        public void EndGenerateGraphics(object parameters) { Step(4); }

        // The engine goes; a later Dispose does nothing.
        public void Destroy()
        {
            IntPtr engine = UnmanagedObject;
            if (engine == IntPtr.Zero)
                return;
            // Forgotten first, so that no later member reaches the freed engine.
            SetUnmanagedObject(IntPtr.Zero, false);
            PlotNative.Check(PlotNative.nbrPlotEngineStep(engine, 5));
        }

        public bool IsBackgroundPackaging
        {
            get {
                int answer;
                PlotNative.Check(PlotNative.nbrPlotEngineIsBackgroundPackaging(Engine, out answer));
                return answer != 0;
            }
        }

        protected override void DeleteUnmanagedObject() { Destroy(); }

        void Step(int step) { PlotNative.Check(PlotNative.nbrPlotEngineStep(Engine, step)); }

        // A step on a null or disposed object would reach freed memory.
        static IntPtr NativeOf(DisposableWrapper wrapper, string name)
        {
            if (wrapper == null)
                throw new ArgumentNullException(name);
            if (wrapper.UnmanagedObject == IntPtr.Zero)
                throw new ObjectDisposedException(name);
            return wrapper.UnmanagedObject;
        }
    }

    public sealed class PreviewEndPlotInfo : DisposableWrapper
    {
        public PreviewEndPlotInfo()
        {
            IntPtr record = System.Runtime.InteropServices.Marshal.AllocHGlobal(4);
            System.Runtime.InteropServices.Marshal.WriteInt32(record, 0);
            SetUnmanagedObject(record, true);
        }

        public PreviewEndPlotStatus Status { get { return PreviewEndPlotStatus.Normal; } }

        protected override void DeleteUnmanagedObject()
        {
            System.Runtime.InteropServices.Marshal.FreeHGlobal(UnmanagedObject);
        }
    }

    // The host's plot services are not provided.
    public sealed class HostAppServices
    {
        HostAppServices() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public static void UpdatePlotJobStatus(AppPlotStatus status, string message)
        {
            throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented);
        }

        public static PlotLogger PlotLogger
        {
            get { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        }
    }
}
