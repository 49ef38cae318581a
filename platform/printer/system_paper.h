#pragma once
// The paper a document is set on when no print queue names its own: the user's PAPERSIZE,
// else the system's paper setting (the file PAPERCONF names, else /etc/papersize), else the
// locale's measurement (US Letter for the US system, A4 otherwise).
#include <QLocale>
#include <QPageSize>

namespace platform::printer {

QPageSize systemPaperSize(const QLocale& locale = QLocale::system());

}  // namespace platform::printer
