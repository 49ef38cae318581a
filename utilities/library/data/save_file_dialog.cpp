#include "utilities/library/data/save_file_dialog.h"

#include "platform/comdlg/comdlg32.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"
#include "utilities/settings/open_file_dialog.h"

namespace utilities {

namespace {
constexpr int kBufferSize = 260;
// Hook and template bits and everything above the platform's highest option are dropped.
constexpr std::int32_t kFlagMask = 0x1FF1F;

QByteArray buffer(const QString& text) {
    if (text.size() > kBufferSize) {
        platform::raiseError(platform::err::InvalidProcedureCall, {},
                             QStringLiteral("bSaveFileDialog"));
    }
    return platform::toAnsi(padBuffer(text));
}
}  // namespace

platform::Boolean bSaveFileDialog(QString& strFileName, QString* vntFileTitle,
                                  std::int32_t* vntFlags, QWidget* vntOwner,
                                  const std::optional<QString>& vntFilter,
                                  const std::optional<std::int32_t>& vntFilterIndex,
                                  const std::optional<QString>& vntInitDir,
                                  const std::optional<QString>& vntTitle,
                                  const std::optional<QString>& vntDefExt) {
    using platform::toAnsi;
    namespace cd = platform::comdlg;

    cd::OPENFILENAME ofn;
    ofn.lStructSize = cd::kOpenFileNameSize;
    ofn.hwndOwner = vntOwner;
    if (vntInitDir) {
        ofn.lpstrInitialDir = toAnsi(*vntInitDir);
    }
    if (vntTitle) {
        ofn.lpstrTitle = toAnsi(*vntTitle);
    }
    if (vntDefExt) {
        ofn.lpstrDefExt = toAnsi(*vntDefExt);
    }
    QString filter = vntFilter.value_or(QStringLiteral("All (*.*)| *.*"));
    filter.replace(QLatin1Char('|'), QChar(0));
    ofn.lpstrFilter = toAnsi(filter + QChar(0) + QChar(0));
    ofn.nFilterIndex = vntFilterIndex.value_or(1);
    ofn.lpstrFile = buffer(strFileName);
    ofn.nMaxFile = kBufferSize;
    ofn.lpstrFileTitle = buffer(vntFileTitle ? *vntFileTitle : QString());
    ofn.nMaxFileTitle = kBufferSize;
    ofn.Flags = (vntFlags ? *vntFlags : 0) & kFlagMask;

    const bool chosen = cd::GetSaveFileNameA(ofn) != 0;
    strFileName = chosen ? strTrimNull(platform::fromAnsi(ofn.lpstrFile)) : QString();
    if (vntFileTitle) {
        *vntFileTitle = chosen ? strTrimNull(platform::fromAnsi(ofn.lpstrFileTitle)) : QString();
    }
    if (vntFlags) {
        *vntFlags = chosen ? ofn.Flags : 0;
    }
    return platform::toBoolean(chosen);
}

}  // namespace utilities
