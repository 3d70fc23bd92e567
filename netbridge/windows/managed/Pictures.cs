// System.Drawing's icons and bitmaps and the host's icons, which cross as
// their pixels (0xAARRGGBB, rows from the top): Mono's icon handles are its
// own, no handles of the host.
using System;
using System.Drawing;
using System.Drawing.Imaging;
using System.IO;
using System.Runtime.InteropServices;

namespace NrxCAD.Windows
{
    internal static class Pictures
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib)] static extern IntPtr nbwIconCreate(int width, int height, int[] pixels);
        [DllImport(Lib)] internal static extern void nbwIconDestroy(IntPtr icon);
        [DllImport(Lib)] static extern int nbwIconPixels(IntPtr icon, [Out] int[] size, [Out] int[] pixels, int capacity);

        // The bitmap's pixels, rows from the top.
        internal static int[] PixelsOf(Bitmap bitmap)
        {
            Rectangle all = new Rectangle(0, 0, bitmap.Width, bitmap.Height);
            BitmapData data = bitmap.LockBits(all, ImageLockMode.ReadOnly, PixelFormat.Format32bppArgb);
            try {
                int[] pixels = new int[bitmap.Width * bitmap.Height];
                for (int y = 0; y < bitmap.Height; ++y)
                    Marshal.Copy(new IntPtr(data.Scan0.ToInt64() + (long)y * data.Stride), pixels, y * bitmap.Width, bitmap.Width);
                return pixels;
            } finally {
                bitmap.UnlockBits(data);
            }
        }

        // A new bitmap of the pixels, in the format given (32 bits per pixel).
        internal static Bitmap BitmapOf(int width, int height, int[] pixels, PixelFormat format)
        {
            Bitmap bitmap = new Bitmap(width, height, format);
            BitmapData data = bitmap.LockBits(new Rectangle(0, 0, width, height), ImageLockMode.WriteOnly, format);
            try {
                for (int y = 0; y < height; ++y)
                    Marshal.Copy(pixels, y * width, new IntPtr(data.Scan0.ToInt64() + (long)y * data.Stride), width);
            } finally {
                bitmap.UnlockBits(data);
            }
            return bitmap;
        }

        // A new icon of the pixels: an icon file of one 32-bit image, read
        // as Mono reads icon files, so that the icon owns what it shows.
        internal static Icon IconOf(int width, int height, int[] pixels)
        {
            MemoryStream file = new MemoryStream();
            BinaryWriter write = new BinaryWriter(file);
            int maskStride = (width + 31) / 32 * 4;
            int imageSize = 40 + width * height * 4 + maskStride * height;
            // The directory: one image.
            write.Write((short)0); write.Write((short)1); write.Write((short)1);
            write.Write((byte)(width >= 256 ? 0 : width)); write.Write((byte)(height >= 256 ? 0 : height));
            write.Write((byte)0); write.Write((byte)0);
            write.Write((short)1); write.Write((short)32); write.Write(imageSize); write.Write(6 + 16);
            // The image: its header (twice the height: colours, then the mask), rows from the bottom.
            write.Write(40); write.Write(width); write.Write(height * 2); write.Write((short)1); write.Write((short)32);
            write.Write(0); write.Write(width * height * 4); write.Write(0); write.Write(0); write.Write(0); write.Write(0);
            for (int y = height - 1; y >= 0; --y)
                for (int x = 0; x < width; ++x)
                    write.Write(pixels[y * width + x]);
            write.Write(new byte[maskStride * height]);
            write.Flush();
            file.Position = 0;
            return new Icon(file);
        }

        // A new icon of the host's; the caller destroys it. Zero for null.
        internal static IntPtr ToHostIcon(Icon icon)
        {
            if (icon == null)
                return IntPtr.Zero;
            using (Bitmap bitmap = icon.ToBitmap())
                return nbwIconCreate(bitmap.Width, bitmap.Height, PixelsOf(bitmap));
        }

        // A new System.Drawing icon of what the host's icon shows; null for none.
        internal static Icon FromHostIcon(IntPtr icon)
        {
            int[] size = new int[2];
            if (icon == IntPtr.Zero || nbwIconPixels(icon, size, null, 0) == 0 || size[0] <= 0 || size[1] <= 0)
                return null;
            int[] pixels = new int[size[0] * size[1]];
            nbwIconPixels(icon, size, pixels, pixels.Length);
            return IconOf(size[0], size[1], pixels);
        }
    }
}
