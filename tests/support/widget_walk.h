#pragma once
// The widgets of a window that a user sees as controls or as boxes holding controls: shown,
// and not a part inside a control (a text box's viewport and scroll bars, a menu bar's
// extension button).
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

bool isControl(const QWidget* widget);
QList<QWidget*> shownWidgets(QWidget* window);

// A widget named for messages: its object name, else its class and caption.
QString describe(const QWidget* widget);
QStringList describe(const QList<QWidget*>& widgets);

// Shows the window and waits until it is the active one, as access keys need; false if it
// never became active.
bool showActive(QWidget* window);

}  // namespace testing_support
