#include "survey32/questionnaire/wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace survey32 {

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    // As high as its lines at the width it gets: a fixed one-line height would cut them off.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappingCheckBox::captionRect(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const int left = indicator + spacing;
    return {left, 0, qMax(1, width - left), QWIDGETSIZE_MAX / 2};
}

int WrappingCheckBox::heightForWidth(int width) const {
    const QRect room = captionRect(width);
    const int lines = fontMetrics().boundingRect(room, kFlags, text()).height();
    return qMax(QCheckBox::sizeHint().height(), lines + 2);
}

QSize WrappingCheckBox::sizeHint() const {
    // As wide as the one-line caption would be; the layout narrows it and asks for the height.
    const QSize oneLine = QCheckBox::sizeHint();
    return {oneLine.width(), heightForWidth(oneLine.width())};
}

QSize WrappingCheckBox::minimumSizeHint() const {
    return {captionRect(0).left() + fontMetrics().averageCharWidth() * 10,
            QCheckBox::minimumSizeHint().height()};
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the indicator (and the focus frame around nothing); the caption is ours.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    const QRect caption = captionRect(width()).intersected(rect().adjusted(0, 1, 0, 0));
    painter.drawItemText(caption, kFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(caption, kFlags, text()).adjusted(-1, 0, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace survey32
