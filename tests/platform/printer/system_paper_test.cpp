// The paper of a document no print queue sets: the user's PAPERSIZE, then the system's paper
// file (PAPERCONF points it at a file of the test's own), then the locale.
#include "platform/printer/system_paper.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "platform/printer/printer.h"

using namespace platform::printer;

namespace {

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    // Whether the variable was set, and its old value, are recorded before it changes, so the
    // destructor can tell an unset variable from one set to empty.
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Puts back the old value, or unsets the variable if it was not set before.
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // Copying is deleted so that exactly one object restores each variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Gives each test a temporary folder for paper files. paperFile always writes to the same name,
// and opening for writing truncates, so each call replaces the previous file.
class SystemPaper : public ::testing::Test {
  protected:
    // A paper file of the test's own holding text; its path.
    QByteArray paperFile(const QByteArray& text) {
        const QString path = dir_.filePath("papersize");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Returned in the file system's encoding, ready to be put into PAPERCONF.
        return QFile::encodeName(path);
    }
    // A path in the temporary folder that is never created, for the cases with no paper file.
    QByteArray noPaperFile() const { return QFile::encodeName(dir_.filePath("none")); }

    QTemporaryDir dir_;
};

// Two locales whose papers differ when nothing else decides: Letter for the US locale, A4 for the
// German one.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGermany(QLocale::German, QLocale::Germany);

}  // namespace

TEST_F(SystemPaper, ThePapersizeVariableThenThePaperFileThenTheLocale) {
    struct Case {
        const char* name;
        std::optional<QByteArray> papersize;
        std::optional<QByteArray> fileText;  // nullopt: no paper file
        QLocale locale;
        QPageSize::PageSizeId expected;
    };
    // Order traced by the cases: a known PAPERSIZE wins, in any case. An empty or unknown one
    // falls to the paper file, whose first word on the first line that is neither blank nor a
    // comment counts, again in any case. An unknown or missing paper there falls to the locale.
    const Case cases[] = {
        {"the variable wins over file and locale", "a5", "letter\n", kUs, QPageSize::A5},
        {"the variable's case does not matter", "Legal", std::nullopt, kGermany, QPageSize::Legal},
        {"the file wins over the locale", std::nullopt, "a4\n", kUs, QPageSize::A4},
        {"the file's comment lines are skipped", std::nullopt, "# paper\nletter\n", kGermany,
         QPageSize::Letter},
        {"no setting: a US locale", std::nullopt, std::nullopt, kUs, QPageSize::Letter},
        {"no setting: a metric locale", std::nullopt, std::nullopt, kGermany, QPageSize::A4},
        {"an unknown paper is no setting", "napkin", std::nullopt, kUs, QPageSize::Letter},
        {"an unknown variable falls to the file", "napkin", "a4\n", kUs, QPageSize::A4},
        {"an empty variable falls to the file", "", "legal\n", kGermany, QPageSize::Legal},
        {"an unknown file's paper falls to the locale", std::nullopt, "napkin\n", kGermany,
         QPageSize::A4},
        {"a file of blanks and comments falls to the locale", std::nullopt, "\n  \n# a4\n", kUs,
         QPageSize::Letter},
        {"the file's name is its first word, in any case", std::nullopt,
         "\n  A3  # the office's\nletter\n", kUs, QPageSize::A3},
        {"the file's US names", std::nullopt, "executive\n", kGermany,
         QPageSize::ExecutiveStandard},
    };
    for (const Case& c : cases) {
        // PAPERCONF is set even without a paper file, to the missing path, so the machine's own
        // paper file is never read. Both variables are restored at the end of each iteration.
        const QByteArray file = c.fileText ? paperFile(*c.fileText) : noPaperFile();
        const ScopedEnvironment papersize("PAPERSIZE", c.papersize);
        const ScopedEnvironment paperconf("PAPERCONF", file);
        EXPECT_EQ(systemPaperSize(c.locale).id(), c.expected) << c.name;
    }
}

TEST_F(SystemPaper, TheWrittenPdfIsOnThatPaper) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    // Each case rebuilds the current printer after the variables are set, so the paper is chosen
    // afresh. pdfinfo's size in points must match: A5 is 420 x 595, Letter 612 x 792, A4 595 x
    // 842.
    struct Case {
        const char* name;
        std::optional<QByteArray> papersize;
        QByteArray fileText;
        const char* pageSize;  // as pdfinfo gives it, in points
    };
    const Case cases[] = {
        {"PAPERSIZE", "a5", "letter\n", "420 x 595 pts"},
        {"the paper file", std::nullopt, "letter\n", "612 x 792 pts"},
        {"the paper file, metric", std::nullopt, "a4\n", "595 x 842 pts"},
    };
    for (const Case& c : cases) {
        const ScopedEnvironment papersize("PAPERSIZE", c.papersize);
        const ScopedEnvironment paperconf("PAPERCONF", paperFile(c.fileText));
        resetCurrentPrinter();
        Printer& printer = currentPrinter();
        printer.setDocumentName(QStringLiteral("Paper %1").arg(c.name));
        printer.Print("On the system's paper");
        printer.EndDoc();
        QProcess info;
        info.start("pdfinfo", {printer.lastOutputFile()});
        info.waitForFinished(20000);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // Takes the text after "Page size:" up to an opening parenthesis or the line end, trimmed,
        // so a trailing paper name in brackets is dropped.
        const auto size = QRegularExpression("Page size:\\s+([^\\n(]+?)\\s*(\\(|\\n)").match(text);
        EXPECT_EQ(size.captured(1).toStdString(), c.pageSize) << c.name << "\n" << text.toStdString();
        // Each case's PDF is removed so the next case cannot pick up a file under an earlier name.
        QFile::remove(printer.lastOutputFile());
    }
    // A last reset, after the variables are restored, so later tests get a printer built from the
    // restored environment.
    resetCurrentPrinter();
}
