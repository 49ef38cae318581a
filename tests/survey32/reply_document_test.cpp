/*
 * Tests for printing a questionnaire reply. intOutputReply writes the title and maker block in
 * bold 12-point, then each reply section in regular 10-point, either to a surface that counts
 * characters or to the current printer. A print that fails part-way is shown in a message box and
 * the document is left unended. A very long answer is checked against the text pulled from the
 * real PDF output.
 */
#include "survey32/reply/reply_document.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/printer/printer.h"
#include "survey32/maker.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/char_count_surface.h"

using testing_support::CharCountSurface;

namespace {

// Builds eleven sections numbered 0 to 10, each ended by a carriage return, plus an empty twelfth
// entry; the tests expect every entry to be printed, the empty one included.
QStringList sampleReply() {
    QStringList reply;
    for (int i = 0; i < 11; ++i) {
        reply << QStringLiteral("SECTION %1\r").arg(i);
    }
    reply << QString();
    return reply;
}

}  // namespace

TEST(ReplyDocument, TitleAndMakerInBoldTwelvePointThenEverySectionInRegularTen) {
    testing_support::ScriptedUiHost ui;
    CharCountSurface surface(10000);
    EXPECT_EQ(survey32::intOutputReply(sampleReply(), surface), platform::vbTrue);
    // The four heading lines are the title, a blank, the maker block and another blank, which is
    // why the loop below expects the heading font for indexes below 4.
    QStringList expected = {"Melodrome Questionnare Reply", "", survey32::maker::makerBlock(), ""};
    expected << sampleReply();
    EXPECT_EQ(surface.printed, expected);
    EXPECT_EQ(surface.documentsEnded, 1);
    const platform::printer::StdFont heading{"Times New Roman", 12, true, false};
    const platform::printer::StdFont body{"Times New Roman", 10, false, false};
    for (int i = 0; i < surface.printed.size(); ++i) {
        EXPECT_EQ(surface.printedFonts[i], i < 4 ? heading : body) << "line " << i;
    }
}

TEST(ReplyDocument, MakerBlockIsNineLinesEachEndedByACarriageReturn) {
    const QString block = survey32::maker::makerBlock();
    const QStringList lines = block.split(QChar(13));
    // Nine lines, each ending in a carriage return, split into ten pieces, and the last of them is
    // empty.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[0], "Quillmark");
    EXPECT_EQ(lines.mid(1, 4), survey32::maker::postalAddress());
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Fax Number : " + survey32::maker::faxNumber());
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "E-Mail : " + survey32::maker::salesEmail());
}

TEST(ReplyDocument, PrinterFailingMidDocumentIsReportedAndNotEnded) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    CharCountSurface surface(10000);
    // The seventh print call fails, so the test expects one printer error box with one beep and no
    // end of document.
    surface.failAtPrint = 7;
    EXPECT_EQ(survey32::intOutputReply(sampleReply(), surface), platform::vbFalse);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, " 482 : Printer error");
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "Melodrome Questionnaire");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(surface.documentsEnded, 0);
}

// A megabyte-long answer, far wider than the page, printed on the PDF printer: every word
// reaches the paper, in order.
TEST(ReplyDocument, MegabyteAnswerReachesThePdfWhole) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing_support::ScriptedUiHost ui;
    platform::printer::resetCurrentPrinter();
    QString answer;
    for (int i = 0; answer.size() < 1000000; ++i) {
        answer += QStringLiteral("w%1%2 ").arg(i).arg(i % 7 == 0 ? "," : "");
    }
    QStringList reply = sampleReply();
    reply[5] = QStringLiteral("SECTION 5\rA: ") + answer + QStringLiteral("\r");
    ASSERT_EQ(survey32::intOutputReply(reply), platform::vbTrue);
    const QString pdf = platform::printer::currentPrinter().lastOutputFile();
    platform::printer::resetCurrentPrinter();

    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(120000));
    QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // All whitespace is stripped from the extracted text because the PDF wraps the long answer
    // across lines, and spaces are stripped from the answer to match; the commas stay in, so their
    // positions are still checked.
    printed.remove(QRegularExpression("\\s"));
    answer.remove(QLatin1Char(' '));
    EXPECT_TRUE(printed.contains("SECTION5A:" + answer + "SECTION6"));
}
