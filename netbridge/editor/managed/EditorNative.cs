// The host's editor calls of the managed editor: entries of netbridge's
// native module, texts in UTF-16.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace NrxCAD.Internal
{
    internal static class EditorNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrEdInitGet(int flags, string keywords);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrEdGetInput(StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetPoint(double[] basePoint, string prompt, [In, Out] double[] point);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetCorner(double[] basePoint, string prompt, [In, Out] double[] point);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetMeasure(int which, double[] basePoint, string prompt, ref double value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrEdGetReal(string prompt, ref double value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrEdGetInt(string prompt, ref int value);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetIntInRange(string prompt, int low, int high, ref int value);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetString(int cronly, string prompt, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdGetKword(string prompt, StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern void nbrEdDocumentSwitching(int allow);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrUnitToText(int which, double value, int units, int precision, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrUnitFromText(int which, string text, int units, out double value);
    }
}
