// Plot events for programs: while any handler listens, one native reactor
// is registered with printcore's plot reactor manager; every engine step
// it hears is raised as the matching event, with a new manager as sender
// and wrappers over the engine's own objects.
using System;
using NrxCAD.Internal;

namespace NrxCAD.PlottingServices
{
    public enum PlotType { Plot = 0, Preview = 1, BackgroundPackaging = 2, BackgroundPlot = 3 }

    public delegate void BeginPlotEventHandler(object sender, BeginPlotEventArgs e);
    public delegate void BeginDocumentEventHandler(object sender, BeginDocumentEventArgs e);
    public delegate void BeginPageEventHandler(object sender, BeginPageEventArgs e);
    public delegate void EndPageEventHandler(object sender, EndPageEventArgs e);
    public delegate void EndDocumentEventHandler(object sender, EndDocumentEventArgs e);
    public delegate void EndPlotEventHandler(object sender, EndPlotEventArgs e);
    public delegate void PlotCancelledEventHandler(object sender, EventArgs e);
    public delegate void PageCancelledEventHandler(object sender, EventArgs e);

    public class BeginPlotEventArgs : EventArgs
    {
        readonly PlotProgress m_progress;
        readonly PlotType m_type;
        BeginPlotEventArgs() {}
        public BeginPlotEventArgs(PlotProgress plotProgress, PlotType plotType) { m_progress = plotProgress; m_type = plotType; }
        public PlotProgress PlotProgress { get { return m_progress; } }
        public PlotType PlotType { get { return m_type; } }
    }

    public class BeginDocumentEventArgs : EventArgs
    {
        readonly PlotInfo m_info;
        readonly string m_documentName, m_fileName;
        readonly int m_copies;
        readonly bool m_plotToFile;
        BeginDocumentEventArgs() {}
        public BeginDocumentEventArgs(PlotInfo plotInfo, string documentName, int copies, bool plotToFile, string fileName)
        {
            m_info = plotInfo;
            m_documentName = documentName;
            m_copies = copies;
            m_plotToFile = plotToFile;
            m_fileName = fileName;
        }
        public PlotInfo PlotInfo { get { return m_info; } }
        public string DocumentName { get { return m_documentName; } }
        public int Copies { get { return m_copies; } }
        public bool PlotToFile { get { return m_plotToFile; } }
        public string FileName { get { return m_fileName; } }
    }

    public class BeginPageEventArgs : EventArgs
    {
        readonly PlotPageInfo m_page;
        readonly PlotInfo m_info;
        readonly bool m_lastPage;
        BeginPageEventArgs() {}
        public BeginPageEventArgs(PlotPageInfo plotPageInfo, PlotInfo plotInfo, bool lastPage)
        {
            m_page = plotPageInfo;
            m_info = plotInfo;
            m_lastPage = lastPage;
        }
        public PlotPageInfo PlotPageInfo { get { return m_page; } }
        public PlotInfo PlotInfo { get { return m_info; } }
        public bool LastPage { get { return m_lastPage; } }
    }

    public class EndPageEventArgs : EventArgs
    {
        readonly SheetCancelStatus m_status;
        EndPageEventArgs() {}
        public EndPageEventArgs(SheetCancelStatus status) { m_status = status; }
        public SheetCancelStatus Status { get { return m_status; } }
    }

    public class EndDocumentEventArgs : EventArgs
    {
        readonly PlotCancelStatus m_status;
        EndDocumentEventArgs() {}
        public EndDocumentEventArgs(PlotCancelStatus status) { m_status = status; }
        public PlotCancelStatus Status { get { return m_status; } }
    }

    public class EndPlotEventArgs : EventArgs
    {
        readonly PlotCancelStatus m_status;
        EndPlotEventArgs() {}
        public EndPlotEventArgs(PlotCancelStatus status) { m_status = status; }
        public PlotCancelStatus Status { get { return m_status; } }
    }

    // The handler lists and the native reactor are shared by every manager:
    // a reactor per manager would repeat each event once per manager that
    // ever counted a first handler in.
    public sealed class PlotReactorManager
    {
        static BeginPlotEventHandler s_beginPlot;
        static BeginDocumentEventHandler s_beginDocument;
        static BeginPageEventHandler s_beginPage;
        static EndPageEventHandler s_endPage;
        static EndDocumentEventHandler s_endDocument;
        static EndPlotEventHandler s_endPlot;
        static PlotCancelledEventHandler s_plotCancelled;
        static PageCancelledEventHandler s_pageCancelled;
        static int s_handlers;
        static IntPtr s_reactor;
        static PlotEventNotice s_notice;

        // The handler count stays: a manager made as the sender of an event
        // must not forget the handlers that listen.
        public PlotReactorManager() {}

        static void CountIn()
        {
            if (s_handlers++ != 0 || s_reactor != IntPtr.Zero)
                return;
            if (s_notice == null) {
                s_notice = OnNotice;
                PlotNative.nbrPlotEventsNotice(System.Runtime.InteropServices.Marshal.GetFunctionPointerForDelegate(s_notice));
            }
            s_reactor = PlotNative.nbrPlotReactorCreate();
        }

