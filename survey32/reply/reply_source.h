#pragma once
// What the reply compiler reads of the questionnaire: text boxes by control name ("txtTitle",
// "txtQuestion23(4)"), answer variables by name ("strQuestion21"), check boxes by control
// array and index (a single box has index -1) and label captions by name.
#include <QString>

namespace survey32 {

class ReplySource {
  public:
    virtual ~ReplySource() = default;
    virtual QString text(const QString& textBox) const = 0;
    virtual QString answer(const QString& variable) const = 0;
    // Ticked or greyed: anything but clear.
    virtual bool ticked(const QString& checkBox, int index = -1) const = 0;
    virtual QString caption(const QString& control, int index = -1) const = 0;
};

}  // namespace survey32
