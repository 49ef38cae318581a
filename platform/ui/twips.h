#pragma once
// Geometry in twips (1/1440 inch), converted with the screen's logical DPI: 15 twips a pixel at
// 96 DPI.
#include <QRect>

class QWidget;

namespace platform::ui {

double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// Places a child control or a window at a position and size given in twips.
void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);

// Screen.Width and Screen.Height in twips (the primary screen's available area).
int screenWidthTwips();
int screenHeightTwips();

}  // namespace platform::ui
