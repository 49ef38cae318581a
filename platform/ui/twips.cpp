#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kTwipsPerInch = 1440.0;

QScreen* primary() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

double dpiX() {
    return primary() != nullptr ? primary()->logicalDotsPerInchX() : 96.0;
}
double dpiY() {
    return primary() != nullptr ? primary()->logicalDotsPerInchY() : 96.0;
}
}  // namespace

double twipsPerPixelX() {
    return kTwipsPerInch / dpiX();
}
double twipsPerPixelY() {
    return kTwipsPerInch / dpiY();
}
int twipsToPixelsX(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixelX()));
}
int twipsToPixelsY(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixelY()));
}
int pixelsToTwipsX(int pixels) {
    return static_cast<int>(std::lround(pixels * twipsPerPixelX()));
}
int pixelsToTwipsY(int pixels) {
    return static_cast<int>(std::lround(pixels * twipsPerPixelY()));
}

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                        twipsToPixelsY(height));
}

int screenWidthTwips() {
    return primary() != nullptr ? pixelsToTwipsX(primary()->geometry().width()) : 0;
}

int screenHeightTwips() {
    return primary() != nullptr ? pixelsToTwipsY(primary()->geometry().height()) : 0;
}

}  // namespace platform::ui
