/*
 * Loads a whole text file into the "text" property of any object, and builds a file name with
 * another extension. blnFileToTextBox opens the file as number 1 and clears the property. It then
 * reads LOF characters in one Input call and closes the file, with an hourglass pointer shown
 * while it works.
 */
#include "utilities/library/import/file_to_text_box.h"

#include <QObject>
#include <QVariant>

#include "platform/files/file_numbers.h"
#include "platform/runtime/error.h"
#include "platform/runtime/trim.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

namespace files = platform::files;
namespace ui = platform::ui;

namespace {

// Each step runs whatever the one before it met.
template <class Step>
void ignoringErrors(Step step) {
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

}  // namespace

platform::Boolean blnFileToTextBox(const QString& strFileName, QObject& control) {
    constexpr int kFileNumber = 1;
    try {
        files::Open(strFileName, files::OpenMode::Input, kFileNumber);
    } catch (const platform::RuntimeError&) {
        ui::MsgBox(QStringLiteral("Cannot open the File: ") + strFileName, ui::vbExclamation,
                   QString());
        return platform::vbFalse;
    }
    ui::setAppPointer(ui::vbHourglass);
    // Cleared first, so a failed read leaves the control empty rather than holding earlier text.
    control.setProperty("text", QString());
    ignoringErrors(
        [&] { control.setProperty("text", files::Input(files::LOF(kFileNumber), kFileNumber)); });
    // The close runs even after a failed read, and the result is vbTrue either way: only a failure
    // to open is reported.
    ignoringErrors([&] { files::Close(kFileNumber); });
    ui::setAppPointer(ui::vbDefault);
    return platform::vbTrue;
}

// The path and base name as strPathof and strBaseof return them, a dot, then at most the last
// three characters of the trimmed extension. The extension " csv " gives ".csv", and "html" gives
// ".tml".
QString strChangeExt(const QString& strFileName, const QString& strExtension) {
    return strPathof(strFileName) + strBaseof(strFileName) + QStringLiteral(".") +
           platform::Trim(strExtension).right(3);
}

}  // namespace utilities
