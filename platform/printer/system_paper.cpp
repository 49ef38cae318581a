#include "platform/printer/system_paper.h"

#include <paper.h>

#include <QFileInfo>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform::printer {

namespace {

std::optional<QPageSize> paperNamed(const QByteArray& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const struct paper* known = paperinfo(name.constData());
    if (known == nullptr) {
        return std::nullopt;
    }
    // Matched to the standard size of the same measure, so a PDF viewer names it "A4".
    return QPageSize(QSizeF(paperpswidth(known), paperpsheight(known)), QPageSize::Point,
                     QString::fromLatin1(papername(known)));
}

// libpaper answers with its compiled-in default when no setting exists; that default is no
// choice of this system's, so the locale decides instead.
std::optional<QPageSize> configuredPaper() {
    if (const auto fromUser = paperNamed(qgetenv("PAPERSIZE").trimmed())) {
        return fromUser;
    }
    const char* file = systempapersizefile();
    if (file == nullptr || !QFileInfo(QString::fromLocal8Bit(file)).isFile()) {
        return std::nullopt;
    }
    const std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
    return name ? paperNamed(QByteArray(name.get()).trimmed()) : std::nullopt;
}

}  // namespace

QPageSize systemPaperSize(const QLocale& locale) {
    paperinit();
    const std::optional<QPageSize> configured = configuredPaper();
    paperdone();
    if (configured) {
        return *configured;
    }
    const bool imperial = locale.measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(imperial ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace platform::printer
