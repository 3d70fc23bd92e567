// The publishing events' arguments. The sheet and entity arguments keep the
// metadata source's information, which this interface does not reach: the
// members that would ask it throw NotImplementedException.
using System;
using System.Collections;
using NrxCAD.DatabaseServices;
using NrxCAD.PlottingServices;

namespace NrxCAD.Publishing
{
    public class PublishEventArgs : EventArgs
    {
        readonly string m_dwfPassword, m_dwfFileName, m_temporaryDwfFileName;
        readonly bool m_isMultiSheetDwf;

        internal PublishEventArgs() {}
        internal PublishEventArgs(string dwfPassword, string dwfFileName, bool isMultiSheetDwf, string temporaryDwfFileName)
        {
            m_dwfPassword = dwfPassword;
            m_dwfFileName = dwfFileName;
            m_isMultiSheetDwf = isMultiSheetDwf;
            m_temporaryDwfFileName = temporaryDwfFileName;
        }

        public string DwfPassword { get { return m_dwfPassword; } }
        public string DwfFileName { get { return m_dwfFileName; } }
        public bool IsMultiSheetDwf { get { return m_isMultiSheetDwf; } }
        public string TemporaryDwfFileName { get { return m_temporaryDwfFileName; } }
    }

    public class AboutToBeginPublishingEventArgs : EventArgs
    {
        readonly DsdData m_dsdData;
        readonly IntPtr m_jobInfo;
        readonly PlotLogger m_plotLogger;
        readonly bool m_background;

        internal AboutToBeginPublishingEventArgs() {}
        internal AboutToBeginPublishingEventArgs(DsdData dsdData, IntPtr jobInfo, PlotLogger plotLogger,
                                                 bool jobWillPublishInBackground)
        {
            m_dsdData = dsdData;
            m_jobInfo = jobInfo;
            m_plotLogger = plotLogger;
            m_background = jobWillPublishInBackground;
        }

        // The source's job information, kept for it.
        internal IntPtr JobInformation { get { return m_jobInfo; } }
        public DsdData DsdData { get { return m_dsdData; } }
        public PlotLogger PlotLogger { get { return m_plotLogger; } }
        public bool JobWillPublishInBackground { get { return m_background; } }
        public string ReadPrivateSection(string sectionName) { return null; }
        public void WritePrivateSection(string sectionName, IDictionaryEnumerator data) {}
    }

    public class AboutToBeginBackgroundPublishingEventArgs : EventArgs
    {
        readonly DsdData m_dsdData;
        readonly IntPtr m_jobInfo;
        readonly bool m_background;

        internal AboutToBeginBackgroundPublishingEventArgs() {}
        internal AboutToBeginBackgroundPublishingEventArgs(DsdData dsdData, IntPtr jobInfo, bool jobWillPublishInBackground)
        {
            m_dsdData = dsdData;
            m_jobInfo = jobInfo;
            m_background = jobWillPublishInBackground;
        }

        internal IntPtr JobInformation { get { return m_jobInfo; } }
        public DsdData DsdData { get { return m_dsdData; } }
        public bool JobWillPublishInBackground { get { return m_background; } }
        public string ReadPrivateSection(string sectionName) { return null; }
        public void WritePrivateSection(string sectionName, IDictionaryEnumerator data) {}
    }

    public class BeginAggregationEventArgs : EventArgs
    {
        readonly IntPtr m_aggregationInfo;
        readonly string m_dwfPassword, m_dwfFileName;
        readonly PlotLogger m_plotLogger;

        internal BeginAggregationEventArgs() {}
        internal BeginAggregationEventArgs(IntPtr aggregationInfo, string dwfPassword, string dwfFileName, PlotLogger plotLogger)
        {
            m_aggregationInfo = aggregationInfo;
            m_dwfPassword = dwfPassword;
            m_dwfFileName = dwfFileName;
            m_plotLogger = plotLogger;
        }

        internal IntPtr AggregationInformation { get { return m_aggregationInfo; } }
        public string DwfPassword { get { return m_dwfPassword; } }
        public string DwfFileName { get { return m_dwfFileName; } }
        public PlotLogger PlotLogger { get { return m_plotLogger; } }
        public void AddGlobalPropertyRange(EPlotProperty properties) {}
        public void AddGlobalResourceRange(EPlotResource resources) {}
    }

