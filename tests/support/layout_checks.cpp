/*
 * Finds clipping in a shown window: a widget that reaches outside its parent, or a caption that
 * needs more room than it gets. For each shown widget, captionFit picks a measure by type and
 * returns a Fit, the text's needed size against the space the style or widget gives it. Any
 * dimension of needs larger than has is reported as one line of text.
 */
#include "tests/support/layout_checks.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <optional>

#include "tests/support/widget_walk.h"

namespace testing_support {

namespace {

struct Fit {
    QString text;
    QSize needs;
    QSize has;
};

// Gives nothing for empty captions and for buttons other than push, check and option buttons.
std::optional<Fit> buttonFit(QAbstractButton* button) {
    if (button->text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        // The default features are set as the button has them, so the style is asked for the
        // contents rect of the button as it is drawn.
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
        if (push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
    } else if (qobject_cast<QCheckBox*>(button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton*>(button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
    } else {
        return std::nullopt;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    // A caption that wraps is measured at the width right of the contents rect's left edge,
    // against the whole button height.
    if (button->hasHeightForWidth()) {
        // A caption that wraps needs the lines it wraps into, beside the indicator.
        const QRect lines = button->fontMetrics().boundingRect(
            QRect(0, 0, button->width() - room.left(), QWIDGETSIZE_MAX / 2),
            Qt::TextWordWrap | Qt::TextShowMnemonic, button->text());
        return Fit{button->text(), lines.size(),
                   QSize(button->width() - room.left(), button->height())};
    }
    // Otherwise one line, with the "&" of an access key not counted, must fit the style's contents
    // rect.
    return Fit{button->text(), button->fontMetrics().size(Qt::TextShowMnemonic, button->text()),
               room.size()};
}

std::optional<Fit> labelFit(QLabel* label) {
    // Rich text is skipped: plain font metrics would measure the markup, not what is shown.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
        return std::nullopt;
    }
    // The space QLabel draws its text in: inside frame and margin, after the indent.
    const QFontMetrics metrics = label->fontMetrics();
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
        // A negative indent on a framed label becomes half the width of an "x", as QLabel computes
        // it.
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    }
    if (indent > 0) {
        room.setLeft(room.left() + indent);
    }
    // Matched by class name through the meta-object.
    if (label->inherits("utilities::ElidedLabel")) {
        // It shows what does not fit with its middle left out: one line must fit.
        return Fit{QStringLiteral("one line"), QSize(0, metrics.height()), QSize(0, room.height())};
    }
    // The label's alignment and wrapping decide where boundingRect lays the lines, as the label
    // draws them.
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    if (label->buddy() != nullptr) {
        flags |= Qt::TextShowMnemonic;
    }
    // Text that wraps into more lines than the room holds, or runs past it unwrapped, yields a
    // size above the room's.
    return Fit{label->text(), metrics.boundingRect(room, flags, label->text()).size(), room.size()};
}

// A text box scrolls sideways; what must fit is the height of one line, in the space that the
// box's frame and text margins leave (QLineEdit clips its text to that space).
std::optional<Fit> textBoxFit(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        // The frame option is filled as for painting a line edit, so the style's contents rect
        // matches the one the text is clipped to.
        option.rect = line->contentsRect();
        option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(
                                                  QStyle::PM_DefaultFrameWidth, &option, line)
                                            : 0;
        option.state |= QStyle::State_Sunken;
        const QRect room = line->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, line)
                               .marginsRemoved(line->textMargins());
        return Fit{QStringLiteral("one line"), QSize(0, line->fontMetrics().height()),
                   QSize(0, room.height())};
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) {
        // A scroll area must show at least one line in its viewport.
        return Fit{QStringLiteral("one line"), QSize(0, area->fontMetrics().height()),
                   QSize(0, area->viewport()->height())};
    }
    return std::nullopt;
}

std::optional<Fit> titleFit(QGroupBox* box) {
    if (box->title().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style draws the title from the label's corner unclipped: it must end inside the frame.
    const QSize text = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
    // needs is measured from the box's origin: a title placed at 8,0 and 100 by 16 pixels needs
    // 108 by 16, compared with the whole box.
    return Fit{box->title(), QSize(title.left() + text.width(), title.top() + text.height()),
               box->size()};
}

std::optional<Fit> captionFit(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return buttonFit(button);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return labelFit(label);
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return titleFit(box);
    }
    // Any other widget is tried as a text box, which yields nothing for widgets that are none.
    return textBoxFit(widget);
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

}  // namespace

QStringList clippingProblems(QWidget* window) {
    QStringList problems;
    for (QWidget* widget : shownWidgets(window)) {
        const QRect place = widget->geometry();
        // geometry is in the parent's coordinates, so it is compared with the parent's own rect at
        // 0,0.
        if (!widget->parentWidget()->rect().contains(place)) {
            problems << QStringLiteral("%1: at %2,%3 size %4 lies outside its parent of %5")
                            .arg(describe(widget))
                            .arg(place.x())
                            .arg(place.y())
                            .arg(sizeText(place.size()), sizeText(widget->parentWidget()->size()));
        }
        const std::optional<Fit> fit = captionFit(widget);
        // Either dimension over is enough: a caption wide enough but too tall is still reported.
        if (fit &&
            (fit->needs.width() > fit->has.width() || fit->needs.height() > fit->has.height())) {
            problems << QStringLiteral("%1: \"%2\" needs %3, has %4")
                            .arg(describe(widget), fit->text, sizeText(fit->needs),
                                 sizeText(fit->has));
        }
    }
    return problems;
}

}  // namespace testing_support
