// The application's one publisher.
using NrxCAD.Publishing;

namespace NrxCAD.ApplicationServices
{
    public sealed partial class Application
    {
        static readonly Publisher m_publisher = new Publisher();

        public static Publisher Publisher { get { return m_publisher; } }
    }
}
