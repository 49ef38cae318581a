#pragma once
// The dialogs speak Windows paths to their callers and host paths to Qt.
#include <QString>

namespace platform::comdlg {

// Host form of a Windows path a caller preset; empty when it names nothing the host can reach,
// so the dialog simply opens in its default place.
QString hostPathOrEmpty(const QString& windowsPath);

// True for a preset name that is a pattern ("*.mdb") rather than a file.
bool isPattern(const QString& name);

}  // namespace platform::comdlg
