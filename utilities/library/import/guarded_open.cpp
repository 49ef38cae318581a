/*
 * Opens a file by number once the mode, access and lock codes form an accepted combination. Disk
 * failures are turned into message boxes. A bad combination is refused without any message. After
 * that, each failed Open is looked up in diskMessage. A known failure shows its prepared text, and
 * only a Retry answer sends control round the loop again. An unknown failure goes to ShowError and
 * ends the attempt with vbFalse.
 */
#include "utilities/library/import/guarded_open.h"

#include <optional>

#include "platform/files/file_numbers.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace files = platform::files;
namespace ui = platform::ui;

namespace {

// Lock codes 0 to 4 are allowed with every mode, and access 0 is allowed with every mode. Input
// also takes 1, Output takes 2, Append takes 2 or 3, and Random and Binary take anything from 0 to
// 3. Example: kModeInput with access 2 gives false, so blnOpenFile returns vbFalse and shows
// nothing.
bool accepted(std::int16_t mode, std::int16_t access, std::int16_t lock) {
    if (lock < 0 || lock > 4) {
        return false;
    }
    switch (mode) {
        case kModeRandom:
        case kModeBinary:
            return access >= 0 && access <= 3;
        case kModeInput:
            return access == 0 || access == 1;
        case kModeOutput:
            return access == 0 || access == 2;
        case kModeAppend:
            return access == 0 || access == 2 || access == 3;
        // A mode outside 0 to 4 is refused here, which keeps modeOf's index inside its five-entry
        // table.
        default:
            return false;
    }
}

files::OpenMode modeOf(std::int16_t mode) {
    static constexpr files::OpenMode kModes[] = {files::OpenMode::Random, files::OpenMode::Binary,
                                                 files::OpenMode::Input, files::OpenMode::Output,
                                                 files::OpenMode::Append};
    // The kMode constants 0 to 4 follow the table's order. This relies on accepted having already
    // rejected any other code.
    return kModes[mode];
}

struct DiskMessage {
    QString text;
    int style;
};

std::optional<DiskMessage> diskMessage(std::int32_t number) {
    // Failures that may clear with the user's help, such as a missing disk, get Retry and Cancel.
    // The others get only OK, whose answer is never vbRetry, so the open gives up after one
    // message.
    const int retry = ui::vbRetryCancel | ui::vbExclamation;
    switch (number) {
        case platform::err::DeviceUnavailable:
            return DiskMessage{QStringLiteral("That device is unavailable!"), retry};
        case platform::err::DiskNotReady:
            return DiskMessage{QStringLiteral("Please insert a disk in the drive!"), retry};
        case platform::err::DeviceIOError:
            return DiskMessage{QStringLiteral("An internal Disk Error occurred!"), retry};
        case platform::err::DiskFull:
            return DiskMessage{QStringLiteral("The Disk is full. Do you want to continue?"), retry};
        case platform::err::BadFileNameOrNumber:
        case platform::err::BadFileName:
            return DiskMessage{QStringLiteral("The file name is illegal!"), ui::vbOKOnly};
        case platform::err::PathNotFound:
            return DiskMessage{QStringLiteral("The path does not exist!"), ui::vbOKOnly};
        case platform::err::BadFileMode:
            return DiskMessage{QStringLiteral("The file cannot be opened for that type of access!"),
                               ui::vbOKOnly};
        case platform::err::FileAlreadyOpen:
            return DiskMessage{QStringLiteral("The file is already open!"), ui::vbOKOnly};
        case platform::err::InputPastEndOfFile:
            return DiskMessage{
                QStringLiteral("This file has a nonstandard end-of-file marker, or an attempt was "
                               "made to read beyound the end-of-file marker!"),
                ui::vbOKOnly};
        default:
            // No prepared text: blnOpenFile reports the failure through ShowError instead.
            return std::nullopt;
    }
}

}  // namespace

platform::Boolean blnOpenFile(std::int16_t& intFileNumber, const QString& strFileName,
                              std::int16_t intMode, std::int16_t intAccess, std::int16_t intLock,
                              std::int16_t intRecordLength) {
    if (!accepted(intMode, intAccess, intLock)) {
        return platform::vbFalse;
    }
    // Only Random files have records; every other mode opens without a length.
    const int recordLength = intMode == kModeRandom && intRecordLength > 0 ? intRecordLength : 0;
    for (;;) {
        try {
            // The access and lock codes are passed as the platform enums' underlying values, so
            // the accepted ranges above must line up with those enums.
            files::Open(strFileName, modeOf(intMode), intFileNumber,
                        static_cast<files::OpenAccess>(intAccess),
                        static_cast<files::OpenLock>(intLock), recordLength);
            return platform::vbTrue;
        } catch (const platform::RuntimeError& e) {
            const auto message = diskMessage(e.number());
            if (!message) {
                ShowError(platform::errorNumber16(e.number()), {},
                          QStringLiteral("File Open Error"), QStringLiteral("Error"));
                return platform::vbFalse;
            }
            if (ui::MsgBox(message->text, message->style, QStringLiteral("Disk Error")) !=
                ui::vbRetry) {
                return platform::vbFalse;
            }
        }
    }
}

}  // namespace utilities
