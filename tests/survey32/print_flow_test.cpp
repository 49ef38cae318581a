/*
 * Drives intPrintReply and intFaxReply through the scripted host, answering the frmPrint dialog by
 * clicking its buttons, and checks what the dialog showed and what was printed. With the reset
 * current printer, output lands as PDF files in the Documents folder, which SetUp empties, so
 * pdfs() lists only what the test produced. Setup tests answer the system print dialog through
 * answerPrintDialog, and two tests read the PDF back with pdftotext when it is installed. The
 * current printer is reset around each test because a printer chosen in Setup stays current
 * between flows.
 */
#include "survey32/reply/print_flows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/printer/printer.h"
#include "survey32/maker.h"
#include "survey32/reply/frm_print.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/print_dialog.h"

using namespace survey32;
using testing_support::asPrintDialog;

namespace {

class PrintFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::printer::resetCurrentPrinter();
        documents_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Removing the folder means pdfs() starts empty, so later checks count only this test's
        // files.
        QDir(documents_).removeRecursively();
    }
    void TearDown() override { platform::printer::resetCurrentPrinter(); }

    // Sorted by name, so "Questionnaire Reply (2).pdf" lists before "Questionnaire Reply.pdf":
    // after "Reply" a space sorts before a dot.
    QStringList pdfs() const {
        return QDir(documents_).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    // Twelve entries, shaped like a compiled reply: sections 0 to 10 with CR-separated lines, e.g.
    // "SECTION NUMBER 3\rA: answer\r", then an empty twelfth entry.
    static QStringList reply() {
        QStringList r;
        for (int i = 0; i < 11; ++i) {
            r << QStringLiteral("SECTION NUMBER %1\rA: answer\r").arg(i);
        }
        return r << QString();
    }

    QString documents_;
};

}  // namespace

TEST_F(PrintFlow, OkPrintsTheReplyToTheCurrentPrinter) {
    testing_support::ScriptedUiHost ui;
    QString caption;
    // These start as true, so if the handler never runs, the visibility checks fail.
    bool faxNoteShown = true;
    bool toFileShown = true;
    QString printerLine;
    ui.onModal([&](QDialog& d) {
        frmPrint& dialog = asPrintDialog(d);
        caption = dialog.windowTitle();
        faxNoteShown = dialog.Label2->isVisibleTo(&dialog);
        toFileShown = dialog.chkToFile->isVisibleTo(&dialog);
        printerLine = dialog.lblPrinter->text();
        dialog.cmdOK->click();
        return 0;
    });
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_EQ(caption, "Print Questionnaire");
    EXPECT_FALSE(faxNoteShown);
    EXPECT_FALSE(toFileShown);
    EXPECT_EQ(printerLine, platform::printer::currentPrinter().DeviceName());
    // The reset current printer is the PDF printer, whose name begins with "PDF printer".
    EXPECT_TRUE(printerLine.startsWith("PDF printer"));
    EXPECT_EQ(pdfs(), QStringList{"Questionnaire Reply.pdf"});
    // The user is told where the file went, without a box to answer.
    EXPECT_EQ(ui.notices(), std::vector<QString>{"The reply was saved as a PDF file:\n" +
                                                 documents_ + "/Questionnaire Reply.pdf"});
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PrintFlow, PrintingTwicePrintsTwice) {
    testing_support::ScriptedUiHost ui;
    for (int i = 0; i < 2; ++i) {
        ui.onModal([](QDialog& d) {
            asPrintDialog(d).cmdOK->click();
            return 0;
        });
        intPrintReply(reply());
    }
    // A second print finds the file name taken and gets the " (2)" suffix instead of overwriting.
    EXPECT_EQ(pdfs(), (QStringList{"Questionnaire Reply (2).pdf", "Questionnaire Reply.pdf"}));
}

TEST_F(PrintFlow, CancelAndTheCloseBoxPrintNothing) {
    testing_support::ScriptedUiHost ui;
    // Handlers are used in order. The first answers the print flow's dialog with Cancel. The
    // second answers the fax flow's dialog by closing it with the close box, which must leave
    // Accepted false. Both flows still return vbTrue but write no file.
    ui.onModal([](QDialog& d) {
        asPrintDialog(d).cmdCancel->click();
        return 0;
    });
    ui.onModal([](QDialog& d) {
        d.show();
        d.close();
        EXPECT_EQ(asPrintDialog(d).Accepted(), platform::vbFalse);
        return 0;
    });
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_EQ(intFaxReply(reply()), platform::vbTrue);
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PrintFlow, FaxShowsTheFaxNoteAndPrintsOnOk) {
    testing_support::ScriptedUiHost ui;
    QString note;
    QString caption;
    ui.onModal([&](QDialog& d) {
        frmPrint& dialog = asPrintDialog(d);
        caption = dialog.windowTitle();
        note = dialog.Label2->isVisibleTo(&dialog) ? dialog.Label2->text() : QString();
        EXPECT_FALSE(dialog.chkToFile->isVisibleTo(&dialog));
        dialog.cmdOK->click();
        return 0;
    });
    EXPECT_EQ(intFaxReply(reply()), platform::vbTrue);
    EXPECT_EQ(caption, "FAX Questionnaire");
    // The run of spaces before "FAX No" is part of the expected label text.
    EXPECT_EQ(note,
              "Select your Fax printer if you wish to Fax this Questionnaire.        FAX No : " +
                  maker::faxNumber());
    EXPECT_EQ(pdfs().size(), 1);
    ASSERT_EQ(ui.notices().size(), 1u);
    EXPECT_TRUE(ui.notices()[0].endsWith(documents_ + "/Questionnaire Reply.pdf"));
}

