#pragma once
// Lays out one page from its data and records every control under its name, so the window and
// the reply reach controls by the names the questionnaire uses.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "survey32/questionnaire/page_data.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace survey32 {

struct PageControls {
    QHash<QString, QWidget*> textBoxes;  // "txtTitle", "txtQuestion23(0)"
    QHash<QString, QList<QRadioButton*>> optionGroups;
    QHash<QString, QList<QCheckBox*>> checkArrays;  // by index, not screen order
    QHash<QString, QCheckBox*> checkBoxes;
    QHash<QString, QLabel*> labels;
    QHash<QString, QPushButton*> buttons;
};

struct PageHandlers {
    std::function<void(const QString& group, int index)> optionClicked;
    std::function<void(const QString& array, int index)> textChanged;  // control arrays
};

// An empty page: the frame with its caption, child of `parent`.
QGroupBox* newPageFrame(const QString& caption, QWidget* parent);
// Lays the page's controls out in its frame.
void fillPage(QGroupBox* frame, const PageData& page, PageControls& controls,
              const PageHandlers& handlers);

// A text box's text as the questionnaire has it: a multi-line box's lines end with CR LF.
QString textOf(const QWidget* textBox);
void setTextOf(QWidget* textBox, const QString& text);

}  // namespace survey32
