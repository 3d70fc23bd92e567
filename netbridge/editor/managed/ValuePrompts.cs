// Prompts for a point, a corner, a distance, an angle, a real, an integer,
// a string or a keyword: one host input call each.
using System;
using System.Globalization;
using System.Text;
using NrxCAD.ApplicationServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;

namespace NrxCAD.EditorInput
{
    public class PromptCornerOptions : PromptEditorOptions
    {
        Point3d m_basePoint;

        internal PromptCornerOptions(string message) : base(message) {}
        internal PromptCornerOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}
        public PromptCornerOptions(string message, Point3d basePoint) : base(message) { m_basePoint = basePoint; }
        public PromptCornerOptions(string messageAndKeywords, string globalKeywords, Point3d basePoint)
            : base(messageAndKeywords, globalKeywords)
        {
            m_basePoint = basePoint;
        }

        public Point3d BasePoint { get { return m_basePoint; } set { m_basePoint = value; } }
        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool LimitsChecked { get { return LimitsCheckedBit; } set { LimitsCheckedBit = value; } }
        public bool UseDashedLine { get { return UseDashedLineBit; } set { UseDashedLineBit = value; } }
        public bool AllowArbitraryInput { get { return AllowArbitraryInputBit; } set { AllowArbitraryInputBit = value; } }

        internal override PromptResult DoIt()
        {
            InitGet();
            string prompt = FormatPrompt();
            double[] point = new double[3];
            int status = EditorNative.nbrEdGetCorner(EditorUtilities.ToHost(m_basePoint), prompt, point);
            return new PromptPointResult(status, EditorUtilities.PointOf(point), KeywordAfter(status));
        }