    public class BeginPublishingSheetEventArgs : EventArgs
    {
        readonly PlotLogger m_plotLogger;
        readonly DsdEntry m_dsdEntry;
        readonly string m_uniqueId;

        internal BeginPublishingSheetEventArgs() {}
        internal BeginPublishingSheetEventArgs(PlotLogger plotLogger, DsdEntry dsdEntry, string uniqueId)
        {
            m_plotLogger = plotLogger;
            m_dsdEntry = dsdEntry;
            m_uniqueId = uniqueId;
        }

        public PlotLogger PlotLogger { get { return m_plotLogger; } }
        public DsdEntry DsdEntry { get { return m_dsdEntry; } }
        public string UniqueId { get { return m_uniqueId; } }
    }

    public class PublishSheetEventArgs : EventArgs
    {
        readonly IntPtr m_info;
        readonly PlotRotation m_plotRotation;
        readonly PlotPaperUnit m_plotPaperUnit;
        readonly PlotLogger m_plotLogger;
        readonly NrxCAD.DatabaseServices.PlotType m_plotType;
        readonly Database m_database;
        readonly ObjectId m_plotLayoutId;

        internal PublishSheetEventArgs() {}
        internal PublishSheetEventArgs(IntPtr info, PlotRotation plotRotation, PlotPaperUnit plotPaperUnit, PlotLogger plotLogger,
                                       NrxCAD.DatabaseServices.PlotType plotType, Database database, ObjectId plotLayoutId)
        {
            m_info = info;
            m_plotRotation = plotRotation;
            m_plotPaperUnit = plotPaperUnit;
            m_plotLogger = plotLogger;
            m_plotType = plotType;
            m_database = database;
            m_plotLayoutId = plotLayoutId;
        }

        internal IntPtr SheetInformation { get { return m_info; } }
        public PlotRotation PlotRotation { get { return m_plotRotation; } }
        public PlotPaperUnit PlotPaperUnit { get { return m_plotPaperUnit; } }
        public PlotLogger PlotLogger { get { return m_plotLogger; } }
        public NrxCAD.DatabaseServices.PlotType PlotType { get { return m_plotType; } }
        public Database Database { get { return m_database; } }
        public ObjectId PlotLayoutId { get { return m_plotLayoutId; } }

        // The sheet information is the metadata source's and is not reached.
        static T Unreached<T>() { throw new NotImplementedException(); }

        public bool IsPlotJobCancelled { get { return Unreached<bool>(); } }
        public string UniqueLayoutId { get { return Unreached<string>(); } }
        public bool IsModelLayout { get { return Unreached<bool>(); } }
        public double PaperScale { get { return Unreached<double>(); } }
        public double DrawingScale { get { return Unreached<double>(); } }
        public double OriginX { get { return Unreached<double>(); } }
        public double OriginY { get { return Unreached<double>(); } }
        public double PlotWindowMinX { get { return Unreached<double>(); } }
        public double PlotWindowMinY { get { return Unreached<double>(); } }
        public double PlotWindowMaxX { get { return Unreached<double>(); } }
        public double PlotWindowMaxY { get { return Unreached<double>(); } }
        public string ViewPlotted { get { return Unreached<string>(); } }
        public bool IsScaleSpecified { get { return Unreached<bool>(); } }
        public bool AreLinesHidden { get { return Unreached<bool>(); } }
        public bool ArePlottingLineWeights { get { return Unreached<bool>(); } }
        public bool AreScalingLineWeights { get { return Unreached<bool>(); } }
        public double DisplayMinX { get { return Unreached<double>(); } }
        public double DisplayMinY { get { return Unreached<double>(); } }
        public double DisplayMaxX { get { return Unreached<double>(); } }
        public double DisplayMaxY { get { return Unreached<double>(); } }
        public double LayoutMarginMinX { get { return Unreached<double>(); } }
        public double LayoutMarginMinY { get { return Unreached<double>(); } }
        public double LayoutMarginMaxX { get { return Unreached<double>(); } }
        public double LayoutMarginMaxY { get { return Unreached<double>(); } }
        public double PrintableBoundsX { get { return Unreached<double>(); } }
        public double PrintableBoundsY { get { return Unreached<double>(); } }
        public double MaxBoundsX { get { return Unreached<double>(); } }
        public double MaxBoundsY { get { return Unreached<double>(); } }
        public double StepsPerInch { get { return Unreached<double>(); } }
        public string Configuration { get { return Unreached<string>(); } }
        public string PlotToFilePath { get { return Unreached<string>(); } }
        public string PlotToFileName { get { return Unreached<string>(); } }
        public string CanonicalMediaName { get { return Unreached<string>(); } }
        public int PlotBoundsMinX { get { return Unreached<int>(); } }
        public int PlotBoundsMinY { get { return Unreached<int>(); } }
        public int PlotBoundsMaxX { get { return Unreached<int>(); } }
        public int PlotBoundsMaxY { get { return Unreached<int>(); } }
        public int LayoutBoundsMinX { get { return Unreached<int>(); } }
        public int LayoutBoundsMinY { get { return Unreached<int>(); } }
        public int LayoutBoundsMaxX { get { return Unreached<int>(); } }
        public int LayoutBoundsMaxY { get { return Unreached<int>(); } }
        public int EffectivePlotOffsetX { get { return Unreached<int>(); } }
        public int EffectivePlotOffsetY { get { return Unreached<int>(); } }
        public int EffectivePlotOffsetXDevice { get { return Unreached<int>(); } }
        public int EffectivePlotOffsetYDevice { get { return Unreached<int>(); } }
        public bool PublishingTo3DDwf { get { return Unreached<bool>(); } }
        public Dwf3dNavigationTreeNode Dwf3dNavigationTreeNode
        {
            get { return Unreached<Dwf3dNavigationTreeNode>(); }
            set { Unreached<object>(); }
        }
        public void AddPagePropertyRange(EPlotProperty properties) { Unreached<object>(); }
        public void AddPageResourceRange(EPlotResource resources) { Unreached<object>(); }
    }

