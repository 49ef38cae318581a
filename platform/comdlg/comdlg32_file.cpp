/*
 * Implements the ANSI open and save calls over OPENFILENAME. The record's filter list, title,
 * default extension, start folder and preset name become a file-dialog request, and the chosen
 * path is written back as a Windows path, together with its title and offsets. Both public calls
 * share runFileDialog and differ only in the dialog kind.
 */
#include <QList>
#include <QPair>

#include "platform/comdlg/comdlg32.h"
#include "platform/comdlg/dialog_paths.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"
#include "platform/ui/ui_host.h"

namespace platform::comdlg {

namespace {

// Text of a NUL-terminated buffer.
QString bufferText(const QByteArray& buffer) {
    const qsizetype end = buffer.indexOf('\0');
    return platform::fromAnsi(end < 0 ? buffer : buffer.left(end));
}

QList<QPair<QString, QString>> filterPairs(const QByteArray& filter) {
    QList<QPair<QString, QString>> pairs;
    const QList<QByteArray> parts = filter.split('\0');
    // Pairs stop at the first empty description, which is where the list's double NUL ends it; a
    // description with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        pairs.append({platform::fromAnsi(parts[i]), platform::fromAnsi(parts[i + 1]).trimmed()});
    }
    return pairs;
}

// Writes text into a buffer of the record, NUL-padded to its size; false when it does not fit.
bool fillBuffer(QByteArray& buffer, std::int32_t size, const QByteArray& text) {
    // The text needs one byte more for its NUL: with size 10, a 9-byte path fits and a 10-byte one
    // does not.
    if (text.size() + 1 > size) {
        return false;
    }
    buffer = text + QByteArray(size - text.size(), '\0');
    return true;
}

std::int32_t runFileDialog(OPENFILENAME& ofn, ui::FileDialogRequest::Kind kind) {
    if (ofn.lStructSize != kOpenFileNameSize || ofn.nMaxFile <= 0) {
        return 0;
    }
    ui::FileDialogRequest request;
    request.kind = kind;
    request.owner = ofn.hwndOwner;
    request.filters = filterPairs(ofn.lpstrFilter);
    // Filter indexes count from 1; 0 or less selects the first filter.
    request.filterIndex = ofn.nFilterIndex > 0 ? ofn.nFilterIndex : 1;
    request.fileMustExist = (ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    request.overwritePrompt = (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
    if (ofn.lpstrTitle) {
        request.title = platform::fromAnsi(*ofn.lpstrTitle);
    }
    if (ofn.lpstrDefExt) {
        request.defaultExt = platform::fromAnsi(*ofn.lpstrDefExt);
    }
    if (ofn.lpstrInitialDir) {
        request.initialDir = hostPathOrEmpty(platform::fromAnsi(*ofn.lpstrInitialDir));
    }
    const QString preset = bufferText(ofn.lpstrFile);
    // A preset such as "*.mdb" names no file, so it is not passed on as one.
    if (!isPattern(preset)) {
        request.fileName = hostPathOrEmpty(preset);
    }

    const auto answer = ui::host().fileDialog(request);
    if (!answer) {
        return 0;
    }
    const QString path = files::toWindowsPath(answer->path);
    // With no backslash, slash is -1 and the whole path becomes the title.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    const QString title = path.mid(slash + 1);
    // A path too long for the buffer makes the call return 0 even though the user chose a file.
    if (!fillBuffer(ofn.lpstrFile, ofn.nMaxFile, platform::toAnsi(path))) {
        return 0;
    }
    if (ofn.nMaxFileTitle > 0) {
        // A title that does not fit leaves lpstrFileTitle as it was and does not fail the call.
        fillBuffer(ofn.lpstrFileTitle, ofn.nMaxFileTitle, platform::toAnsi(title));
    }
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    // For C:\Data\a.mdb, slash is 7 and dot is 1, so nFileOffset is 8 and nFileExtension is 10,
    // the index of "mdb". A title without a dot gives 0.
    ofn.nFileOffset = static_cast<std::int16_t>(slash + 1);
    ofn.nFileExtension = static_cast<std::int16_t>(dot < 0 ? 0 : slash + 1 + dot + 1);
    ofn.nFilterIndex = answer->filterIndex;
    return 1;
}

}  // namespace

std::int32_t GetOpenFileNameA(OPENFILENAME& ofn) {
    return runFileDialog(ofn, ui::FileDialogRequest::Kind::Open);
}

std::int32_t GetSaveFileNameA(OPENFILENAME& ofn) {
    return runFileDialog(ofn, ui::FileDialogRequest::Kind::Save);
}

}  // namespace platform::comdlg
