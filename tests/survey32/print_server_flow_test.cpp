// The print and fax flows against a print server of the test's own: what the dialog shows,
// that the printed job holds the reply, and that every failure of the server comes out as the
// flow's printer-error box with the server's reason.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

#include "platform/printer/printer.h"
#include "survey32/maker.h"
#include "survey32/reply/frm_print.h"
#include "survey32/reply/print_flows.h"
#include "tests/support/private_cups.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/print_dialog.h"

using namespace survey32;
using testing_support::asPrintDialog;
using testing_support::PrivateCups;

namespace {

class PrintServerFlow : public ::testing::Test {
  protected:
    // Starts a fresh private print server for each test. If none can be started, the test is
    // skipped with the server's reason.
    void SetUp() override {
        cups_.emplace();
        if (!cups_->available()) {
            GTEST_SKIP() << "no private print server: " << cups_->whyNot().toStdString();
        }
        platform::printer::resetCurrentPrinter();
    }
    // The current printer is reset before the server is destroyed.
    void TearDown() override {
        platform::printer::resetCurrentPrinter();
        cups_.reset();
    }

    static QStringList reply() {
        QStringList r;
        for (int i = 0; i < 11; ++i) {
            r << QStringLiteral("SECTION %1\rA: answer number %1\r").arg(i);
        }
        return r << QString();
    }

    // Words of a text in order, blanks and line ends aside.
    static QString words(QString text) {
        // Collapses every run of whitespace to one space, e.g. "A:  x\r\nB " becomes "A: x B".
        return text.replace(QRegularExpression("\\s+"), " ").trimmed();
    }

    std::optional<PrivateCups> cups_;
};

}  // namespace

TEST_F(PrintServerFlow, PrintAndFaxGoToTheirQueuesAndThePrintedTextIsTheReply) {
    cups_->addQueue("Office");
    cups_->addQueue("Fax");
    // Office is the default, so the print flow's dialog names it without Setup.
    cups_->setDefault("Office");
    testing_support::ScriptedUiHost ui;
    QString printer;
    QString state;
    ui.onModal([&](QDialog& d) {
        printer = asPrintDialog(d).lblPrinter->text();
        state = asPrintDialog(d).lblPrinterState->text();
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_EQ(printer, "Office");
    EXPECT_EQ(state, "Ready");

    // Faxing: the fax printer is chosen through Setup, and the dialog names it at once.
    QString chosen;
    ui.onModal([&](QDialog& d) {
        asPrintDialog(d).cmdSetup->click();
        chosen = asPrintDialog(d).lblPrinter->text();
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    // Setup's print dialog is answered by picking the Fax queue. The label must then name it, and
    // the OK that follows must print to it.
    ui.answerPrintDialog([](QPrinter& p) {
        p.setPrinterName("Fax");
        return true;
    });
    EXPECT_EQ(intFaxReply(reply()), platform::vbTrue);
    EXPECT_EQ(chosen, "Fax");
    EXPECT_TRUE(ui.boxes().empty());
    // Printing to a queue gives no notice, unlike the PDF file printer.
    EXPECT_TRUE(ui.notices().empty()) << "a queue's job is no file of the user's";

    // Each queue's output is turned into text and compared word by word with the title, maker
    // block and joined sections, so the page layout may wrap lines freely.
    for (const char* queue : {"Office", "Fax"}) {
        const QString out = cups_->waitForOutput(queue);
        ASSERT_FALSE(out.isEmpty()) << queue;
        const QString printed = words(testing_support::pdfText(out));
        const QString expected =
            words("Melodrome Questionnare Reply " + maker::makerBlock() + reply().join(""));
        EXPECT_EQ(printed, expected) << queue;
    }
}

TEST_F(PrintServerFlow, EveryFailureOfTheServerIsThePrinterErrorBoxWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(PrivateCups&)> before;  // before the dialog opens
        std::function<void(PrivateCups&)> during;  // while the dialog is open
        const char* reason;
    };
    // Three failures: the queue refuses jobs before the dialog opens; the queue is deleted, or the
    // whole server stopped, after the dialog has named it but before OK.
    const Case cases[] = {
        {"refused", [](PrivateCups& c) { c.reject("Office"); }, [](PrivateCups&) {},
         "not accepting jobs"},
        {"deleted while the dialog was open", [](PrivateCups&) {},
         [](PrivateCups& c) { c.remove("Office"); }, "does not exist"},
        {"server stopped while the dialog was open", [](PrivateCups&) {},
         [](PrivateCups& c) { c.stop(); }, "cannot be reached"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh server and a reset current printer, so no case inherits the
        // previous one's refused, deleted or stopped state.
        cups_.emplace();
        cups_->addQueue("Office");
        cups_->setDefault("Office");
        platform::printer::resetCurrentPrinter();
        c.before(*cups_);
        testing_support::ScriptedUiHost ui;
        ui.onModal([&](QDialog& d) {
            frmPrint& dialog = asPrintDialog(d);  // the dialog has named the queue by now
            c.during(*cups_);
            dialog.cmdOK->click();
            return 0;
        });
        // Answers the expected error box with 1 in advance.
        ui.answerBox(1);
        // The flow still returns vbTrue. The failure shows only as one box beginning " 482 :
        // Printer error: " with the server's reason, one beep, and no notice.
        EXPECT_EQ(intPrintReply(reply()), platform::vbTrue) << c.name;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.name;
        const auto& box = ui.boxes()[0];
        EXPECT_TRUE(box.prompt.startsWith(" 482 : Printer error: ")) << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains(c.reason, Qt::CaseInsensitive)) << box.prompt.toStdString();
        EXPECT_EQ(box.style, 48) << c.name;
        EXPECT_EQ(box.title, "Melodrome Questionnaire") << c.name;
        EXPECT_EQ(ui.beeps(), 1) << c.name;
        EXPECT_TRUE(ui.notices().empty()) << c.name;
    }
}

TEST_F(PrintServerFlow, APausedQueueIsShownPausedAndTakesTheJob) {
    cups_->addQueue("Office");
    cups_->setDefault("Office");
    cups_->pause("Office");
    testing_support::ScriptedUiHost ui;
    QString state;
    ui.onModal([&](QDialog& d) {
        state = asPrintDialog(d).lblPrinterState->text();
        asPrintDialog(d).cmdOK->click();
        return 0;
    });
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_EQ(state, "Paused");
    EXPECT_TRUE(ui.boxes().empty());
    // A job id above 0 shows the paused queue accepted the job rather than refusing it.
    EXPECT_GT(platform::printer::currentPrinter().lastJobId(), 0);
}
