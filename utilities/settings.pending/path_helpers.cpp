/*
 * Splits a backslash-separated path as text; for example "C:\DATA\a.b.mdb" gives folder
 * "C:\DATA\", name "a.b.mdb" and base "a", cut at the first dot.
 */
#include "utilities/settings/path_helpers.h"

namespace utilities {

QString strPathof(const QString& path) {
    const qsizetype p = path.lastIndexOf(QLatin1Char('\\'));
    // Without a backslash there is no folder, so the result is empty and not the whole text.
    return p < 0 ? QString() : path.left(p + 1);
}

QString strNameof(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString strBaseof(const QString& path) {
    const QString name = strNameof(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

}  // namespace utilities
