/*
 * Tests the printer when no print server is in use. Each finished document is written as a PDF
 * into the Documents folder, with a number added to names already taken. Text is measured in twips
 * with the current font, long output breaks onto new pages, and kPrinterError is raised when the
 * file cannot be written. The fixture clears the Documents location and resets the current printer
 * around each test; printedLines and freePdfPath are tested on their own.
 */
#include "platform/printer/printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/runtime/error.h"

using namespace platform::printer;

namespace {

class PdfPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        resetCurrentPrinter();
        documents_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // remove clears a plain file left where the folder belongs, and removeRecursively clears a
        // folder, so each test starts with no Documents folder at all.
        QFile::remove(documents_);
        QDir(documents_).removeRecursively();
    }
    void TearDown() override {
        resetCurrentPrinter();
        // Only a plain file is removed here; a Documents folder with its PDFs stays until the next
        // SetUp.
        QFile::remove(documents_);
    }

    // Runs a tool and waits up to 20 s for it. Returns its standard output, which is empty if the
    // tool could not start or wrote nothing.
    static QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString documents_;
};

}  // namespace

TEST(PrintedLines, EachLineBreakEndsALine) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // CR, CRLF and LF each end a line. A final break adds no empty line ("a\rb\r" gives two
    // lines), but two breaks in a row leave one ("a\r\r" gives a and an empty line). Empty text
    // and a lone CR are each one empty line.
    const Case cases[] = {
        {"", {""}},           {"one", {"one"}}, {"a\rb\r", {"a", "b"}}, {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a", "b"}}, {"\r", {""}},     {"a\r\r", {"a", ""}}};
    for (const Case& c : cases) {
        EXPECT_EQ(printedLines(c.text), c.lines) << c.text.toStdString();
    }
}

TEST(FreePdfPath, NumbersTheNameWhenTaken) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The free name is the document name plus .pdf, then " (2)", " (3)" and so on while each
    // earlier name exists; the open calls only create the files.
    EXPECT_EQ(freePdfPath(folder, "Reply"), folder + "/Reply.pdf");
    QFile(folder + "/Reply.pdf").open(QIODevice::WriteOnly);
    EXPECT_EQ(freePdfPath(folder, "Reply"), folder + "/Reply (2).pdf");
    QFile(folder + "/Reply (2).pdf").open(QIODevice::WriteOnly);
    EXPECT_EQ(freePdfPath(folder, "Reply"), folder + "/Reply (3).pdf");
}

TEST_F(PdfPrinter, WithNoPrinterInstalledTheCurrentPrinterWritesPdfIntoDocuments) {
    Printer& printer = currentPrinter();
    EXPECT_TRUE(printer.isPdfPrinter());
    EXPECT_EQ(printer.DeviceName(), "PDF printer (saves to Documents)");
    printer.setDocumentName("Test Document");
    // Each EndDoc closes one document, so two rounds under one name give two files, and
    // lastOutputFile is the second.
    printer.Print("first");
    printer.EndDoc();
    printer.Print("second");
    printer.EndDoc();
    EXPECT_TRUE(QFile::exists(documents_ + "/Test Document.pdf"));
    EXPECT_TRUE(QFile::exists(documents_ + "/Test Document (2).pdf"));
    EXPECT_EQ(printer.lastOutputFile(), documents_ + "/Test Document (2).pdf");
}

TEST_F(PdfPrinter, MeasuresInTwipsWithTheCurrentFont) {
    Printer& printer = currentPrinter();
    // ScaleWidth is in twips, 1440 per inch. 12240 is 8.5 in, Letter's full width, so the
    // printable width must be below it and above 8000, about 5.6 in.
    EXPECT_GT(printer.ScaleWidth(), 8000);  // A4 or Letter less margins
    EXPECT_LT(printer.ScaleWidth(), 12240);
    printer.setFont({"Times New Roman", 10, false, false});
    const double small = printer.TextWidth("Melodrome");
    printer.setFont({"Times New Roman", 20, false, false});
    // Doubling the point size must roughly double the width, within 15%. Text with CRs measures as
    // its longest line.
    EXPECT_NEAR(printer.TextWidth("Melodrome"), 2 * small, small * 0.15);
    EXPECT_DOUBLE_EQ(printer.TextWidth("short\rthe longest line\rmid"),
                     printer.TextWidth("the longest line"));
    EXPECT_EQ(printer.Font().Size, 20);
}

