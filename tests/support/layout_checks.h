#pragma once
// Whether a shown window is laid out so that everything can be read: each control inside its
// parent, and each caption inside the space its control's style leaves for text. Used at every
// scale the windows must work at.
#include <QStringList>

class QWidget;

namespace testing_support {

// One line per fault: "cmdGetSource: caption "&From" needs 31x15, has 29x15".
QStringList clippingProblems(QWidget* window);

}  // namespace testing_support
