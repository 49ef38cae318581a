/*
 * Collects the captions a window shows: every visible descendant button, label or group box with
 * non-empty text, minus labels named as data. The list is sorted, then prefixed with the window's
 * title or, for a child widget, its own caption.
 */
#include "tests/support/captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace testing_support {

namespace {

QString captionOf(QWidget* widget) {
    // Checked before QAbstractButton, which push buttons also are, so their "&&" is kept as
    // written.
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        return push->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        return frame->title();
    }
    return {};
}

}  // namespace

QStringList captionsOf(QWidget* window, const QStringList& showsData) {
    QStringList captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || showsData.contains(widget->objectName())) {
            continue;
        }
        const bool captioned = qobject_cast<QAbstractButton*>(widget) ||
                               qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget);
        const QString caption = captionOf(widget);
        if (captioned && !caption.isEmpty()) {
            captions << caption;
        }
    }
    captions.sort();
    // Added after sorting so the title stays first whatever the other captions are.
    captions.prepend(window->isWindow() ? window->windowTitle() : captionOf(window));
    return captions;
}

}  // namespace testing_support
