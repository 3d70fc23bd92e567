// WPF's value types in device-independent units, and its visual base.
using System;

namespace System.Windows
{
    public struct Point
    {
        public Point(double x, double y) { X = x; Y = y; }
        public double X { get; set; }
        public double Y { get; set; }
    }

    public struct Size
    {
        public Size(double width, double height) { Width = width; Height = height; }
        public double Width { get; set; }
        public double Height { get; set; }
    }

    public struct Vector
    {
        public Vector(double x, double y) { X = x; Y = y; }
        public double X { get; set; }
        public double Y { get; set; }
    }

    public struct Rect
    {
        public Rect(double x, double y, double width, double height)
        {
            if (width < 0 || height < 0)
                throw new ArgumentException("A rectangle cannot have a negative size.");
            X = x; Y = y; Width = width; Height = height;
        }
        public double X { get; set; }
        public double Y { get; set; }
        public double Width { get; set; }
        public double Height { get; set; }
        public double Left { get { return X; } }
        public double Top { get { return Y; } }
        public double Right { get { return X + Width; } }
        public double Bottom { get { return Y + Height; } }
    }
}

namespace System.Windows.Media
{
    public abstract class Visual
    {
    }
}
