#pragma once
// Accessible names from what a window shows: a control is named by its caption, or by the
// label that describes it. Screen readers and the access keys read the same text the user sees.
#include <QString>

class QLabel;
class QWidget;

namespace platform::ui {

// A caption as it reads: the access-key marker gone ("&Back up " reads "Back up"), a doubled
// "&&" one character, line breaks of a wrapped caption blanks.
QString captionText(const QString& caption);

// Names a control that carries no caption of its own, or whose shown caption is laid out
// differently from how it reads (a wrapped check box).
void nameControl(QWidget* control, const QString& caption);

// The label describes the control: its access key, if any, moves the focus there, and the
// control is named by the label's text. Qt names a control by its buddy only when the label is a
// sibling, so a label elsewhere names the control explicitly.
void describeWith(QLabel* label, QWidget* control);

}  // namespace platform::ui
