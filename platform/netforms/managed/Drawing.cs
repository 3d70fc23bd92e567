// System.Drawing's value types in pixels.
using System;

namespace System.Drawing
{
    public struct Point
    {
        public Point(int x, int y) { X = x; Y = y; }
        public int X { get; set; }
        public int Y { get; set; }
        public override string ToString() { return "{X=" + X + ",Y=" + Y + "}"; }
    }

    public struct Size
    {
        public Size(int width, int height) { Width = width; Height = height; }
        public int Width { get; set; }
        public int Height { get; set; }
        public override string ToString() { return "{Width=" + Width + ", Height=" + Height + "}"; }
    }
}
