/*
 * Validates file and directory names with one routine, nameValid, which a NameKind parameterises
 * with the existence test, the expected trailing backslash and the texts of its message boxes. A
 * name that already exists is accepted at once. Otherwise it must be non-blank and end in a
 * backslash exactly when it is a directory. It must also start with a lettered drive that can be
 * made current, contain no wildcard, space or doubled backslash, and split into short parts of
 * allowed characters. Messages appear only when intShowMessages is non-zero.
 */
#include "utilities/library/import/name_validation.h"

#include <QStringList>

#include "platform/files/dir_search.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/runtime/trim.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/import/break_apart.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

const QString kNameCharacters =
    QStringLiteral("!#$%&'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~.") + QString(QChar(252)) +
    QChar(228) + QChar(246) + QChar(196) + QChar(214) + QChar(220) + QChar(223);

namespace {

// The differences between the file and the directory check.
struct NameKind {
    platform::Boolean (*exists)(const QString&);
    bool directory;
    QString caption;
    QString endMessage;
    QString charMessage;
    QString routine;
    QString failMessage;
};

platform::Boolean fileExistsLoud(const QString& name) {
    return blnFileExists(name, platform::vbFalse);
}

bool isLetter(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// Eight characters, a dot and at most three more, from the allowed set.
bool isShortName(const QString& part) {
    // A dot after the ninth character, a second dot, or more than 12 characters rejects the part:
    // "README.TXT" passes, while "LONGFILENAME.TXT" has its dot at 12 and fails.
    const qsizetype dot = part.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (dot + 1 > 9 || part.indexOf(QLatin1Char('.'), dot + 1) >= 0 || part.size() > 12) {
            return false;
        }
    } else if (part.size() > 8) {
        return false;
    }
    for (const QChar c : part) {
        // Characters are compared upper-cased, so lower-case letters pass as their capitals.
        if (!kNameCharacters.contains(c.toUpper())) {
            return false;
        }
    }
    return true;
}

// Makes the name's drive current for a moment, as the check of a drive that answers.
bool driveAnswers(const QString& name, bool show, const QString& caption) {
    // Stays a null character when the current directory cannot be read, and then no drive is
    // restored.
    QChar oldDrive;
    try {
        oldDrive = platform::files::CurDir().at(0).toUpper();
    } catch (const platform::RuntimeError&) {
    }
    auto box = [&](const QString& text) {
        if (show) {
            platform::ui::MsgBox(text, platform::ui::vbOKOnly, caption);
        }
    };
    if (name.size() < 2 || name.at(1) != QLatin1Char(':')) {
        box(QStringLiteral("Invalid Drive"));
        return false;
    }
    // A non-letter drive fails without a box.
    if (!isLetter(name.at(0).toUpper())) {
        return false;
    }
    try {
        platform::files::ChDrive(name.left(1));
    } catch (const platform::RuntimeError&) {
        box(QStringLiteral("Drive '") + name.at(0) + QStringLiteral("' invalid or unavailabe"));
        return false;
    }
    // The earlier drive is made current again, so the check leaves it unchanged.
    if (isLetter(oldDrive)) {
        platform::files::ChDrive(QString(oldDrive));
    }
    return true;
}

platform::Boolean nameValid(const QString& name, std::int16_t intShow, const NameKind& kind) {
    const bool show = intShow != 0;
    auto box = [&](const QString& text) {
        if (show) {
            platform::ui::MsgBox(text, platform::ui::vbOKOnly, kind.caption);
        }
    };
    try {
        bool valid = true;
        // An existing name fails the later checks, but the answer at the end accepts it anyway.
        const bool exists = platform::isTrue(kind.exists(name));
        if (exists) {
            valid = false;  // skips the checks below
        }
        // These two checks run whatever valid holds, so both boxes can appear for one name.
        if (platform::Trim(name).isEmpty()) {
            valid = false;
            box(QStringLiteral("Empty String"));
        }
        if (name.endsWith(QLatin1Char('\\')) != kind.directory) {
            valid = false;
            box(kind.endMessage);
        }
        if (valid) {
            valid = driveAnswers(name, show, kind.caption);
        }
        if (valid && (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
                      name.contains(QLatin1Char(' ')) || name.contains(QLatin1String("\\\\")))) {
            valid = false;
            box(kind.charMessage);
        }
        // A bare drive root such as "C:\" has no parts to check; otherwise the text after the
        // first three characters is split on backslashes.
        if (valid && !(name.size() == 3 && name.endsWith(QLatin1Char('\\')))) {
            QStringList parts;
            std::int16_t count = 0;
            valid =
                platform::isTrue(blnBreakApart(name.mid(3), QStringLiteral("\\"), parts, count));
            for (const QString& part : parts) {
                if (!valid) {
                    break;
                }
                valid = isShortName(part);
            }
        }
        return platform::toBoolean(exists || valid);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), kind.routine, kind.failMessage, {});
        return platform::vbFalse;
    }
}

}  // namespace

platform::Boolean blnFileValid(const QString& strName, std::int16_t intShowMessages) {
    // File names must not end in a backslash and are tested with blnFileExists.
    static const NameKind kFile{
        fileExistsLoud,
        false,
        QStringLiteral("Invalid File Name"),
        QStringLiteral("File name ends in a '\\'"),
        QStringLiteral("File names cannot contain '*','?','\\\\' or spaces"),
        QStringLiteral("blnFileValid"),
        QStringLiteral("Filename is not valid.")};
    return nameValid(strName, intShowMessages, kFile);
}

platform::Boolean blnDirValid(const QString& strName, std::int16_t intShowMessages) {
    // Directory names must end in a backslash and are tested with blnDirExists.
    static const NameKind kDir{
        blnDirExists,
        true,
        QStringLiteral("Invalid Directory Name"),
        QStringLiteral("Directory name must end in a '\\'"),
        QStringLiteral("Directory names cannot contain '*','?','\\\\' or spaces"),
        QStringLiteral("blnDirValid"),
        QStringLiteral("Unable to validate Directory.")};
    return nameValid(strName, intShowMessages, kDir);
}

platform::Boolean blnDirExists(const QString& strName) {
    try {
        // The directory search must find something before the form of the name is looked at.
        if (platform::files::Dir(strName, platform::files::vbDirectory).isEmpty()) {
            return platform::vbFalse;
        }
        // A wildcard pattern can match in the search, so such names and blank ones are refused
        // after it.
        if (strName.contains(QLatin1Char('?')) || strName.contains(QLatin1Char('*')) ||
            platform::Trim(strName).isEmpty()) {
            return platform::vbFalse;
        }
        return platform::toBoolean(strName.endsWith(QLatin1Char('\\')));
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnDirExists"), {},
                  QStringLiteral("Error"));
        return platform::vbFalse;
    }
}

}  // namespace utilities
