// Small services programs call directly: distances and angles as text and
// back in the drawing's units, whether the host finds a file, host
// selection-set names of managed sets, and editor services.
using System;
using System.Collections.Generic;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.Runtime
{
    public enum DistanceUnitFormat { Current = -1, Scientific = 1, Decimal = 2, Engineering = 3, Architectural = 4, Fractional = 5 }

    public enum AngularUnitFormat { Current = -1, Degrees = 0, DegreesMinutesSeconds = 1, Grads = 2, Radians = 3, Surveyor = 4 }

    public sealed class Converter
    {
        Converter() {}

        const int Distance = 0, Angle = 1, RawAngle = 2;

        static string ToText(int which, double value, int units, int precision)
        {
            StringBuilder text = new StringBuilder(1024);
            Interop.CheckAds(EditorNative.nbrUnitToText(which, value, units, precision, text, 1024));
            return text.ToString();
        }

        static double FromText(int which, string text, int units)
        {
            double value;
            Interop.CheckAds(EditorNative.nbrUnitFromText(which, text, units, out value));
            return value;
        }

        public static string DistanceToString(double value, DistanceUnitFormat units, int precision)
        {
            return ToText(Distance, value, (int)units, precision);
        }
        public static string DistanceToString(double value) { return DistanceToString(value, DistanceUnitFormat.Current, -1); }
        public static double StringToDistance(string value, DistanceUnitFormat units) { return FromText(Distance, value, (int)units); }
        public static double StringToDistance(string value) { return StringToDistance(value, DistanceUnitFormat.Current); }

        public static string AngleToString(double value, AngularUnitFormat units, int precision)
        {
            return ToText(Angle, value, (int)units, precision);
        }
        public static string AngleToString(double value) { return AngleToString(value, AngularUnitFormat.Current, -1); }
        public static double StringToAngle(string value, AngularUnitFormat units) { return FromText(Angle, value, (int)units); }
        public static double StringToAngle(string value) { return StringToAngle(value, AngularUnitFormat.Current); }

        public static string RawAngleToString(double value, AngularUnitFormat units, int precision)
        {
            return ToText(RawAngle, value, (int)units, precision);
        }
        public static string RawAngleToString(double value) { return RawAngleToString(value, AngularUnitFormat.Current, -1); }
        public static double StringToRawAngle(string value, AngularUnitFormat units) { return FromText(RawAngle, value, (int)units); }
        public static double StringToRawAngle(string value) { return StringToRawAngle(value, AngularUnitFormat.Current); }
    }

    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true, Inherited = false)]
    public sealed class FileExistsConditionAttribute : Attribute
    {
        readonly string m_fileName;

        public FileExistsConditionAttribute(string fileName) { m_fileName = fileName; }

        public string FileName { get { return m_fileName; } }

        public bool Evaluate()
        {
            StringBuilder found = new StringBuilder(1024);
            return UtilityNative.nbrFindFile(m_fileName, found, 1024) == 5100;
        }
    }
}

namespace NrxCAD.ApplicationServices
{
    public abstract class Marshaler
    {
        internal Marshaler() {}

        // The set's host name written where the pointer points (two longs).
        public static void SelectionSetToAdsName(SelectionSet selectionSet, IntPtr pointerToAdsName)
        {
            if (pointerToAdsName == IntPtr.Zero)
                return;
            long[] name = new long[2];
            System.Runtime.InteropServices.Marshal.Copy(pointerToAdsName, name, 0, 2);
            selectionSet.GetAdsName(name);
            System.Runtime.InteropServices.Marshal.Copy(name, 0, pointerToAdsName, 2);
        }

        public static SelectionSet AdsNameToSelectionSet(IntPtr pointerToAdsName)
        {
            if (pointerToAdsName == IntPtr.Zero)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
            long[] name = new long[2];
            System.Runtime.InteropServices.Marshal.Copy(pointerToAdsName, name, 0, 2);
            long length;
            if (SelectionNative.nbrSSLength(name, out length) != 5100 || length == 0)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
            List<ObjectId> ids = new List<ObjectId>();
            for (long i = 0; i < length; ++i) {
                long[] entity = new long[2];
                if (SelectionNative.nbrSSName(name, i, entity) != 5100)
                    continue;
                ObjectId id = SelectionNative.IdOf(entity);
                if (!id.IsNull)
                    ids.Add(id);
            }
            return SelectionSet.FromObjectIds(ids.ToArray());
        }
    }
}

