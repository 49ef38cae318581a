/*
 * Fills the platform's open or save record from Qt strings and reads the results back. The filter
 * becomes a NUL-separated ANSI list, the name and title go into 260-character NUL-padded buffers,
 * and the flags are masked before the call. On return the buffers are cut at their first NUL; when
 * no file is chosen, the name, title and flags handed in are all cleared.
 */
#include "utilities/settings/open_file_dialog.h"

#include "platform/comdlg/comdlg32.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"

namespace utilities {

namespace {
// The buffer length in characters, passed again as nMaxFile and nMaxFileTitle.
constexpr int kBufferSize = 260;
// Hook and template bits and everything above the platform's highest option are dropped.
constexpr std::int32_t kFlagMask = 0x1FF1F;
}  // namespace

QString strTrimNull(const QString& text) {
    // Example: "abc" followed by NULs gives "abc"; text without a NUL comes back whole.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString padBuffer(const QString& text) {
    // Ten characters get 250 NULs; text of 260 or more gets none, because the count is clamped at
    // zero.
    return text + QString(std::max<qsizetype>(0, kBufferSize - text.size()), QChar(0));
}

namespace {
// A record buffer: the platform pads with a negative count when the text is too long, which it
// refuses with error 5.
QByteArray recordBuffer(const QString& text) {
    // Checked before padding, because padBuffer leaves an over-long text unpadded without any
    // complaint.
    if (text.size() > kBufferSize) {
        platform::raiseError(platform::err::InvalidProcedureCall);
    }
    return platform::toAnsi(padBuffer(text));
}
}  // namespace

platform::Boolean bFileNameDialog(FileNameDialog kind, QString& fileName, QString* fileTitle,
                                  std::int32_t* flags, QWidget* owner,
                                  const std::optional<QString>& filter,
                                  const std::optional<std::int32_t>& filterIndex,
                                  const std::optional<QString>& initialDir,
                                  const std::optional<QString>& title,
                                  const std::optional<QString>& defaultExt) {
    using platform::toAnsi;
    namespace cd = platform::comdlg;

    cd::OPENFILENAME ofn;
    // The size field tells the platform which record layout it is being given.
    ofn.lStructSize = cd::kOpenFileNameSize;
    ofn.hwndOwner = owner;
    if (initialDir) {
        ofn.lpstrInitialDir = toAnsi(*initialDir);
    }
    if (title) {
        ofn.lpstrTitle = toAnsi(*title);
    }
    if (defaultExt) {
        ofn.lpstrDefExt = toAnsi(*defaultExt);
    }
    QString filterText = filter.value_or(QStringLiteral("All (*.*)| *.*"));
    // Example: the default "All (*.*)| *.*" becomes "All (*.*)", NUL, " *.*"; the two trailing
    // NULs end the list.
    filterText.replace(QLatin1Char('|'), QChar(0));
    ofn.lpstrFilter = toAnsi(filterText + QChar(0) + QChar(0));
    // Filter indexes count from 1, so the default picks the first description and pattern pair.
    ofn.nFilterIndex = filterIndex.value_or(1);
    // The incoming name pre-fills the dialog's file box.
    ofn.lpstrFile = recordBuffer(fileName);
    ofn.nMaxFile = kBufferSize;
    ofn.lpstrFileTitle = recordBuffer(fileTitle ? *fileTitle : QString());
    ofn.nMaxFileTitle = kBufferSize;
    // The caller's flags are masked; with no flags pointer, none are set.
    ofn.Flags = (flags ? *flags : 0) & kFlagMask;

    const bool chosen = (kind == FileNameDialog::Save ? cd::GetSaveFileNameA(ofn)
                                                      : cd::GetOpenFileNameA(ofn)) != 0;
    // Each buffer is converted back and cut at its first NUL, dropping the padding.
    fileName = chosen ? strTrimNull(platform::fromAnsi(ofn.lpstrFile)) : QString();
    if (fileTitle) {
        *fileTitle = chosen ? strTrimNull(platform::fromAnsi(ofn.lpstrFileTitle)) : QString();
    }
    if (flags) {
        *flags = chosen ? ofn.Flags : 0;
    }
    return platform::toBoolean(chosen);
}

// The same routine as bFileNameDialog, with the kind fixed to Open.
platform::Boolean bOpenFileDialog(QString& fileName, QString* fileTitle, std::int32_t* flags,
                                  QWidget* owner, const std::optional<QString>& filter,
                                  const std::optional<std::int32_t>& filterIndex,
                                  const std::optional<QString>& initialDir,
                                  const std::optional<QString>& title,
                                  const std::optional<QString>& defaultExt) {
    return bFileNameDialog(FileNameDialog::Open, fileName, fileTitle, flags, owner, filter,
                           filterIndex, initialDir, title, defaultExt);
}

}  // namespace utilities