    public class PublishEntityEventArgs : EventArgs
    {
        readonly IntPtr m_info;
        readonly Entity m_entity;
        readonly PlotLogger m_plotLogger;
        readonly bool m_isCancelled;
        readonly string m_uniqueEntityId;
        readonly ObjectId m_effectiveBlockLayerId;

        internal PublishEntityEventArgs() {}
        internal PublishEntityEventArgs(IntPtr info, Entity entity, PlotLogger plotLogger, bool isCancelled, string uniqueEntityId,
                                        ObjectId effectiveBlockLayerId)
        {
            m_info = info;
            m_entity = entity;
            m_plotLogger = plotLogger;
            m_isCancelled = isCancelled;
            m_uniqueEntityId = uniqueEntityId;
            m_effectiveBlockLayerId = effectiveBlockLayerId;
        }

        internal IntPtr EntityInformation { get { return m_info; } }
        public Entity Entity { get { return m_entity; } }
        public PlotLogger PlotLogger { get { return m_plotLogger; } }
        public bool IsCancelled { get { return m_isCancelled; } }
        public string UniqueEntityId { get { return m_uniqueEntityId; } }
        public ObjectId EffectiveBlockLayerId { get { return m_effectiveBlockLayerId; } }

        // The entity information is the metadata source's and is not reached.
        static T Unreached<T>() { throw new NotImplementedException(); }

        public void AddPropertiesIds(EPlotPropertyBag bag, DwfNode node) { throw new NotImplementedException(); }
        public void AddNodeToMap(ObjectId id, ObjectIdCollection ids, int nodeId) { throw new NotImplementedException(); }
        public void Flush() { Unreached<object>(); }
        public void Cancel() { Unreached<object>(); }
        public DwfNode GetCurrentEntityNode(ObjectIdCollection ids) { return Unreached<DwfNode>(); }
        public int GetNextAvailableNode() { return Unreached<int>(); }
        public int GetEntityNode(ObjectId id, ObjectIdCollection ids) { return Unreached<int>(); }
        public DwfNode GetNode(int nodeId) { return Unreached<DwfNode>(); }
        public bool SetCurrentNode(int nodeId, ObjectIdCollection ids) { return Unreached<bool>(); }
        public bool SetNodeName(int nodeId, string name) { return Unreached<bool>(); }
        public bool AddPropertyBag(EPlotPropertyBag bag) { return Unreached<bool>(); }
        public bool Add3DDwfProperty(string category, string name, string value) { return Unreached<bool>(); }
        public int GetGraphicIDs() { return Unreached<int>(); }
        public ObjectIdCollection getEntityBlockRefPath() { return Unreached<ObjectIdCollection>(); }
    }
}
