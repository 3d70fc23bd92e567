#pragma once
// What the machine's fonts can draw, asked of fontconfig: tests of text
// drawn from installed fonts skip where no font holds their characters.

// Whether some installed scalable font holds character c.
bool zarnInstalledFontHolds(char32_t c);
