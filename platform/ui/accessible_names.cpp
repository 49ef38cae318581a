/*
 * Turns captions into the text that screen readers get, and names controls with it, either
 * directly or through the label that describes them.
 */
#include "platform/ui/accessible_names.h"

#include <QLabel>
#include <QWidget>

namespace platform::ui {

QString captionText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone "&" at the very end has nothing after it and stays: "&&x" reads "&x", and "Save
        // &" reads "Save &".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;  // the marker goes; "&&" leaves one "&"
        }
        text += caption[i];
    }
    return text.simplified();
}

void nameControl(QWidget* control, const QString& caption) {
    control->setAccessibleName(captionText(caption));
}

void describeWith(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // When the label and control share a parent, Qt already names the control from its buddy.
    if (label->parentWidget() != control->parentWidget()) {
        nameControl(control, label->text());
    }
}

}  // namespace platform::ui
