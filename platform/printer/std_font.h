#pragma once
// The standard font object: name, size, bold, italic. Fonts pass by reference (shared), so a
// caller may change one description and store it again, as the printing code does.
#include <QFont>
#include <QString>
#include <memory>

namespace platform::printer {

struct StdFont {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const StdFont&) const = default;
};

using FontRef = std::shared_ptr<StdFont>;

// A new font description with the platform's defaults.
inline FontRef newFont() {
    return std::make_shared<StdFont>();
}

QFont toQFont(const StdFont& font);
StdFont fromQFont(const QFont& font);

}  // namespace platform::printer
