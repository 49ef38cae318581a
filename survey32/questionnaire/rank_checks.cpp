#include "survey32/questionnaire/rank_checks.h"

#include <optional>

#include "platform/ui/msgbox.h"
#include "survey32/messages.h"

namespace survey32 {

namespace {

// The numeric value of a text that reads as a number; blanks around it are allowed, as the
// platform's number test allows them.
std::optional<double> numberIn(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && !text.trimmed().isEmpty()) {
        return value;
    }
    return std::nullopt;
}

void warn(const QString& text) {
    platform::ui::Beep();
    platform::ui::MsgBox(text, platform::ui::vbOKOnly + platform::ui::vbExclamation,
                         kWindowCaption);
}

}  // namespace

void txtQuestion23_Change(const QStringList& ranks, int k) {
    const QString& entry = ranks.at(k);
    if (entry.isEmpty()) {
        return;
    }
    const std::optional<double> rank = numberIn(entry);
    if (!rank || entry == QLatin1String("0")) {
        warn(QStringLiteral("Enter a rank from 1 to 9."));
        return;
    }
    for (int i = 0; i <= 8; ++i) {
        if (i == k) {
            continue;
        }
        const std::optional<double> other = numberIn(ranks.at(i));
        if (other && *other == *rank) {
            warn(QStringLiteral("You have already entered rank '") + ranks.at(i) +
                 QStringLiteral("'. Enter another rank number."));
            return;
        }
    }
}

}  // namespace survey32