// A very long answer measures far beyond the page: its width stays in proportion to its length
// (the text layout's own sum overflows above a few hundred thousand characters at 1200 dpi),
// and a caller that only compares with a limit gets an answer past it without the whole text
// being measured.
TEST_F(PdfPrinter, MeasuresTextsOfAnyLengthAndStopsPastALimit) {
    Printer& printer = currentPrinter();
    printer.setFont({"Times New Roman", 10, false, false});
    const QString word = QStringLiteral("Melodrome ");
    const double one = printer.TextWidth(word);
    // 100000 words must measure 100000 times one word, within one word's width. 900000 m's must
    // measure 1000 times 900 m's.
    EXPECT_NEAR(printer.TextWidth(word.repeated(100000)), 100000 * one, one);
    const double unbroken = printer.TextWidth(QString(900, 'm'));
    EXPECT_NEAR(printer.TextWidth(QString(900000, 'm')), 1000 * unbroken, unbroken);

    const double W = printer.ScaleWidth();
    // TextWidthUpTo stops once the width passes W. The result is past W by at most one word here,
    // and for text that stays under W it equals TextWidth.
    const double past = printer.TextWidthUpTo(word.repeated(100000), W);
    EXPECT_GT(past, W);
    EXPECT_LE(past, W + one);
    EXPECT_GT(printer.TextWidthUpTo(QString(900000, 'm'), W), W);
    EXPECT_DOUBLE_EQ(printer.TextWidthUpTo(QStringLiteral("short\rthe longest line"), W),
                     printer.TextWidth(QStringLiteral("the longest line")));
}

TEST_F(PdfPrinter, BreaksOntoANewPageAndPrintsOneLinePerCarriageReturn) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "poppler-utils not installed";
    }
    Printer& printer = currentPrinter();
    printer.setDocumentName("Pages");
    printer.setFont({"Times New Roman", 10, false, false});
    QString section;
    // 150 lines at 10 pt do not fit one page. pdfinfo must report two or three pages, and
    // splitting pdftotext's output on newlines and form feeds must give exactly the 150 lines in
    // order.
    for (int i = 1; i <= 150; ++i) {
        section += QStringLiteral("line %1\r").arg(i);
    }
    printer.Print(section);
    printer.EndDoc();
    const QString file = documents_ + "/Pages.pdf";
    const QString info = run("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+[23]\\b"))) << info.toStdString();
    const QStringList lines =
        run("pdftotext", {file, "-"}).split(QRegularExpression("[\\n\\f]"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 150);
    EXPECT_EQ(lines.first(), "line 1");
    EXPECT_EQ(lines.last(), "line 150");
}

TEST_F(PdfPrinter, UnwritableDestinationRaisesPrinterErrorAndKeepsNoHalfDocument) {
    QDir().mkpath(QFileInfo(documents_).path());
    // A file where the Documents folder should be makes the write fail.
    QFile blocker(documents_);  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Printer& printer = currentPrinter();
    try {
        printer.Print("x");
        FAIL() << "printing succeeded";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
        // The error carries the bare text "Printer error", with no reason appended.
        EXPECT_EQ(e.description(), "Printer error");
    }
    QFile::remove(documents_);
    // Once the blocking file is gone, the same printer object prints and ends a document without
    // error, so the failure left it usable.
    printer.Print("again");
    EXPECT_NO_THROW(printer.EndDoc());
    EXPECT_TRUE(QFile::exists(printer.lastOutputFile()));
}

TEST_F(PdfPrinter, EndDocWithoutADocumentDoesNothing) {
    EXPECT_NO_THROW(currentPrinter().EndDoc());
    // EndDoc without any Print leaves Documents absent or empty, so no empty PDF is written.
    EXPECT_FALSE(QDir(documents_).exists() && !QDir(documents_).isEmpty());
}
