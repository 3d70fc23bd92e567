// An extension application whose start throws: nothing of the program is registered.
using System;
using NrxCAD.DatabaseServices;
using NrxCAD.Runtime;

namespace StartFails
{
    public class FailingApplication : IExtensionApplication
    {
        public void Initialize() { throw new ApplicationException("refused to start at 100%"); }
        public void Terminate() {}
    }

    public class Commands
    {
        [CommandMethod("STARTFAILSCMD")]
        public static void Run() {}
    }
}