        internal static string KeywordAfter(int status)
        {
            return status == -5005 ? EditorUtilities.KeywordText() : "";
        }
    }

    public class PromptPointOptions : PromptCornerOptions
    {
        bool m_useBasePoint;

        public PromptPointOptions(string message) : base(message) {}
        public PromptPointOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public bool UseBasePoint { get { return m_useBasePoint; } set { m_useBasePoint = value; } }

        internal override PromptResult DoIt()
        {
            InitGet();
            string prompt = FormatPrompt();
            double[] point = new double[3];
            int status = EditorNative.nbrEdGetPoint(m_useBasePoint ? EditorUtilities.ToHost(BasePoint) : null, prompt, point);
            if (status != 5100)
                point = new double[3];
            return new PromptPointResult(status, EditorUtilities.PointOf(point), KeywordAfter(status));
        }
    }

    public class PromptNumericalOptions : PromptEditorOptions
    {
        internal PromptNumericalOptions(string message) : base(message) {}
        internal PromptNumericalOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public new bool UseDefaultValue { get { return base.UseDefaultValue; } set { base.UseDefaultValue = value; } }
        public bool AllowArbitraryInput { get { return AllowArbitraryInputBit; } set { AllowArbitraryInputBit = value; } }
        public bool AllowNegative { get { return AllowNegativeBit; } set { AllowNegativeBit = value; } }
        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool AllowZero { get { return AllowZeroBit; } set { AllowZeroBit = value; } }

        // The distance, angle and real prompts: an empty response with a
        // default gives the default.
        internal PromptDoubleResult Measured(int status, double value)
        {
            if (status != 5100) {
                if (ProcessForNoneOrEmptySel(status) == 5100) {
                    status = 5100;
                    value = (double)DefaultValueObject;
                } else {
                    value = 0;
                }
            }
            return new PromptDoubleResult(status, value, PromptCornerOptions.KeywordAfter(status));
        }

        // A length as the drawing's units show it.
        internal static string UnitText(int which, double value, string unitsName, string precisionName)
        {
            short units = Convert.ToInt16(Application.GetSystemVariable(unitsName));
            short precision = Convert.ToInt16(Application.GetSystemVariable(precisionName));
            StringBuilder text = new StringBuilder(64);
            EditorNative.nbrUnitToText(which, value, units, precision, text, 64);
            return text.ToString();
        }
    }

    public sealed class PromptDistanceOptions : PromptNumericalOptions
    {
        bool m_useBasePoint;
        Point3d m_basePoint;

        public PromptDistanceOptions(string message) : base(message) {}
        public PromptDistanceOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public double DefaultValue { get { return (double)DefaultValueObject; } set { StoreDefault(value); } }
        public bool UseBasePoint { get { return m_useBasePoint; } set { m_useBasePoint = value; } }
        public Point3d BasePoint { get { return m_basePoint; } set { m_basePoint = value; } }
        public bool UseDashedLine { get { return UseDashedLineBit; } set { UseDashedLineBit = value; } }
        public bool Only2d { get { return Only2dBit; } set { Only2dBit = value; } }

        protected internal override string GetDefaultValueString()
        {
            return UnitText(0, DefaultValue, "LUNITS", "LUPREC");
        }

        internal override PromptResult DoIt()
        {
            InitGet();
            string prompt = FormatPrompt();
            double value = 0;
            int status = EditorNative.nbrEdGetMeasure(0, m_useBasePoint ? EditorUtilities.ToHost(m_basePoint) : null, prompt, ref value);
            return Measured(status, value);
        }
    }

    public sealed class PromptDoubleOptions : PromptNumericalOptions
    {
        public PromptDoubleOptions(string message) : base(message) {}
        public PromptDoubleOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public double DefaultValue { get { return (double)DefaultValueObject; } set { StoreDefault(value); } }

        protected internal override string GetDefaultValueString()
        {
            return UnitText(0, DefaultValue, "LUNITS", "LUPREC");
        }

        internal override PromptResult DoIt()
        {
            InitGet();
            string prompt = FormatPrompt();
            double value = 0;
            int status = EditorNative.nbrEdGetReal(prompt, ref value);
            return Measured(status, value);
        }
    }

    public sealed class PromptIntegerOptions : PromptNumericalOptions
    {
        int m_lower = int.MinValue, m_upper = int.MaxValue;

        public PromptIntegerOptions(string message) : base(message) {}
        public PromptIntegerOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}
        public PromptIntegerOptions(string messageAndKeywords, string globalKeywords, int lowerLimit, int upperLimit)
            : base(messageAndKeywords, globalKeywords)
        {
            m_lower = lowerLimit;
            m_upper = upperLimit;
        }

        public int DefaultValue { get { return (int)DefaultValueObject; } set { StoreDefault(value); } }
        public int LowerLimit { get { return m_lower; } set { m_lower = value; } }
        public int UpperLimit { get { return m_upper; } set { m_upper = value; } }

        protected internal override string GetDefaultValueString()
        {
            return DefaultValue.ToString(CultureInfo.InvariantCulture);
        }

        internal override PromptResult DoIt()
        {
            InitGet();
            if (!AllowZero && !AllowNegative && m_lower <= 0)
                m_lower = 1;
            else if (!AllowNegative && m_lower < 0)
                m_lower = 0;
            bool fullRange = m_lower == int.MinValue && m_upper == int.MaxValue;
            string prompt = FormatPrompt();
            int value = 0;
            int status = fullRange ? EditorNative.nbrEdGetInt(prompt, ref value)
                                   : EditorNative.nbrEdGetIntInRange(prompt, m_lower, m_upper, ref value);
            if (status != 5100) {
                bool useDefault = fullRange ? ProcessForNoneOrEmptySel(status) == 5100
                                            : status == 5000 && UseDefaultValue;
                if (useDefault) {
                    status = 5100;
                    value = DefaultValue;
                } else {
                    value = 0;
                }
            }
            return new PromptIntegerResult(status, value, PromptCornerOptions.KeywordAfter(status));
        }
    }

    public sealed class PromptAngleOptions : PromptEditorOptions
    {
        bool m_useAngleBase = true, m_useBasePoint;
        Point3d m_basePoint;

        public PromptAngleOptions(string message) : base(message) {}
        public PromptAngleOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public double DefaultValue { get { return (double)DefaultValueObject; } set { StoreDefault(value); } }
        public new bool UseDefaultValue { get { return base.UseDefaultValue; } set { base.UseDefaultValue = value; } }
        public bool UseAngleBase { get { return m_useAngleBase; } set { m_useAngleBase = value; } }
        public bool UseBasePoint { get { return m_useBasePoint; } set { m_useBasePoint = value; } }
        public Point3d BasePoint { get { return m_basePoint; } set { m_basePoint = value; } }
        public bool AllowArbitraryInput { get { return AllowArbitraryInputBit; } set { AllowArbitraryInputBit = value; } }
        public bool UseDashedLine { get { return UseDashedLineBit; } set { UseDashedLineBit = value; } }
        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool AllowZero { get { return AllowZeroBit; } set { AllowZeroBit = value; } }

        protected internal override string GetDefaultValueString()
        {
            return PromptNumericalOptions.UnitText(1, DefaultValue, "AUNITS", "AUPREC");
        }

        internal override PromptResult DoIt()
        {
            InitGet();
            string prompt = FormatPrompt();
            double value = 0;
            int status = EditorNative.nbrEdGetMeasure(m_useAngleBase ? 1 : 2,
                                                      m_useBasePoint ? EditorUtilities.ToHost(m_basePoint) : null, prompt, ref value);
            if (status != 5100) {
                if (ProcessForNoneOrEmptySel(status) == 5100) {
                    status = 5100;
                    value = DefaultValue;
                } else {
                    value = 0;
                }
            }
            return new PromptDoubleResult(status, value, PromptCornerOptions.KeywordAfter(status));
        }
    }

    public sealed class PromptStringOptions : PromptEditorOptions
    {
        bool m_allowSpaces;

        public PromptStringOptions(string message) : base(message) {}

        public string DefaultValue { get { return (string)DefaultValueObject; } set { StoreDefault(value); } }
        public new bool UseDefaultValue { get { return base.UseDefaultValue; } set { base.UseDefaultValue = value; } }
        public bool AllowSpaces { get { return m_allowSpaces; } set { m_allowSpaces = value; } }

        protected internal override string GetDefaultValueString() { return DefaultValue; }

        internal override PromptResult DoIt()
        {
            InitGet();
            if (Keywords.Count > 0)
                throw new InvalidOperationException("Keywords are not allowed.");
            string prompt = FormatPrompt();
            StringBuilder text = new StringBuilder(2048);
            int status = EditorNative.nbrEdGetString(m_allowSpaces ? 1 : 0, prompt, text, 2048);
            if (status == -5008)
                status = 5100;
            if (status == 5100) {
                if (text.Length == 0 && UseDefaultValue)
                    return new PromptResult(PromptStatus.OK, DefaultValue);
                return new PromptResult(status, text.ToString());
            }
            if (ProcessForNoneOrEmptySel(status) == 5100)
                return new PromptResult(PromptStatus.OK, DefaultValue);
            return new PromptResult(status, text.ToString());
        }
    }

    public sealed class PromptKeywordOptions : PromptEditorOptions
    {
        public PromptKeywordOptions(string message) : base(message) {}
        public PromptKeywordOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}

        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool AllowArbitraryInput { get { return AllowArbitraryInputBit; } set { AllowArbitraryInputBit = value; } }

        internal override PromptResult DoIt()
        {
            StringBuilder text = new StringBuilder(128);
            int status;
            while (true) {
                InitGet();
                string prompt = FormatPrompt();
                text.Length = 0;
                status = EditorNative.nbrEdGetKword(prompt, text, 128);
                if (status == 5000 && Keywords.Default != null) {
                    status = 5100;
                    string global = Keywords.Default;
                    text.Length = 0;
                    text.Append(global.Length > 128 ? global.Substring(0, 128) : global);
                }
                if (AllowNone || status != 5000)
                    break;
            }
            return new PromptResult(status, text.ToString());
        }
    }

    public sealed class PromptPointResult : PromptResult
    {
        readonly Point3d m_value;

        internal PromptPointResult(int status, Point3d value, string stringResult) : base(status, stringResult)
        {
            m_value = value;
        }

        public Point3d Value { get { return m_value; } }

        public override string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "({0},),{1}", Status, m_value);
        }
    }

    public sealed class PromptDoubleResult : PromptResult
    {
        readonly double m_value;

        internal PromptDoubleResult(int status, double value, string stringResult) : base(status, stringResult)
        {
            m_value = value;
        }

        public double Value { get { return m_value; } }

        public override string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "(({0},),{1})", Status, m_value);
        }
    }

    public sealed class PromptIntegerResult : PromptResult
    {
        readonly int m_value;

        internal PromptIntegerResult(int status, int value, string stringResult) : base(status, stringResult)
        {
            m_value = value;
        }

        public int Value { get { return m_value; } }

        public override string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "(({0},),{1})", Status, m_value);
        }
    }
}
