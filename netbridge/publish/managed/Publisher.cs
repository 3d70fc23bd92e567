// Publishing for programs: the publisher hands a job and a configuration to
// printcore, and raises the sheet and entity events a DWF metadata source
// reports through its native reactor, which lives while any of the four
// events has a handler.
using System;
using System.Collections;
using System.Collections.Specialized;
using System.Runtime.InteropServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Internal;
using NrxCAD.PlottingServices;
using NrxCAD.Runtime;

namespace NrxCAD.Publishing
{
    public delegate void AboutToBeginBackgroundPublishingEventHandler(object sender, AboutToBeginBackgroundPublishingEventArgs e);
    public delegate void AboutToBeginPublishingEventHandler(object sender, AboutToBeginPublishingEventArgs e);
    public delegate void BeginPublishingSheetEventHandler(object sender, BeginPublishingSheetEventArgs e);
    public delegate void BeginAggregationEventHandler(object sender, BeginAggregationEventArgs e);
    public delegate void AboutToEndPublishingEventHandler(object sender, PublishEventArgs e);
    public delegate void AboutToMoveFileEventHandler(object sender, PublishEventArgs e);
    public delegate void EndPublishEventHandler(object sender, PublishEventArgs e);
    public delegate void CancelledOrFailedPublishingEventHandler(object sender, PublishEventArgs e);
    public delegate void InitPublishOptionsDialogEventHandler(object sender, PublishUIEventArgs e);
    public delegate void BeginSheetEventHandler(object sender, PublishSheetEventArgs e);
    public delegate void BeginEntityEventHandler(object sender, PublishEntityEventArgs e);
    public delegate void EndEntityEventHandler(object sender, PublishEntityEventArgs e);
    public delegate void EndSheetEventHandler(object sender, PublishSheetEventArgs e);

    public struct OptionsDialogResult
    {
        System.Windows.Forms.DialogResult m_status;
        DsdData m_dsdData;
        PlotConfig m_plotConfig;

        public System.Windows.Forms.DialogResult Status { get { return m_status; } set { m_status = value; } }
        public DsdData DsdData { get { return m_dsdData; } set { m_dsdData = value; } }
        public PlotConfig PlotConfig { get { return m_plotConfig; } set { m_plotConfig = value; } }
    }

    public struct PublishUIEventArgs {}

    public sealed class Publisher : MarshalByRefObject
    {
        const uint BeginEntityBit = 2, EndEntityBit = 4, BeginSheetBit = 8, EndSheetBit = 16;

        IntPtr m_reactor;
        GCHandle m_handle;
        AboutToBeginBackgroundPublishingEventHandler m_aboutToBeginBackgroundPublishing;
        AboutToBeginPublishingEventHandler m_aboutToBeginPublishing;
        BeginPublishingSheetEventHandler m_beginPublishingSheet;
        BeginAggregationEventHandler m_beginAggregation;
        AboutToEndPublishingEventHandler m_aboutToEndPublishing;
        AboutToMoveFileEventHandler m_aboutToMoveFile;
        EndPublishEventHandler m_endPublish;
        CancelledOrFailedPublishingEventHandler m_cancelledOrFailedPublishing;
        InitPublishOptionsDialogEventHandler m_initPublishOptionsDialog;
        BeginSheetEventHandler m_beginSheet;
        BeginEntityEventHandler m_beginEntity;
        EndEntityEventHandler m_endEntity;
        EndSheetEventHandler m_endSheet;

        static PublishSheetNotice s_sheetNotice;
        static PublishEntityNotice s_entityNotice;

        internal Publisher() {}

        // Publishes a copy of the job on the configuration. A job the
        // configuration does not fit, or one without sheets, publishes
        // nothing and throws; the sheets' own failures are printed.
        public void PublishExecute(DsdData dsdData, PlotConfig plotConfig)
        {
            if (dsdData == null)
                throw new ArgumentNullException("dsdData");
            if (plotConfig == null)
                throw new ArgumentNullException("plotConfig");
            PlotNative.Check(PublishNative.nbrPublishExecute(dsdData.Native, PlotNative.Live(plotConfig)));
        }

