// The entries of netbridge's native module for windows and palette sets.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace NrxCAD.Windows
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void PaletteSetNotice(IntPtr cookie, int kind, int a, int b, IntPtr item);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void StateAttribute(IntPtr name, IntPtr value);

    internal static class WindowsNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbwPaletteSetCreate(IntPtr cookie, PaletteSetNotice notice, string name);
        [DllImport(Lib)] internal static extern void nbwPaletteSetDelete(IntPtr set);
        [DllImport(Lib)] internal static extern IntPtr nbwPaletteSetWindow(IntPtr set);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbwPaletteSetAdd(IntPtr set, string name, IntPtr control);
        [DllImport(Lib)] internal static extern int nbwPaletteSetRemove(IntPtr set, int index);
        [DllImport(Lib)] internal static extern int nbwPaletteSetCount(IntPtr set);
        [DllImport(Lib)] internal static extern IntPtr nbwPaletteSetItem(IntPtr set, int index);
        [DllImport(Lib)] internal static extern IntPtr nbwPaletteSetActive(IntPtr set);
        [DllImport(Lib)] internal static extern int nbwPaletteSetActivate(IntPtr set, int index);
        [DllImport(Lib)] internal static extern IntPtr nbwPaletteWindow(IntPtr palette);
        [DllImport(Lib)] internal static extern int nbwPaletteSetGet(IntPtr set, int which);
        [DllImport(Lib)] internal static extern int nbwPaletteSetPut(IntPtr set, int which, int value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwPaletteSetName(IntPtr set, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbwPaletteSetSetName(IntPtr set, string name);
        [DllImport(Lib)] internal static extern void nbwPaletteSetDock(IntPtr set, int sides);
        [DllImport(Lib)] internal static extern int nbwPaletteSetEnabledSides(IntPtr set);
        [DllImport(Lib)] internal static extern int nbwPaletteSetAlignment(IntPtr set);
        [DllImport(Lib)] internal static extern void nbwPaletteSetShow(IntPtr set, int show);
        [DllImport(Lib)] internal static extern void nbwPaletteSetDockDefault(IntPtr set);
        [DllImport(Lib)] internal static extern int nbwPaletteSetRect(IntPtr set, int which, [Out] int[] rect);
        [DllImport(Lib)] internal static extern int nbwPaletteSetPlaceFloatingFrame(IntPtr set, int size, int a, int b);
        [DllImport(Lib)] internal static extern void nbwPaletteSetInitialFloating(IntPtr set, int left, int top, int right, int bottom);
        [DllImport(Lib)] internal static extern void nbwPaletteSetRecalcLayout(IntPtr set);
        [DllImport(Lib)] internal static extern void nbwMainFrameRecalcLayout();
        [DllImport(Lib)] internal static extern void nbwPaletteSetMinSize(IntPtr set, int put, [In, Out] int[] size);
        [DllImport(Lib)] internal static extern int nbwPaletteSetTransparency(int enabled);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwPaletteSetLoadState(IntPtr set, int count, string[] texts);
        [DllImport(Lib)] internal static extern int nbwPaletteSetSaveState(IntPtr set, StateAttribute attribute);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwAppDataFolder(StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern int nbwWindowRect(IntPtr window, [Out] int[] rect);
        [DllImport(Lib)] internal static extern int nbwWindowIs(IntPtr window, int which);
        [DllImport(Lib)] internal static extern int nbwWindowShow(IntPtr window, int command);
        [DllImport(Lib)] internal static extern int nbwWindowSetPos(IntPtr window, int x, int y, int cx, int cy, int flags);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwWindowText(IntPtr window, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwWindowSetText(IntPtr window, string text);
        [DllImport(Lib)] internal static extern int nbwWindowDestroy(IntPtr window);
        [DllImport(Lib)] internal static extern int nbwWindowFocus(IntPtr window);
        [DllImport(Lib)] internal static extern int nbwWindowDpi(IntPtr window, [Out] int[] dpi);
        [DllImport(Lib)] internal static extern IntPtr nbwMainFrameWindow();
        [DllImport(Lib)] internal static extern IntPtr nbwWindowIcon(IntPtr window);
        [DllImport(Lib)] internal static extern void nbwWindowSetIcon(IntPtr window, IntPtr icon);

        internal static string WindowText(IntPtr window)
        {
            return NrxCAD.Internal.NativeMethods.ReadText((text, size) => nbwWindowText(window, text, size));
        }
    }
}
