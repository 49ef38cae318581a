#include "platform/printer/std_font.h"

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMutex>

namespace platform::printer {

namespace {

// The face fontconfig substitutes for a family name: the classic Windows faces are not
// installed here, and fontconfig's metric aliases map them onto faces of the same widths
// (Times New Roman onto Liberation Serif or Tinos), which Qt's own fallback skips.
QString substitutedFamily(const QString& family) {
    static QMutex mutex;
    static QHash<QString, QString> known;
    const QMutexLocker lock(&mutex);
    if (const auto found = known.constFind(family); found != known.constEnd()) {
        return *found;
    }
    QString result = family;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &outcome)) {
        FcChar8* matched = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
            result = QString::fromUtf8(reinterpret_cast<const char*>(matched));
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    known.insert(family, result);
    return result;
}

}  // namespace

QFont toQFont(const StdFont& font) {
    QFont f(substitutedFamily(font.Name));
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
