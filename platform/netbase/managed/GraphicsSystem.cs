// NrxCAD.GraphicsSystem: the host's graphics-system manager as programs
// are handed it (never owned by the wrapper).
using System;
using NrxCAD.Runtime;

namespace NrxCAD.GraphicsSystem
{
    public class GraphicsManager : DisposableWrapper
    {
        internal GraphicsManager(IntPtr unmanagedObject) : base(unmanagedObject, false) {}

        protected override void DeleteUnmanagedObject() {}
    }
}