        public void ShowPublishDialog(DsdData dsdData, PlotConfig plotConfig, StringCollection namePageSetups,
                                      StringCollection namePageSetupPaths, string optionsDialogTitle, string optionsButtonText)
        {
            throw new NotImplementedException();
        }
        public void PublishSelectedLayouts(bool bOverride) { throw new NotImplementedException(); }
        public OptionsDialogResult ShowDwfOptionsDialog(DsdData dsdData, PlotConfig plotConfig, string optionsDialogTitle)
        {
            throw new NotImplementedException();
        }
        public string CurrentPublishedSheetSetPath { get { throw new NotImplementedException(); } }
        internal static void loadPublish(out IntPtr module) { throw new NotImplementedException(); }

        // The reactor's bits: set with a first handler, cleared with the last.
        void Subscribe(uint bit)
        {
            if (m_reactor == IntPtr.Zero) {
                if (s_sheetNotice == null) {
                    s_sheetNotice = OnSheetNotice;
                    s_entityNotice = OnEntityNotice;
                    PublishNative.nbrPublishNotices(Marshal.GetFunctionPointerForDelegate(s_sheetNotice),
                                                    Marshal.GetFunctionPointerForDelegate(s_entityNotice));
                }
                m_reactor = PublishNative.nbrPublishReactorCreate();
            }
            if (PublishNative.nbrPublishReactorPublisher(m_reactor) == IntPtr.Zero) {
                if (!m_handle.IsAllocated)
                    m_handle = GCHandle.Alloc(this);
                PublishNative.nbrPublishReactorSetPublisher(m_reactor, GCHandle.ToIntPtr(m_handle));
            }
            PublishNative.nbrPublishReactorSetMask(m_reactor, PublishNative.nbrPublishReactorMask(m_reactor) | bit);
        }

        // The host's notice of a sheet or entity is asked for while the
        // event has a handler, and given up with the last one.
        void AddNoticeHandler<T>(ref T handlers, T value, uint bit) where T : class
        {
            if (value == null)
                return;
            if (handlers == null)
                Subscribe(bit);
            handlers = (T)(object)Delegate.Combine((Delegate)(object)handlers, (Delegate)(object)value);
        }

        void RemoveNoticeHandler<T>(ref T handlers, T value, uint bit) where T : class
        {
            T rest = (T)(object)Delegate.Remove((Delegate)(object)handlers, (Delegate)(object)value);
            if (ReferenceEquals(rest, handlers))
                return;
            handlers = rest;
            if (rest == null)
                Unsubscribe(bit);
        }

        void Unsubscribe(uint bit)
        {
            if (m_reactor == IntPtr.Zero)
                return;
            uint mask = PublishNative.nbrPublishReactorMask(m_reactor) & ~bit;
            PublishNative.nbrPublishReactorSetMask(m_reactor, mask);
            if (mask == 0)
                ReleaseReactor();
        }

        void ReleaseReactor()
        {
            if (m_reactor != IntPtr.Zero) {
                PublishNative.nbrPublishReactorSetMask(m_reactor, 0);
                PublishNative.nbrPublishReactorSetPublisher(m_reactor, IntPtr.Zero);
                PublishNative.nbrPublishReactorRelease(m_reactor);
                m_reactor = IntPtr.Zero;
            }
            if (m_handle.IsAllocated)
                m_handle.Free();
        }

        internal void cleanUp() { ReleaseReactor(); }

        public event AboutToBeginBackgroundPublishingEventHandler AboutToBeginBackgroundPublishing
        {
            add { m_aboutToBeginBackgroundPublishing += value; }
            remove { m_aboutToBeginBackgroundPublishing -= value; }
        }
        public event AboutToBeginPublishingEventHandler AboutToBeginPublishing
        {
            add { m_aboutToBeginPublishing += value; }
            remove { m_aboutToBeginPublishing -= value; }
        }
        public event BeginPublishingSheetEventHandler BeginPublishingSheet
        {
            add { m_beginPublishingSheet += value; }
            remove { m_beginPublishingSheet -= value; }
        }
        public event BeginAggregationEventHandler BeginAggregation
        {
            add { m_beginAggregation += value; }
            remove { m_beginAggregation -= value; }
        }
        public event AboutToEndPublishingEventHandler AboutToEndPublishing
        {
            add { m_aboutToEndPublishing += value; }
            remove { m_aboutToEndPublishing -= value; }
        }
        public event AboutToMoveFileEventHandler AboutToMoveFile
        {
            add { m_aboutToMoveFile += value; }
            remove { m_aboutToMoveFile -= value; }
        }
        public event EndPublishEventHandler EndPublish
        {
            add { m_endPublish += value; }
            remove { m_endPublish -= value; }
        }
        public event CancelledOrFailedPublishingEventHandler CancelledOrFailedPublishing
        {
            add { m_cancelledOrFailedPublishing += value; }
            remove { m_cancelledOrFailedPublishing -= value; }
        }
        public event InitPublishOptionsDialogEventHandler InitPublishOptionsDialog
        {
            add { m_initPublishOptionsDialog += value; }
            remove { m_initPublishOptionsDialog -= value; }
        }

