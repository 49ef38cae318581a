#pragma once
// What a keyboard or screen-reader user meets in a shown window: the controls Tab reaches, in
// which order, under which names, and where each access key leads. Every finding comes back as
// a line of text, so a test lists all of a window's faults at once.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// Controls the keyboard can reach: focusable by Tab, shown, enabled. A control's own parts
// (a text box's scroll bars) are not controls.
QList<QWidget*> keyboardControls(QWidget* window);

// The controls in reading order: rows top to bottom, a row left to right, and each box (a
// frame, a group of options) read whole before the next thing beside it.
QList<QWidget*> inReadingOrder(QList<QWidget*> controls);

// The stops Tab should make, in reading order: every control, but only the first option of a
// group of exclusive options (arrow keys move inside the group).
QList<QWidget*> expectedTabStops(QWidget* window);

// Where Tab really goes: the focus is put on `first`, then Tab is pressed until it returns
// there (at most `limit` times).
QList<QWidget*> tabRound(QWidget* window, QWidget* first, int limit);

// A control as assistive technology names it (Qt's own buddy logic included).
QString accessibleName(QWidget* control);
// Controls that are reached by keyboard or mouse and have no name.
QStringList unnamedControls(QWidget* window);

// Access keys of the window's shown captions (buttons, options, check boxes, labels with a
// buddy, the menu bar): "Alt+B: &Back up , &Back" for every key that more than one caption
// claims, unless the key is in `allowedClashes`; and for every other key, where Alt+key does
// not reach its control (a label's key must move the focus to its buddy). The window must be
// shown and active.
QStringList accessKeyProblems(QWidget* window, const QStringList& allowedClashes = {});

}  // namespace testing_support
