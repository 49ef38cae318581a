#include "platform/ui/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform::ui {

namespace {
constexpr double kTwipsPerInch = 1440.0;
// The dialog font the layouts were made for, at 15 twips a pixel.
constexpr double kDesignTwipsPerPixel = 15.0;
constexpr double kDesignLetterWidth = 6.0;
constexpr double kDesignLineHeight = 13.0;
// The screen the layouts were made for is 640 pixels wide.
constexpr double kDesignScreenWidthTwips = 9600.0;

bool haveGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QScreen* primary() {
    return haveGui() ? QGuiApplication::primaryScreen() : nullptr;
}

double dpiX() {
    return primary() != nullptr ? primary()->logicalDotsPerInchX() : 96.0;
}
double dpiY() {
    return primary() != nullptr ? primary()->logicalDotsPerInchY() : 96.0;
}

struct FontCell {
    double letterWidth = kDesignLetterWidth;
    double lineHeight = kDesignLineHeight;
};

// The program's font measured as the layouts' font was: the mean width of the 52 letters and
// the height of a line. Measured once per font and screen DPI.
FontCell fontCell() {
    if (!haveGui()) {
        return {};
    }
    static std::optional<std::pair<QFont, QSizeF>> measuredFor;
    static FontCell cell;
    const QFont font = QGuiApplication::font();
    const QSizeF dpi(dpiX(), dpiY());
    if (!measuredFor || measuredFor->first != font || measuredFor->second != dpi) {
        const QFontMetricsF metrics(font);
        const QString letters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        cell = {metrics.horizontalAdvance(letters) / letters.size(), metrics.height()};
        measuredFor.emplace(font, dpi);
    }
    return cell;
}

// How much larger than the layouts' font the program's font is, across and down. Down it is
// the line height. Across, wider letters widen the windows too, but only while a screen of the
// width the layouts were made for still fits on this one; a wide font on a narrow screen grows
// the windows across as much as down, and no more.
double growthDown() {
    return fontCell().lineHeight / kDesignLineHeight;
}
double growthAcross() {
    const double letters = fontCell().letterWidth / kDesignLetterWidth;
    const double designScreenPixels = kDesignScreenWidthTwips / kDesignTwipsPerPixel;
    const double screenRoom =
        primary() != nullptr ? primary()->availableGeometry().width() / designScreenPixels
                             : letters;
    return std::max(growthDown(), std::min(letters, screenRoom));
}

double layoutTwipsPerPixelX() {
    return kDesignTwipsPerPixel / growthAcross();
}
double layoutTwipsPerPixelY() {
    return kDesignTwipsPerPixel / growthDown();
}

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}
}  // namespace

double twipsPerPixelX() {
    return kTwipsPerInch / dpiX();
}
double twipsPerPixelY() {
    return kTwipsPerInch / dpiY();
}
int twipsToPixelsX(int twips) {
    return rounded(twips / layoutTwipsPerPixelX());
}
int twipsToPixelsY(int twips) {
    return rounded(twips / layoutTwipsPerPixelY());
}
int pixelsToTwipsX(int pixels) {
    return rounded(pixels * layoutTwipsPerPixelX());
}
int pixelsToTwipsY(int pixels) {
    return rounded(pixels * layoutTwipsPerPixelY());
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
