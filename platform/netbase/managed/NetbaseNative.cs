// The native entries of netbase (libznetbase.so, mapped by the host's run time).
using System;
using System.Runtime.InteropServices;

namespace NrxCAD
{
    static class NetbaseNative
    {
        const string Lib = "znetbase";

        [DllImport(Lib)] internal static extern void nbsFreeText(IntPtr text);
        [DllImport(Lib)] internal static extern void nbsObjectRelease(IntPtr obj);
        [DllImport(Lib)] internal static extern int nbsObjectKind(IntPtr obj);
        [DllImport(Lib)] internal static extern IntPtr nbsObjectId(IntPtr obj);
        [DllImport(Lib)] internal static extern int nbsObjectIsErased(IntPtr stub);
        [DllImport(Lib)] internal static extern void nbsDatabaseWatch(IntPtr db);
        [DllImport(Lib)] internal static extern IntPtr nbsDatabaseTableId(IntPtr db, int which);
        [DllImport(Lib)] internal static extern IntPtr nbsDatabaseClayer(IntPtr db);
        [DllImport(Lib)] internal static extern int nbsDatabaseNumOpenObjects(IntPtr db);
        [DllImport(Lib)] internal static extern int nbsTransactionStart(IntPtr db);
        [DllImport(Lib)] internal static extern int nbsTransactionCount(IntPtr db);
        [DllImport(Lib)] internal static extern int nbsTransactionEnd(IntPtr db, int commit);
        [DllImport(Lib)] internal static extern int nbsTransactionGetObject(IntPtr db, IntPtr stub, int forWrite, out IntPtr obj);
        [DllImport(Lib)] internal static extern IntPtr nbsLineNew(double[] start, double[] end);
        [DllImport(Lib)] internal static extern IntPtr nbsCircleNew(double[] center, double[] normal, double radius);
        [DllImport(Lib)] internal static extern int nbsLinePoints(IntPtr line, [Out] double[] start, [Out] double[] end);
        [DllImport(Lib)] internal static extern int nbsCircleGet(IntPtr circle, [Out] double[] center, out double radius);
        [DllImport(Lib)] internal static extern int nbsCircleSet(IntPtr circle, double[] center, double radius);
        [DllImport(Lib)] internal static extern int nbsEntityLayer(IntPtr entity, out IntPtr name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbsEntitySetLayer(IntPtr entity, string name);
        [DllImport(Lib)] internal static extern int nbsEntityColorIndex(IntPtr entity, out int index);
        [DllImport(Lib)] internal static extern int nbsEntitySetColorIndex(IntPtr entity, int index);
        [DllImport(Lib)] internal static extern int nbsBlockAppend(IntPtr block, IntPtr entity, out IntPtr stub);
        [DllImport(Lib)] internal static extern int nbsBlockEntityIds(IntPtr block, [Out] IntPtr[] ids, int capacity);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbsTableGetAt(IntPtr table, string name);
        [DllImport(Lib)] internal static extern int nbsTableAdd(IntPtr table, IntPtr record, out IntPtr stub);
        [DllImport(Lib)] internal static extern IntPtr nbsLayerNew();
        [DllImport(Lib)] internal static extern int nbsRecordName(IntPtr record, out IntPtr name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbsRecordSetName(IntPtr record, string name);
        [DllImport(Lib)] internal static extern int nbsLayerGet(IntPtr layer, int which, out int value);
        [DllImport(Lib)] internal static extern int nbsLayerSet(IntPtr layer, int which, int value);
        [DllImport(Lib)] internal static extern int nbsNameOfId(IntPtr stub, [Out] IntPtr[] name);
        [DllImport(Lib)] internal static extern IntPtr nbsIdOfName(IntPtr[] name);
        [DllImport(Lib)] internal static extern IntPtr nbsClassOfKind(int kind);
        [DllImport(Lib)] internal static extern IntPtr nbsClassName(IntPtr rxClass, int dxf);
        [DllImport(Lib)] internal static extern int nbsClassIsDerivedFrom(IntPtr rxClass, IntPtr parent);
        [DllImport(Lib)] internal static extern IntPtr nbsRbNew(int type);
        [DllImport(Lib)] internal static extern void nbsRbFree(IntPtr list);
        [DllImport(Lib)] internal static extern IntPtr nbsRbNext(IntPtr value);
        [DllImport(Lib)] internal static extern void nbsRbLink(IntPtr value, IntPtr next);
        [DllImport(Lib)] internal static extern int nbsRbType(IntPtr value);
        [DllImport(Lib)] internal static extern int nbsRbClass(int type);
        [DllImport(Lib)] internal static extern void nbsRbGet(IntPtr value, [Out] double[] numbers, out long integer, out IntPtr text, [Out] IntPtr[] names);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbsRbMake(int type, double[] numbers, long integer, string text, IntPtr[] names);

        [DllImport(Lib)] internal static extern int nbsViewGet(IntPtr view, [Out] double[] values);
        [DllImport(Lib)] internal static extern int nbsViewSet(IntPtr view, int which, double value);
        [DllImport(Lib)] internal static extern int nbsGiPolyline(IntPtr context, int count, double[] points);
        [DllImport(Lib)] internal static extern int nbsGiCircle(IntPtr context, double[] center, double radius, double[] normal);
        [DllImport(Lib)] internal static extern int nbsGiIsDragging(IntPtr context);

        // A text the native side handed out, freed.
        internal static string TakeText(IntPtr text)
        {
            if (text == IntPtr.Zero)
                return null;
            string value = Marshal.PtrToStringUni(text);
            nbsFreeText(text);
            return value;
        }
    }
}
