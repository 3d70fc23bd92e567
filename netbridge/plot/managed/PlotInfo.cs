// What a plot is about: the plot info (layout, override settings, device
// override, what validation produced), its validator and the page info,
// each over printcore's object.
using System;
using NrxCAD.DatabaseServices;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.PlottingServices
{
    [Flags]
    public enum MergeStatus
    {
        NoChanges = 0, PlotConfigurationName = 1, PlotPaperMargins = 2, PlotPaperSize = 4, CanonicalMediaName = 8,
        PlotOrigin = 16, PlotPaperUnits = 32, PlotViewportBorders = 64, PlotPlotStyles = 128, ShowPlotStyles = 256,
        PlotRotation = 512, PlotCentered = 1024, PlotHidden = 2048, ShadePlot = 4096, ShadePlotResLevel = 8192,
        ShadePlotCustomDpi = 16384, PlotType = 32768, PlotWindowArea = 65536, PlotViewName = 131072, Scale = 262144,
        CurrentStyleSheet = 524288, ScaleLineWeights = 1048576, PrintLineWeights = 2097152, DrawViewportsFirst = 4194304
    }

    public enum MatchingPolicy { MatchDisabled = 1, MatchEnabled = 2, MatchEnabledCustom = 3, MatchEnabledTemporaryCustom = 4 }

    [Flags]
    public enum CustomSizeResults
    {
        Possible = 0, MustCreatePC3 = 1, RotationRequired = 2, PC3DirReadOnly = 4, PmpDirReadOnly = 8, PmpFileReadOnly = 8,
        PmpDirMissing = 16, UnknownErrPmpDir = 32, PC3FileReadOnly = 64, SizeTooBig = 128, Exception = 256,
        UnknownErrPC3File = 512, UnknownErrPmpFile = 1024, WidthAndHeightMustBePositive = 4096, DeviceLoadFailed = 8192
    }

    public sealed class PlotInfo : RXObject
    {
        public PlotInfo() : base(Made(), true) {}

        internal PlotInfo(IntPtr info, bool autoDelete) : base(info, autoDelete)
        {
            if (info == IntPtr.Zero)
                throw new ArgumentNullException("info");
        }

        static IntPtr Made()
        {
            IntPtr info;
            PlotNative.Check(PlotNative.nbrPlotInfoNew(out info));
            return info;
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotInfoDelete(UnmanagedObject); }

        // The id crosses whole: cut to 32 bits it would name nothing here.
        public ObjectId Layout
        {
            get {
                IntPtr layout;
                PlotNative.Check(PlotNative.nbrPlotInfoLayout(PlotNative.Live(this), out layout));
                return new ObjectId(layout);
            }
            set { PlotNative.Check(PlotNative.nbrPlotInfoSetLayout(PlotNative.Live(this), value.OldIdPtr)); }
        }

        IntPtr Get(int which)
        {
            IntPtr value;
            PlotNative.Check(PlotNative.nbrPlotInfoGet(PlotNative.Live(this), which, out value));
            return value;
        }

        void Set(int which, DisposableWrapper value)
        {
            PlotNative.Check(PlotNative.nbrPlotInfoSet(PlotNative.Live(this), which, value == null ? IntPtr.Zero : PlotNative.Live(value)));
        }

        static PlotSettings Settings(IntPtr settings)
        {
            if (settings == IntPtr.Zero)
                throw new ArgumentNullException("settings");
            return PlotSettings.Create(settings, false);
        }

        public PlotSettings OverrideSettings { get { return Settings(Get(0)); } set { Set(0, value); } }
        public PlotSettings ValidatedSettings { get { return Settings(Get(1)); } set { Set(1, value); } }
        public PlotConfig DeviceOverride { get { return new PlotConfig(Get(2), false); } set { Set(2, value); } }
        public PlotConfig ValidatedConfig { get { return new PlotConfig(Get(3), false); } set { Set(3, value); } }

        int Query(int which, IntPtr other)
        {
            int answer;
            PlotNative.Check(PlotNative.nbrPlotInfoQuery(PlotNative.Live(this), which, other, out answer));
            return answer;
        }

        public bool IsValidated { get { return Query(0, IntPtr.Zero) != 0; } }
        public int MergeStatus { get { return Query(1, IntPtr.Zero); } }
        public bool IsCompatibleDocument(PlotInfo info) { return Query(2, info == null ? IntPtr.Zero : PlotNative.Live(info)) != 0; }
    }

    public sealed class PlotInfoValidator : RXObject
    {
        public PlotInfoValidator() : base(Made(), true) {}

        internal PlotInfoValidator(IntPtr validator, bool autoDelete) : base(validator, autoDelete)
        {
            if (validator == IntPtr.Zero)
                throw new ArgumentNullException("validator");
        }

        static IntPtr Made()
        {
            IntPtr validator;
            PlotNative.Check(PlotNative.nbrPlotValidatorNew(out validator));
            return validator;
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotValidatorDelete(UnmanagedObject); }

        public void Validate(PlotInfo info)
        {
            if (info == null)
                throw new ArgumentNullException("info");
            PlotNative.Check(PlotNative.nbrPlotValidatorValidate(PlotNative.Live(this), PlotNative.Live(info)));
        }

        public int IsCustomPossible(PlotInfo info)
        {
            if (info == null)
                throw new ArgumentNullException("info");
            int answer;
            PlotNative.Check(PlotNative.nbrPlotValidatorIsCustomPossible(PlotNative.Live(this), PlotNative.Live(info), out answer));
            return answer;
        }

        int Get(int which)
        {
            uint value;
            PlotNative.Check(PlotNative.nbrPlotValidatorGet(PlotNative.Live(this), which, out value));
            return (int)value;
        }

        void Set(int which, int value) { PlotNative.Check(PlotNative.nbrPlotValidatorSet(PlotNative.Live(this), which, (uint)value)); }

        public MatchingPolicy MediaMatchingPolicy { get { return (MatchingPolicy)Get(0); } set { Set(0, (int)value); } }
        public int MediaGroupWeight { get { return Get(1); } set { Set(1, value); } }
        public int SheetMediaGroupWeight { get { return Get(2); } set { Set(2, value); } }
        public int MediaBoundsWeight { get { return Get(3); } set { Set(3, value); } }
        public int PrintableBoundsWeight { get { return Get(4); } set { Set(4, value); } }
        public int DimensionalWeight { get { return Get(5); } set { Set(5, value); } }
        public int SheetDimensionalWeight { get { return Get(6); } set { Set(6, value); } }
        public int MediaMatchingThreshold { get { return Get(7); } set { Set(7, value); } }
    }

    public sealed class PlotPageInfo : RXObject
    {
        public PlotPageInfo() : base(Made(), true) {}

        internal PlotPageInfo(IntPtr page, bool autoDelete) : base(page, autoDelete)
        {
            if (page == IntPtr.Zero)
                throw new ArgumentNullException("page");
        }

        static IntPtr Made()
        {
            IntPtr page;
            PlotNative.Check(PlotNative.nbrPlotPageInfoNew(out page));
            return page;
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotPageInfoDelete(UnmanagedObject); }

        int Count(int which)
        {
            int count;
            PlotNative.Check(PlotNative.nbrPlotPageInfoCount(PlotNative.Live(this), which, out count));
            return count;
        }

        public int EntityCount { get { return Count(0); } }
        public int RasterCount { get { return Count(1); } }
        public int OleObjectCount { get { return Count(2); } }
        public int GradientCount { get { return Count(3); } }
        public int ShadedViewportType { get { return Count(4); } }
    }
}
