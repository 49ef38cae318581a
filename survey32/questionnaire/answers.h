#pragma once
// The answer variables of the option groups and the option handlers that fill them. The reply
// prints the stored texts, which differ from some captions on purpose ("As You Type", "Ok").
#include <QHash>
#include <QString>

namespace survey32 {

class Answers {
  public:
    // The variable of an option group's answer ("optQuestion21" -> "strQuestion21").
    static QString variableOf(const QString& group);
    // Whether an option group of the pages stores its answer under this variable.
    static bool isVariable(const QString& variable);

    // The click handler of option group `group`: stores the text for option `index`. Two-way
    // groups store their second text for any index but 0; longer groups ignore an index out
    // of range.
    void optionClicked(const QString& group, int index);

    // Empty until an option of the group was clicked.
    QString value(const QString& variable) const { return values_.value(variable); }

  private:
    QHash<QString, QString> values_;
};

}  // namespace survey32