TEST_F(PrintFlow, SetupCancelledChangesNothingAndSaysNothing) {
    testing_support::ScriptedUiHost ui;
    QString before;
    QString after;
    ui.onModal([&](QDialog& d) {
        frmPrint& dialog = asPrintDialog(d);
        before = dialog.lblPrinter->text();
        dialog.cmdSetup->click();
        after = dialog.lblPrinter->text();
        dialog.cmdCancel->click();
        return 0;
    });
    // The print dialog opened by Setup is refused, so the current printer and the label must stay
    // as they were.
    ui.answerPrintDialog([](QPrinter&) { return false; });
    intPrintReply(reply());
    EXPECT_EQ(before, after);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(PrintFlow, PrinterChosenInSetupIsShownAtOnceAndStaysCurrent) {
    testing_support::ScriptedUiHost ui;
    // The process id keeps the path apart from other runs; the file is removed before and after.
    const QString chosen = QDir::tempPath() + "/melodrome-chosen-" +
                           QString::number(QCoreApplication::applicationPid()) + ".pdf";
    QFile::remove(chosen);
    QString shown;
    ui.onModal([&](QDialog& d) {
        frmPrint& dialog = asPrintDialog(d);
        dialog.cmdSetup->click();
        shown = dialog.lblPrinter->text();
        dialog.cmdCancel->click();
        return 0;
    });
    // Setup's dialog is answered by making the printer a PDF file printer at the chosen path. The
    // label must show it at once, and the fax flow that follows must print there rather than into
    // Documents.
    ui.answerPrintDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
        return true;
    });
    intPrintReply(reply());
    EXPECT_TRUE(shown.contains(chosen)) << shown.toStdString();
    QString nextShown;
    ui.onModal([&](QDialog& d) {
        nextShown = asPrintDialog(d).lblPrinter->text();
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    intFaxReply(reply());
    EXPECT_EQ(nextShown, shown);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(pdfs().isEmpty());
    QFile::remove(chosen);
}

TEST_F(PrintFlow, PrintedPdfHoldsTitleMakerAndSectionsInOrder) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing_support::ScriptedUiHost ui;
    ui.onModal([](QDialog& d) {
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    intPrintReply(reply());
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", documents_ + "/Questionnaire Reply.pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // at moves past each found piece, so every piece must appear after the one before it; a piece
    // that is missing or out of order fails.
    qsizetype at = 0;
    QStringList expected = {"Melodrome Questionnare Reply", "Quillmark"};
    expected << maker::postalAddress() << "Fax Number : " + maker::faxNumber();
    for (int i = 0; i < 11; ++i) {
        expected << QStringLiteral("SECTION NUMBER %1").arg(i);
    }
    for (const QString& piece : expected) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString() << " missing or out of order in\n"
                            << text.toStdString();
        at = found + piece.size();
    }
}

TEST_F(PrintFlow, AwkwardAnswersAreWrappedOntoThePageIntact) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing_support::ScriptedUiHost ui;
    ui.onModal([](QDialog& d) {
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    QStringList r = reply();
    QString words;
    for (int i = 0; i < 400; ++i) {
        words += QStringLiteral("Gr\u00fc\u00dfe%1 <a> \\ % . ").arg(i);
    }
    // Section 7 becomes 400 words with non-ASCII letters and markup-like characters, followed by a
    // 3000-character run of 'z' with no break point.
    r[7] = "A: " + words + "\r" + QString(3000, 'z') + "\r";
    intPrintReply(r);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {documents_ + "/Questionnaire Reply.pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Whitespace is stripped so where lines wrap does not matter. Counting 'z' instead of matching
    // the run allows hyphens at break points, while still requiring every character.
    text.remove(QRegularExpression("\\s"));
    // Every word arrives, in order; the unbroken run is hyphenated, never cut short.
    QString flat = words;
    flat.remove(QRegularExpression("\\s"));
    EXPECT_TRUE(text.contains(flat)) << text.left(2000).toStdString();
    EXPECT_EQ(text.count('z'), 3000);
    // Section 10 after the long section shows the long text did not push out what follows it.
    EXPECT_TRUE(text.contains("SECTIONNUMBER10"));
}