        public event BeginSheetEventHandler BeginSheet
        {
            add { AddNoticeHandler(ref m_beginSheet, value, BeginSheetBit); }
            remove { RemoveNoticeHandler(ref m_beginSheet, value, BeginSheetBit); }
        }
        public event BeginEntityEventHandler BeginEntity
        {
            add { AddNoticeHandler(ref m_beginEntity, value, BeginEntityBit); }
            remove { RemoveNoticeHandler(ref m_beginEntity, value, BeginEntityBit); }
        }
        public event EndEntityEventHandler EndEntity
        {
            add { AddNoticeHandler(ref m_endEntity, value, EndEntityBit); }
            remove { RemoveNoticeHandler(ref m_endEntity, value, EndEntityBit); }
        }
        public event EndSheetEventHandler EndSheet
        {
            add { AddNoticeHandler(ref m_endSheet, value, EndSheetBit); }
            remove { RemoveNoticeHandler(ref m_endSheet, value, EndSheetBit); }
        }

        public void FireBeginSheet(PublishSheetEventArgs e) { if (m_beginSheet != null) m_beginSheet(this, e); }
        public void FireBeginEntity(PublishEntityEventArgs e) { if (m_beginEntity != null) m_beginEntity(this, e); }
        public void FireEndEntity(PublishEntityEventArgs e) { if (m_endEntity != null) m_endEntity(this, e); }
        public void FireEndSheet(PublishSheetEventArgs e) { if (m_endSheet != null) m_endSheet(this, e); }

        static Publisher Of(IntPtr handle)
        {
            return handle == IntPtr.Zero ? null : GCHandle.FromIntPtr(handle).Target as Publisher;
        }

        // A handler's exception must not unwind into the metadata source:
        // it is printed on the command line and publishing goes on.
        static void OnSheetNotice(int kind, IntPtr publisher, IntPtr info, int status, int rotation, int units, IntPtr logger,
                                  int plotArea, IntPtr database, IntPtr layoutId)
        {
            try {
                PlotNative.Check(status);
                Publisher sender = Of(publisher);
                if (sender == null)
                    return;
                PublishSheetEventArgs e = new PublishSheetEventArgs(info, (PlotRotation)rotation, (PlotPaperUnit)units,
                    logger == IntPtr.Zero ? null : new PlotLogger(logger, false), (NrxCAD.DatabaseServices.PlotType)plotArea,
                    database == IntPtr.Zero ? null : new Database(database, false), new ObjectId(layoutId));
                if (kind == 0)
                    sender.FireBeginSheet(e);
                else
                    sender.FireEndSheet(e);
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        static void OnEntityNotice(int kind, IntPtr publisher, IntPtr info, int status, IntPtr entity, IntPtr logger,
                                   IntPtr uniqueId, IntPtr blockLayerId, int cancelled)
        {
            try {
                PlotNative.Check(status);
                Publisher sender = Of(publisher);
                if (sender == null)
                    return;
                PublishEntityEventArgs e = new PublishEntityEventArgs(info,
                    entity == IntPtr.Zero ? null : (Entity)DisposableWrapper.Create(typeof(Entity), entity, false),
                    logger == IntPtr.Zero ? null : new PlotLogger(logger, false), cancelled != 0,
                    uniqueId == IntPtr.Zero ? null : Marshal.PtrToStringUni(uniqueId), new ObjectId(blockLayerId));
                if (kind == 0)
                    sender.FireBeginEntity(e);
                else
                    sender.FireEndEntity(e);
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }
    }
}
