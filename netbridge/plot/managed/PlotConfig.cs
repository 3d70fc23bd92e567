// The host's plot devices for programs: configurations (system printers
// and PC3 files) with their media, device descriptions and their lists,
// and the process-wide configuration manager, over printcore's objects.
using System;
using System.Collections;
using System.Collections.Specialized;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.PlottingServices
{
    public enum DeviceType { Uninitialized = -1, SystemPrinter = 0, PC3File = 1, OneOffConfig = 2 }
    public enum PlotToFileCapability { NoPlotToFile = 0, PlotToFileAllowed = 1, MustPlotToFile = 2 }
    public enum StdConfiguration
    {
        NoneDevice = 0, DefaultWindowsSysPrinter = 1, Dwf6ePlot = 2, DwfEplotOptForPlotting = 3, DwfEplotOptForViewing = 4,
        PublishToWebDwf = 5, PublishToWebJpg = 6, PublishToWebPng = 7, DWFxePlot = 8, PublishToWebDWFx = 9
    }
    public enum RefreshCode
    {
        All = 0, RefreshDevicesList = 1, RefreshStyleList = 2, RefreshSystemDevicesList = 3, RefreshPC3DevicesList = 4
    }

    public sealed class PlotConfig : RXObject
    {
        internal PlotConfig(IntPtr config, bool autoDelete) : base(config, autoDelete)
        {
            if (config == IntPtr.Zero)
                throw new ArgumentNullException("config");
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotConfigDelete(UnmanagedObject); }

        string Text(int which)
        {
            IntPtr text;
            PlotNative.Check(PlotNative.nbrPlotConfigText(PlotNative.Live(this), which, out text));
            return PlotNative.Take(text) ?? "";
        }

        int Value(int which)
        {
            int value;
            PlotNative.Check(PlotNative.nbrPlotConfigValue(PlotNative.Live(this), which, out value));
            return value;
        }

        public string DeviceName { get { return Text(0); } }
        public string FullPath { get { return Text(1); } }
        public int MaximumDeviceDotsPerInch { get { return Value(0); } }
        public int DeviceType { get { return Value(1); } }
        public string DriverName { get { return Text(2); } }
        public string LocationName { get { return Text(3); } }
        public string Comment { get { return Text(4); } }
        public string PortName { get { return Text(5); } }
        public string ServerName { get { return Text(6); } }
        public string TagLine { get { return Text(7); } }

        public StringCollection CanonicalMediaNames
        {
            get {
                IntPtr names;
                PlotNative.Check(PlotNative.nbrPlotConfigMediaNames(PlotNative.Live(this), out names));
                StringCollection collection = new StringCollection();
                foreach (string name in PlotNative.TakeList(names))
                    collection.Add(name);
                return collection;
            }
        }

        public string GetLocalMediaName(string canonicalMediaName)
        {
            IntPtr local;
            PlotNative.Check(PlotNative.nbrPlotConfigLocalMediaName(PlotNative.Live(this), canonicalMediaName, out local));
            return PlotNative.Take(local) ?? "";
        }

        public MediaBounds GetMediaBounds(string canonicalMediaName)
        {
            double[] v = new double[6];
            PlotNative.Check(PlotNative.nbrPlotConfigMediaBounds(PlotNative.Live(this), canonicalMediaName, v));
            return new MediaBounds(new Point2d(v[0], v[1]), new Point2d(v[2], v[3]), new Point2d(v[4], v[5]));
        }

        public void RefreshMediaNameList() { PlotNative.Check(PlotNative.nbrPlotConfigRefreshMedia(PlotNative.Live(this))); }

        public bool IsPlotToFile
        {
            get { return Value(2) != 0; }
            set { PlotNative.Check(PlotNative.nbrPlotConfigSetPlotToFile(PlotNative.Live(this), value ? 1 : 0)); }
        }

        public PlotToFileCapability PlotToFileCapability { get { return (PlotToFileCapability)Value(3); } }

        public string DefaultFileExtension { get { return Text(8); } }

        // A file that cannot be written throws; the file there before stays.
        public void SaveToPC3(string name) { PlotNative.Check(PlotNative.nbrPlotConfigSave(PlotNative.Live(this), name)); }
    }

    public struct MediaBounds
    {
        Point2d m_pageSize, m_lowerLeft, m_upperRight;

        public MediaBounds(Point2d pageSize, Point2d lowerLeftPrintableArea, Point2d upperRightPrintableArea)
        {
            m_pageSize = pageSize;
            m_lowerLeft = lowerLeftPrintableArea;
            m_upperRight = upperRightPrintableArea;
        }

        public Point2d PageSize { get { return m_pageSize; } set { m_pageSize = value; } }
        public Point2d LowerLeftPrintableArea { get { return m_lowerLeft; } set { m_lowerLeft = value; } }
        public Point2d UpperRightPrintableArea { get { return m_upperRight; } set { m_upperRight = value; } }

        public override string ToString() { return ToString(null); }
        public string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "({0},{1},{2})", m_pageSize.ToString(provider), m_lowerLeft.ToString(provider),
                                 m_upperRight.ToString(provider));
        }

        public bool IsEqualTo(MediaBounds a, Tolerance tolerance)
        {
            return m_pageSize.IsEqualTo(a.m_pageSize, tolerance) && m_lowerLeft.IsEqualTo(a.m_lowerLeft, tolerance) &&
                   m_upperRight.IsEqualTo(a.m_upperRight, tolerance);
        }
        public bool IsEqualTo(MediaBounds a) { return IsEqualTo(a, Tolerance.Global); }
        public override bool Equals(object obj) { return obj is MediaBounds && IsEqualTo((MediaBounds)obj); }
        public override int GetHashCode() { return base.GetHashCode(); }
        public static bool operator ==(MediaBounds a, MediaBounds b) { return a.IsEqualTo(b); }
        public static bool operator !=(MediaBounds a, MediaBounds b) { return !a.IsEqualTo(b); }
    }

    public sealed class PlotConfigInfo : RXObject
    {
        public PlotConfigInfo() : base(Made(), true) {}

        internal PlotConfigInfo(IntPtr info, bool autoDelete) : base(info, autoDelete)
        {
            if (info == IntPtr.Zero)
                throw new ArgumentNullException("info");
        }

        // An element of a collection: good while the collection lives and
        // keeps its length.
        internal PlotConfigInfo(IntPtr info, PlotConfigInfoCollection owner) : this(info, false)
        {
            m_tie = new ElementTie(owner);
        }

        readonly ElementTie m_tie;

        IntPtr Native { get { return m_tie.Live(this); } }

        static IntPtr Made()
        {
            IntPtr info;
            PlotNative.Check(PlotNative.nbrPlotConfigInfoNew(out info));
            return info;
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotConfigInfoDelete(UnmanagedObject); }

        string Text(int which)
        {
            IntPtr text;
            PlotNative.Check(PlotNative.nbrPlotConfigInfoText(Native, which, out text));
            return PlotNative.Take(text) ?? "";
        }

        public string DeviceName
        {
            get { return Text(0); }
            set { PlotNative.Check(PlotNative.nbrPlotConfigInfoSetText(Native, 0, value)); }
        }
        public string FullPath
        {
            get { return Text(1); }
            set { PlotNative.Check(PlotNative.nbrPlotConfigInfoSetText(Native, 1, value)); }
        }
        public DeviceType DeviceType
        {
            get {
                int type;
                PlotNative.Check(PlotNative.nbrPlotConfigInfoType(Native, out type));
                return (DeviceType)type;
            }
            set { PlotNative.Check(PlotNative.nbrPlotConfigInfoSetType(Native, (int)value)); }
        }

        public object Clone()
        {
            // A wrapper that refuses does so before a copy is made.
            IntPtr source = Native;
            PlotConfigInfo copy = new PlotConfigInfo();
            try {
                PlotNative.Check(PlotNative.nbrPlotConfigInfoAssign(copy.UnmanagedObject, source));
            } catch {
                copy.Dispose();
                throw;
            }
            return copy;
        }
    }

    public sealed class PlotConfigInfoCollection : DisposableWrapper, ICollection, IElementOwner
    {
        internal PlotConfigInfoCollection() : base(Made(), true) {}

        internal PlotConfigInfoCollection(IntPtr array, bool autoDelete) : base(array, autoDelete)
        {
            if (array == IntPtr.Zero)
                throw new ArgumentNullException("array");
        }

        static IntPtr Made()
        {
            IntPtr array;
            PlotNative.Check(PlotNative.nbrPlotConfigInfoArrayNew(out array));
            return array;
        }

        protected override void DeleteUnmanagedObject() { PlotNative.nbrPlotConfigInfoArrayDelete(UnmanagedObject); }

        // Programs cannot change the length; the array is filled once, before
        // any element is handed out.
        int IElementOwner.Generation { get { return 0; } }

        public int Count { get { return PlotNative.nbrPlotConfigInfoArrayLength(PlotNative.Live(this)); } }

        // A wrapper over the element: the collection stays its owner, and the
        // wrapper refuses once the collection is disposed.
        public PlotConfigInfo this[int index]
        {
            get {
                if (index < 0 || index >= Count)
                    throw new ArgumentOutOfRangeException("index");
                return new PlotConfigInfo(PlotNative.nbrPlotConfigInfoArrayAt(PlotNative.Live(this), index), this);
            }
        }

        public void CopyTo(PlotConfigInfo[] array, int index) { CopyTo((Array)array, index); }

        void ICollection.CopyTo(Array array, int index) { CopyTo(array, index); }

        void CopyTo(Array array, int index) { IndexedEnumerator<PlotConfigInfo>.CopyItems(Count, i => this[i], array, index); }

        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        public IEnumerator GetEnumerator() { return new PlotConfigInfoCollectionEnumerator(this); }
    }

    internal class PlotConfigInfoCollectionEnumerator : IndexedEnumerator<PlotConfigInfo>
    {
        readonly PlotConfigInfoCollection m_collection;

        internal PlotConfigInfoCollectionEnumerator(PlotConfigInfoCollection collection)
        {
            if (collection == null)
                throw new ArgumentNullException("collection");
            m_collection = collection;
        }

        protected override int Count { get { return m_collection.Count; } }
        protected override PlotConfigInfo At(int index) { return m_collection[index]; }
    }

    public sealed class PlotConfigManager
    {
        PlotConfigManager() {}

        public static PlotConfigInfoCollection Devices
        {
            get {
                PlotConfigInfoCollection devices = new PlotConfigInfoCollection();
                try {
                    PlotNative.CheckManager(PlotNative.nbrPlotConfigManagerDevices(devices.UnmanagedObject));
                } catch {
                    devices.Dispose();
                    throw;
                }
                return devices;
            }
        }

        static StringCollection Styles(int mask)
        {
            IntPtr names;
            PlotNative.CheckManager(PlotNative.nbrPlotConfigManagerStyles(mask, out names));
            StringCollection styles = new StringCollection();
            foreach (string name in PlotNative.TakeList(names))
                styles.Add(name);
            return styles;
        }

        public static StringCollection NamedPlotStyles { get { return Styles(7); } }
        public static StringCollection ColorDependentPlotStyles { get { return Styles(4); } }

        public static string StdConfigNames(StdConfiguration config)
        {
            IntPtr name;
            PlotNative.CheckManager(PlotNative.nbrPlotConfigManagerStdName((int)config, out name));
            return PlotNative.Take(name) ?? "";
        }

        static PlotConfig Config(string deviceName)
        {
            IntPtr config;
            PlotNative.CheckManager(PlotNative.nbrPlotConfigManagerConfig(deviceName, out config));
            return config == IntPtr.Zero ? null : new PlotConfig(config, true);
        }

        public static PlotConfig CurrentConfig { get { return Config(null); } }
        public static PlotConfig SetCurrentConfig(string deviceName) { return Config(deviceName ?? ""); }

        public static void RefreshList(RefreshCode refreshCode)
        {
            PlotNative.CheckManager(PlotNative.nbrPlotConfigManagerRefresh((int)refreshCode));
        }
    }
}
