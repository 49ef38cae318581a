/*
 * Gives the application's default font at the asked point size and weight.
 */
#include "survey32/ui_font.h"

#include <QApplication>

namespace survey32 {

QFont dialogFont(double points, bool bold) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace survey32
