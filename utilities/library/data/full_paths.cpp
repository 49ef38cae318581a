/*
 * Takes full paths apart with the helper library's GetFullPath, which returns the path plus
 * 1-based positions of the name and the extension's dot. FullPath keeps these, and each strFull
 * routine cuts its part with left or mid, subtracting one to get Qt's 0-based index. The last two
 * routines work on the text alone.
 */
#include "utilities/library/data/full_paths.h"

#include "platform/helperlib/helperlib.h"

namespace utilities {

namespace {

struct FullPath {
    QString text;
    std::int32_t namePos = 0;
    std::int32_t extPos = 0;

    bool hasExtension() const {
        // extPos is the dot's 1-based position. A value beyond the text fails the first test
        // before the text is indexed.
        return extPos <= text.size() && text[extPos - 1] == QLatin1Char('.');
    }
};

FullPath fullPathOf(const QString& path) {
    FullPath p;
    // The first position GetFullPath returns is not used.
    std::int32_t position1 = 0;
    p.text = platform::helperlib::GetFullPath(path, position1, p.namePos, p.extPos);
    return p;
}

}  // namespace

QString strFullPath(const QString& strPath) {
    return strPath.isEmpty() ? QString() : fullPathOf(strPath).text;
}

QString strFullDirof(const QString& strPath) {
    if (strPath.isEmpty()) {
        return {};
    }
    const FullPath p = fullPathOf(strPath);
    // Everything before the name. For C:\Data\a.txt, namePos is 9, so this takes the first 8
    // characters, C:\Data\, backslash included.
    return p.text.left(p.namePos - 1);
}

QString strFullNameof(const QString& strPath) {
    if (strPath.isEmpty()) {
        return {};
    }
    const FullPath p = fullPathOf(strPath);
    return p.text.mid(p.namePos - 1);
}

QString strFullExtof(const QString& strPath) {
    // Unlike the routines above, an empty path is passed on to GetFullPath here.
    const FullPath p = fullPathOf(strPath);
    return p.hasExtension() ? p.text.mid(p.extPos - 1) : QString();
}

QString strFullBaseof(const QString& strPath) {
    const FullPath p = fullPathOf(strPath);
    // Without an extension, the base runs to the end. For C:\Data\a.txt, with namePos 9 and extPos
    // 10, this is mid(8, 1), which gives a.
    const std::int32_t end = p.hasExtension() ? p.extPos : p.text.size() + 1;
    return p.text.mid(p.namePos - 1, end - p.namePos);
}

QString strAddBackslash(const QString& strText) {
    return strText.endsWith(QLatin1Char('\\')) ? strText : strText + QLatin1Char('\\');
}

std::int16_t intExtPos(const QString& strText) {
    const auto length = static_cast<std::int16_t>(strText.size());
    // Scans from the end, so the last dot wins. It stops at a backslash so a dot in a folder name
    // is not taken: x.tar.gz gives 6, while a.b\c gives 6 as length + 1.
    for (std::int16_t p = length; p >= 1; --p) {
        const QChar c = strText[p - 1];
        if (c == QLatin1Char('.')) {
            return p;
        }
        if (c == QLatin1Char('\\')) {
            return static_cast<std::int16_t>(length + 1);
        }
    }
    // Reached only when the text holds neither a dot nor a backslash, the empty text included.
    return 0;
}

}  // namespace utilities
