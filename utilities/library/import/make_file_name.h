#pragma once
// New file names from the clock: a six-character stamp of year, month, day, hour, minute and
// second, two digits of a counter, and the extension.
#include <QDateTime>
#include <QString>
#include <functional>

namespace utilities {

QString strMakeFileName(const QString& strDirectory, const QString& strExtension);

// The stamp, each part from its own reading of the clock.
QString strFileStamp(const std::function<QDateTime()>& now);

}  // namespace utilities
