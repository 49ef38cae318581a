/*
 * Helpers that find a questionnaire control by name through the maps from controls() and change it
 * as a user would, by typing text, clicking an option or setting a check state.
 */
#pragma once
// Drives the questionnaire window as a user would: by control name.
#include <QCheckBox>
#include <QRadioButton>

#include "survey32/questionnaire/frm_questionnaire.h"
#include "survey32/questionnaire/page_builder.h"

namespace testing_support {

inline void typeInto(survey32::frmQuestionnaire& w, const QString& box, const QString& text) {
    QWidget* widget = w.controls().textBoxes.value(box);
    if (widget == nullptr) {
        throw std::runtime_error("no text box " + box.toStdString());
    }
    survey32::setTextOf(widget, text);
}

inline void clickOption(survey32::frmQuestionnaire& w, const QString& group, int index) {
    w.controls().optionGroups.value(group).at(index)->click();
}

inline void tick(survey32::frmQuestionnaire& w, const QString& array, int index,
                 Qt::CheckState state = Qt::Checked) {
    // A negative index selects the single check box stored under that name, and any other index
    // picks from the check array of that name.
    QCheckBox* box = index < 0 ? w.controls().checkBoxes.value(array)
                               : w.controls().checkArrays.value(array).at(index);
    box->setCheckState(state);
}

}  // namespace testing_support
