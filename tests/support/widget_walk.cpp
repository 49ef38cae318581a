/*
 * Walks a window's widget tree to list what a user sees. collect goes depth-first over direct
 * children in findChildren order. It keeps each child that is visible relative to the window and
 * is not a window of its own, and it descends only into non-controls, so a control's inner parts
 * never appear. describe gives readable names for assertion messages, and showActive makes a
 * window active before the keyboard checks run.
 */
#include "tests/support/widget_walk.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

namespace testing_support {

// Labels count as controls here, so their children are not walked. Any class not listed, such as a
// group box or plain QWidget, is treated as a container that the walk descends into.
bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(widget) != nullptr ||
           qobject_cast<const QMenuBar*>(widget) != nullptr ||
           qobject_cast<const QLabel*>(widget) != nullptr;
}

namespace {

void collect(QWidget* parent, QWidget* window, QList<QWidget*>& out) {
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo(window) judges visibility relative to the window rather than the screen.
        // Child windows such as dialogs are left out, since they are walked on their own.
        if (child->isWindow() || !child->isVisibleTo(window)) {
            continue;
        }
        out << child;
        if (!isControl(child)) {
            collect(child, window, out);
        }
    }
}

}  // namespace

// For example, an unnamed QPushButton captioned "&Ok" yields QPushButton "&Ok". Unnamed widgets of
// other classes get empty quotes after the class name.
QString describe(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) {
        return widget->objectName();
    }
    QString caption;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        caption = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        caption = label->text();
    }
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), caption);
}

QStringList describe(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets) {
        names << describe(widget);
    }
    return names;
}

bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    // The result is that of qWaitForWindowActive, which is false when the window is not active
    // within its default timeout.
    return QTest::qWaitForWindowActive(window);
}

QList<QWidget*> shownWidgets(QWidget* window) {
    QList<QWidget*> widgets;
    collect(window, window, widgets);
    return widgets;
}

}  // namespace testing_support
