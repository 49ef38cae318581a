#include "platform/printer/std_font.h"

namespace platform::printer {

QFont toQFont(const StdFont& font) {
    // The classic Windows faces are not installed here; fontconfig picks the metric-compatible
    // or nearest face, and the style hint keeps serif faces serif when it has no alias.
    QFont f(font.Name);
    if (font.Name.contains(QLatin1String("Times"), Qt::CaseInsensitive) ||
        font.Name.contains(QLatin1String("Serif"), Qt::CaseInsensitive)) {
        f.setStyleHint(QFont::Serif);
    }
    f.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    return f;
}

StdFont fromQFont(const QFont& font) {
    return StdFont{font.family(), font.pointSizeF(), font.bold(), font.italic()};
}

}  // namespace platform::printer
