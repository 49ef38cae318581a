/*
 * Paints the label's text with its middle elided to the contents width; setText and each resize
 * recompute whether a tool tip with the whole text is needed.
 */
#include "utilities/settings/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace utilities {

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    updateToolTip();
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    // The text is drawn here instead of by QLabel, so the stored text stays whole and only the
    // painting is shortened.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip() {
    // An empty tool tip when the whole text fits, so no tip shows.
    setToolTip(shownText() == text() ? QString() : text());
}

}  // namespace utilities
