/*
 * Picks a document's default page size from three sources, stopping at the first that names a
 * known paper: the PAPERSIZE variable, then the first meaningful word of the paper file, then the
 * locale's measurement system. The variable and the file both go through paperNamed, which looks
 * the name up in a fixed table mapping paper names to Qt's standard sizes. An unknown or empty
 * name counts as no answer, so the search moves on to the next source.
 */
#include "platform/printer/system_paper.h"

#include <QFile>
#include <optional>
#include <utility>

namespace platform::printer {

namespace {

// The paper names of the system's paper setting, each with the standard size of the same
// measure (so a PDF viewer names it "A4"); the names are matched case-insensitively.
const std::pair<const char*, QPageSize::PageSizeId> kPaperNames[] = {
    {"a0", QPageSize::A0},
    {"a1", QPageSize::A1},
    {"a2", QPageSize::A2},
    {"a3", QPageSize::A3},
    {"a4", QPageSize::A4},
    {"a5", QPageSize::A5},
    {"a6", QPageSize::A6},
    {"a7", QPageSize::A7},
    {"a8", QPageSize::A8},
    {"a9", QPageSize::A9},
    {"a10", QPageSize::A10},
    {"b0", QPageSize::B0},
    {"b1", QPageSize::B1},
    {"b2", QPageSize::B2},
    {"b3", QPageSize::B3},
    {"b4", QPageSize::B4},
    {"b5", QPageSize::B5},
    {"b6", QPageSize::B6},
    {"b7", QPageSize::B7},
    {"b8", QPageSize::B8},
    {"b9", QPageSize::B9},
    {"b10", QPageSize::B10},
    {"c2", QPageSize::EnvelopeC2},
    {"c3", QPageSize::EnvelopeC3},
    {"c4", QPageSize::EnvelopeC4},
    {"c5", QPageSize::EnvelopeC5},
    {"c6", QPageSize::EnvelopeC6},
    {"c7", QPageSize::EnvelopeC7},
    {"dl", QPageSize::EnvelopeDL},
    {"comm10", QPageSize::Envelope10},
    {"monarch", QPageSize::EnvelopeMonarch},
    {"letter", QPageSize::Letter},
    {"note", QPageSize::Note},
    {"legal", QPageSize::Legal},
    {"executive", QPageSize::ExecutiveStandard},  // 7.25 x 10.5 in
    {"statement", QPageSize::Statement},
    {"halfletter", QPageSize::Statement},
    {"11x17", QPageSize::Tabloid},
    {"tabloid", QPageSize::Tabloid},
    {"ledger", QPageSize::Ledger},
    {"folio", QPageSize::FanFoldGermanLegal},  // 8.5 x 13 in
    {"flsa", QPageSize::FanFoldGermanLegal},
    {"flse", QPageSize::FanFoldGermanLegal},
    {"quarto", QPageSize::Quarto},
    {"10x14", QPageSize::Imperial10x14},
    {"archa", QPageSize::ArchA},
    {"archb", QPageSize::ArchB},
    {"archc", QPageSize::ArchC},
    {"archd", QPageSize::ArchD},
    {"arche", QPageSize::ArchE},
    {"csheet", QPageSize::AnsiC},
    {"dsheet", QPageSize::AnsiD},
    {"esheet", QPageSize::AnsiE},
};

// A linear search where several names can give the same size; "halfletter" and "statement", for
// example, both give Statement.
std::optional<QPageSize> paperNamed(const QByteArray& name) {
    // Trimming and lowering make " A4\n" match "a4". An empty name, as from an unset variable,
    // matches nothing and gives nullopt.
    const QByteArray key = name.trimmed().toLower();
    for (const auto& [known, id] : kPaperNames) {
        if (key == known) {
            return QPageSize(id);
        }
    }
    return std::nullopt;
}

// The paper file names its paper on its first line that holds more than blanks and a comment.
std::optional<QPageSize> paperOfFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives nullopt, and the caller then falls back to the locale.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    // A line longer than this comes back in pieces, and each later piece is read as a line of its
    // own.
    constexpr qint64 kLongestLine = 4096;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(kLongestLine);
        // Everything from '#' on is dropped, so "a4 # default" leaves "a4 ".
        if (const qsizetype comment = line.indexOf('#'); comment >= 0) {
            line.truncate(comment);
        }
        // simplified collapses runs of blanks. Splitting an empty line still yields one empty
        // word, so first() always has an element.
        const QList<QByteArray> words = line.simplified().split(' ');
        // Blank and comment-only lines are skipped. The first line with a word decides, even when
        // paperNamed does not know that word; later lines are never read.
        if (!words.first().isEmpty()) {
            return paperNamed(words.first());
        }
    }
    return std::nullopt;
}

// The paper file is PAPERCONF's when that is set, the system's otherwise.
QString paperFilePath() {
    // An empty PAPERCONF counts the same as an unset one.
    const QString named = qEnvironmentVariable("PAPERCONF");
    return named.isEmpty() ? QStringLiteral("/etc/papersize") : named;
}

}  // namespace

QPageSize systemPaperSize(const QLocale& locale) {
    // An unset or unknown PAPERSIZE falls through to the file.
    if (const auto fromUser = paperNamed(qgetenv("PAPERSIZE"))) {
        return *fromUser;
    }
    if (const auto fromSystem = paperOfFile(paperFilePath())) {
        return *fromSystem;
    }
    // Only the US imperial system gives Letter; the UK imperial system gets A4.
    const bool imperial = locale.measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(imperial ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace platform::printer
