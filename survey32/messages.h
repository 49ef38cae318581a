#pragma once
// How survey32 reports: boxes with OK and the exclamation icon under the program title.
#include <QString>

namespace platform {
class RuntimeError;
}

namespace survey32 {

inline const QString kProgramTitle = QStringLiteral("Melodrome Questionnaire");
inline const QString kWindowCaption = QStringLiteral("The Melodrome Questionnaire");

// A number as text for display: non-negative numbers keep a leading blank for the sign.
QString displayNumber(long long number);

// Beep, then the error's number, separator and description under the program title.
void reportError(const platform::RuntimeError& error, const QString& separator);
// Beep, then the error's description alone under the program title.
void reportDescription(const platform::RuntimeError& error);
// A plain notice (no beep) under the program title.
void notify(const QString& text);

}  // namespace survey32
