// A library that does not reference netbridge: loading it registers nothing.
namespace PlainLibrary
{
    public class Nothing
    {
        public static int Answer() { return 42; }
    }
}
