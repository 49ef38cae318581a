#pragma once
// Geometry in twips, as the windows are laid out. A layout twip is sized from the font the
// windows show, so that a caption keeps the room it was given at any font size, DPI or scale:
// the layouts were made for a dialog font whose letters average 6 pixels across in a line 13
// pixels high, at 15 twips a pixel, on a screen 640 pixels wide. Down, windows grow with the
// program's line height; across, with its letter width as far as the screen has room for that.
// Font sizes in points convert with the screen's own twips per pixel (1440 / logical DPI).
#include <QRect>

class QWidget;

namespace platform::ui {

// The screen's twips per pixel: 15 at 96 DPI. For font sizes, not for layout.
double twipsPerPixelX();
double twipsPerPixelY();

// Layout twips to pixels of the program's font, and back.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// Places a child control or a window at a position and size given in layout twips.
void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);

// Screen.Width and Screen.Height in layout twips (the primary screen's whole area).
int screenWidthTwips();
int screenHeightTwips();

}  // namespace platform::ui
