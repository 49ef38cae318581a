/*
 * Builds a name for a new file in a directory from a clock stamp and a two-digit counter. It tries
 * counters 00 to 99 until a name passes blnFileValid and is not already taken. An invalid
 * directory, or all hundred names taken, gives an empty string.
 */
#include "utilities/library/import/make_file_name.h"

#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/import/name_validation.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

namespace {

const QString kStampAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// Only the last two digits of the counter reach the name.
constexpr int kCandidatesPerStamp = 100;

QChar stampChar(int value) {
    // Each clock part is reduced modulo 35 into the alphabet: minute 45 gives 10, the character
    // 'A'.
    return kStampAlphabet.at(value % 35);
}

}  // namespace

QString strFileStamp(const std::function<QDateTime()>& now) {
    QString stamp;
    stamp += stampChar(now().date().year());
    stamp += stampChar(now().date().month());
    stamp += stampChar(now().date().day());
    stamp += stampChar(now().time().hour());
    stamp += stampChar(now().time().minute());
    stamp += stampChar(now().time().second());
    return stamp;
}

QString strMakeFileName(const QString& strDirectory, const QString& strExtension) {
    try {
        QString d = strDirectory;
        // The directory must end in a backslash for blnDirValid to accept it as one.
        if (!d.endsWith(QLatin1Char('\\'))) {
            d += QLatin1Char('\\');
        }
        if (!platform::isTrue(blnDirValid(d, 0))) {
            return {};
        }
        // An extension given with its dot gets no second one.
        const QString separator =
            strExtension.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
        const QString stamp = strFileStamp([] { return QDateTime::currentDateTime(); });
        for (int c = 0; c < kCandidatesPerStamp; ++c) {
            // The counter is padded and cut to two digits: 7 gives "07", 42 gives "42".
            const QString candidate = d + stamp +
                                      (QStringLiteral("00") + QString::number(c)).right(2) +
                                      separator + strExtension;
            // blnFileValid also accepts a file that exists; the name must be a new one.
            if (platform::isTrue(blnFileValid(candidate, 0)) &&
                !platform::isTrue(blnFileExists(candidate, platform::vbTrue))) {
                return candidate;
            }
        }
        return {};
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("strMakeFileName"),
                  QStringLiteral("Cannot make File Name!"), {});
        return {};
    }
}

}  // namespace utilities