        static void CountOut()
        {
            if (--s_handlers != 0 || s_reactor == IntPtr.Zero)
                return;
            PlotNative.nbrPlotReactorDestroy(s_reactor);
            s_reactor = IntPtr.Zero;
        }

        // Combines or removes the handler; counts only what changed the list.
        static T Added<T>(T list, T handler) where T : class
        {
            if (handler == null)
                return list;
            T combined = (T)(object)Delegate.Combine((Delegate)(object)list, (Delegate)(object)handler);
            CountIn();
            return combined;
        }

        static T Removed<T>(T list, T handler) where T : class
        {
            T rest = (T)(object)Delegate.Remove((Delegate)(object)list, (Delegate)(object)handler);
            if (!ReferenceEquals(rest, list))
                CountOut();
            return rest;
        }

        public event BeginPlotEventHandler BeginPlot
        {
            add { s_beginPlot = Added(s_beginPlot, value); }
            remove { s_beginPlot = Removed(s_beginPlot, value); }
        }
        public event BeginDocumentEventHandler BeginDocument
        {
            add { s_beginDocument = Added(s_beginDocument, value); }
            remove { s_beginDocument = Removed(s_beginDocument, value); }
        }
        public event BeginPageEventHandler BeginPage
        {
            add { s_beginPage = Added(s_beginPage, value); }
            remove { s_beginPage = Removed(s_beginPage, value); }
        }
        public event EndPageEventHandler EndPage
        {
            add { s_endPage = Added(s_endPage, value); }
            remove { s_endPage = Removed(s_endPage, value); }
        }
        public event EndDocumentEventHandler EndDocument
        {
            add { s_endDocument = Added(s_endDocument, value); }
            remove { s_endDocument = Removed(s_endDocument, value); }
        }
        public event EndPlotEventHandler EndPlot
        {
            add { s_endPlot = Added(s_endPlot, value); }
            remove { s_endPlot = Removed(s_endPlot, value); }
        }
        public event PlotCancelledEventHandler PlotCancelled
        {
            add { s_plotCancelled = Added(s_plotCancelled, value); }
            remove { s_plotCancelled = Removed(s_plotCancelled, value); }
        }
        public event PageCancelledEventHandler PageCancelled
        {
            add { s_pageCancelled = Added(s_pageCancelled, value); }
            remove { s_pageCancelled = Removed(s_pageCancelled, value); }
        }

        public void raise_BeginPlot(object sender, BeginPlotEventArgs e) { if (s_beginPlot != null) s_beginPlot(sender, e); }
        public void raise_BeginDocument(object sender, BeginDocumentEventArgs e) { if (s_beginDocument != null) s_beginDocument(sender, e); }
        public void raise_BeginPage(object sender, BeginPageEventArgs e) { if (s_beginPage != null) s_beginPage(sender, e); }
        public void raise_EndPage(object sender, EndPageEventArgs e) { if (s_endPage != null) s_endPage(sender, e); }
        public void raise_EndDocument(object sender, EndDocumentEventArgs e) { if (s_endDocument != null) s_endDocument(sender, e); }
        public void raise_EndPlot(object sender, EndPlotEventArgs e) { if (s_endPlot != null) s_endPlot(sender, e); }
        public void raise_PlotCancelled(object sender, EventArgs e) { if (s_plotCancelled != null) s_plotCancelled(sender, e); }
        public void raise_PageCancelled(object sender, EventArgs e) { if (s_pageCancelled != null) s_pageCancelled(sender, e); }

        static string Text(IntPtr text)
        {
            return text == IntPtr.Zero ? "" : System.Runtime.InteropServices.Marshal.PtrToStringUni(text);
        }

        // An exception of a handler must not unwind through printcore's
        // engine: it is printed on the command line and the plot goes on.
        static void OnNotice(int kind, IntPtr first, IntPtr second, IntPtr documentName, IntPtr fileName, int value, int flag)
        {
            try {
                PlotReactorManager sender = new PlotReactorManager();
                switch (kind) {
                case 0:
                    sender.raise_BeginPlot(sender, new BeginPlotEventArgs(
                        first == IntPtr.Zero ? null : new PlotProgress(first, false), (PlotType)value));
                    break;
                case 1:
                    sender.raise_BeginDocument(sender, new BeginDocumentEventArgs(
                        new PlotInfo(first, false), Text(documentName), value, flag != 0, Text(fileName)));
                    break;
                case 2:
                    sender.raise_BeginPage(sender, new BeginPageEventArgs(
                        new PlotPageInfo(first, false), new PlotInfo(second, false), flag != 0));
                    break;
                case 3: sender.raise_EndPage(sender, new EndPageEventArgs((SheetCancelStatus)value)); break;
                case 4: sender.raise_EndDocument(sender, new EndDocumentEventArgs((PlotCancelStatus)value)); break;
                case 5: sender.raise_EndPlot(sender, new EndPlotEventArgs((PlotCancelStatus)value)); break;
                case 6: sender.raise_PlotCancelled(sender, new EventArgs()); break;
                case 7: sender.raise_PageCancelled(sender, new EventArgs()); break;
                }
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }
    }
}