namespace NrxCAD.Internal
{
    internal static class UtilityNative
    {
        [System.Runtime.InteropServices.DllImport("netbridge-native", CharSet = System.Runtime.InteropServices.CharSet.Unicode)]
        internal static extern int nbrFindFile(string name, StringBuilder found, int size);
        [System.Runtime.InteropServices.DllImport("netbridge-native")] internal static extern void nbrZoomRealtime();
        [System.Runtime.InteropServices.DllImport("netbridge-native", CharSet = System.Runtime.InteropServices.CharSet.Unicode)]
        internal static extern int nbrPathIsSame(string first, string second);
        [System.Runtime.InteropServices.DllImport("netbridge-native")] internal static extern int nbrZoomObjects();
        [System.Runtime.InteropServices.DllImport("netbridge-native")] internal static extern void nbrSetFocusToDwgView();
    }

    public sealed class Utils
    {
        Utils() {}

        // The ids that convert become the pick-first set.
        public static bool SelectObjects(ObjectId[] ids)
        {
            long[] ss = new long[2];
            Interop.CheckAds(SelectionNative.nbrSSAdd(null, null, ss));
            try {
                foreach (ObjectId id in ids) {
                    long[] entity = new long[2];
                    if (SelectionNative.nbrAdsNameOf(id.OldIdPtr, entity) == 5100)
                        SelectionNative.nbrSSAdd(entity, ss, ss);
                }
                return SelectionNative.nbrSSSetFirst(ss, null) == 5100;
            } finally {
                SelectionNative.nbrSSFree(ss);
            }
        }

        // False while no command runs; else whether the name is the global
        // or local name of the command running (case-insensitive).
        public static bool IsCommandActive(string name)
        {
            object active;
            try {
                active = NrxCAD.ApplicationServices.Application.GetSystemVariable("CMDACTIVE");
            } catch (System.Exception) {
                return false;
            }
            if (active == null || Convert.ToInt32(active) == 0)
                return false;
            // CMDNAMES names the commands running, the innermost last.
            string running = NrxCAD.ApplicationServices.Application.GetSystemVariable("CMDNAMES") as string ?? "";
            string[] names = running.Split('\'');
            return string.Equals(name, names[names.Length - 1], StringComparison.OrdinalIgnoreCase);
        }

        // The prompt the command line shows.
        public static string GetCommandPromptString()
        {
            return NativeMethods.ReadText((text, size) => NativeMethods.nbrCommandPrompt(text, size)) ?? "";
        }

        // Real-time zoom, when the module that offers it is loaded.
        public static void Zoom() { UtilityNative.nbrZoomRealtime(); }

        // Whether the two paths name the same file.
        public static bool AreFilesSame(string file1, string file2) { return UtilityNative.nbrPathIsSame(file1, file2) != 0; }

        // The current view shows the pick-first objects, or the drawing's
        // extents when none are picked.
        public static void ZoomObjects(bool use3d)
        {
            if (use3d)
                UtilityNative.nbrZoomObjects();
        }

        public static void SetFocusToDwgView() { UtilityNative.nbrSetFocusToDwgView(); }
    }

    public sealed class XrefFileLock : DisposableWrapper
    {
        public XrefFileLock() {}

        static NrxCAD.Runtime.Exception Refused() { return new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public void LockFile(ObjectId xrefBlockId) { throw Refused(); }
        public void ReleaseFile() { throw Refused(); }
        public void ReleaseFile(bool forceRelease, bool keepLock) { throw Refused(); }
        public void ConsistencyCheck(ObjectId xrefBlockId) { throw Refused(); }
        public void ConsistencyCheck(ObjectIdCollection ids) { throw Refused(); }
        public void ConsistencyCheckLocal() { throw Refused(); }
        public void ReloadFile() { throw Refused(); }
        public void ReloadFile(bool forceReload) { throw Refused(); }
        public void ReloadFile(ObjectIdCollection ids) { throw Refused(); }
        public void ReloadFile(ObjectIdCollection ids, bool forceReload) { throw Refused(); }
        public int GetXloadCtlType() { throw Refused(); }
        public ObjectIdCollection OutOfSyncBlockIds { get { throw Refused(); } }
        public int XloadCtlType { get { throw Refused(); } }
        protected override void DeleteUnmanagedObject() { throw Refused(); }
    }

    public sealed class RecentDocument : DisposableWrapper
    {
        string m_path = null, m_version = null, m_lastSavedBy = null, m_openBy = null;
        object m_preview = null;

        public RecentDocument() {}

        public string Path { get { return m_path; } }
        public string Version { get { return m_version; } }
        public string LastSavedBy { get { return m_lastSavedBy; } }
        public string CurrentlyOpenBy { get { return m_openBy; } }
        public object Preview { get { return m_preview; } }
        public bool IsPinned
        {
            get { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
            set { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        }
        protected override void DeleteUnmanagedObject() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
    }
}
