// An extension application found by the scan (no attribute names it) that
// counts its starts and ends and fails to end; its LISP function takes the
// next code after the first program's.
using System;
using System.IO;
using NrxCAD.DatabaseServices;
using NrxCAD.Runtime;

namespace Counted
{
    public class CountedApplication : IExtensionApplication
    {
        public static int Starts;

        public void Initialize() { ++Starts; }

        public void Terminate()
        {
            File.AppendAllText("counted-ends.txt", "ended\n");
            throw new InvalidOperationException("ending fails");
        }
    }

    public class Commands
    {
        [LispFunction("counted-starts")]
        public static int StartCount(ResultBuffer args) { return CountedApplication.Starts; }

        [CommandMethod("COUNTEDCMD")]
        public static void Run() {}
    }
}
