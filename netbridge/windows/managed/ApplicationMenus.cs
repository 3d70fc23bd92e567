// The application's registration of context menu extensions with the host.
using NrxCAD.Runtime;
using NrxCAD.Windows;

namespace NrxCAD.ApplicationServices
{
    public sealed partial class Application
    {
        public static void AddDefaultContextMenuExtension(ContextMenuExtension extension)
        {
            if (extension != null) extension.Register();
        }

        public static void RemoveDefaultContextMenuExtension(ContextMenuExtension extension)
        {
            if (extension != null) extension.Unregister();
        }

        public static void AddObjectContextMenuExtension(RXClass runtimeClass, ContextMenuExtension extension)
        {
            if (extension != null && runtimeClass != null) extension.Register(runtimeClass);
        }

        public static void RemoveObjectContextMenuExtension(RXClass runtimeClass, ContextMenuExtension extension)
        {
            if (extension != null) extension.Unregister(runtimeClass);
        }
    }
}
