// The print and fax flows against a print server that accepts and never answers: the dialog
// opens at once, the window goes on taking events while the flow waits, its "Cancel" ends the
// wait, and "Ok" ends in the printer-error box within the deadline of 10 seconds.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/printer/printer.h"
#include "survey32/reply/frm_print.h"
#include "survey32/reply/print_flows.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/support/silent_server.h"

using namespace survey32;

namespace {

class SilentServerFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(silent_.listening());
        previous_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath("silent.sock")));
        platform::printer::resetCurrentPrinter();
    }
    void TearDown() override {
        platform::printer::resetCurrentPrinter();
        qputenv("CUPS_SERVER", previous_);
    }

    static QStringList reply() { return QStringList(12, QStringLiteral("SECTION\r")); }

    QTemporaryDir dir_;
    testing_support::SilentServer silent_{dir_.filePath("silent.sock")};
    QByteArray previous_;
};

}  // namespace

TEST_F(SilentServerFlow, TheDialogOpensAtOnceAndOkEndsInThePrinterErrorWithinTheDeadline) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    QElapsedTimer clock;
    qint64 opened = -1;
    qint64 ok = -1;
    qint64 boxed = -1;
    QString stateAtOpen;
    int ticksWhileWaiting = 0;
    bool waitShown = false;
    bool cancelOpenWhileWaiting = false;
    ui.onModal([&](QDialog& d) {
        opened = clock.elapsed();
        auto& dialog = dynamic_cast<frmPrint&>(d);
        stateAtOpen = dialog.lblPrinterState->text();
        dialog.cmdOK->click();
        ok = clock.elapsed();
        // While the flow waits on the server the window's thread runs its events: a timer
        // ticks, and the dialog shows the wait with its Cancel ready.
        auto* tick = new QTimer(&dialog);
        QObject::connect(tick, &QTimer::timeout, [&] {
            ++ticksWhileWaiting;
            waitShown = waitShown || dialog.isVisible();
            cancelOpenWhileWaiting = cancelOpenWhileWaiting || dialog.cmdCancel->isEnabled();
        });
        tick->start(100);
        return 0;
    });
    clock.start();
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    boxed = clock.elapsed();  // the box is the flow's last step
    EXPECT_LT(opened, 1000) << "the dialog waited for the server";
    EXPECT_EQ(stateAtOpen, QStringLiteral("Asking the print server\u2026"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              " 482 : Printer error: The print server did not answer within 10 seconds.");
    EXPECT_LT(boxed - ok, 11000);
    EXPECT_GT(ticksWhileWaiting, 10);
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(cancelOpenWhileWaiting);
}

TEST_F(SilentServerFlow, EscapeWhileTheFlowWaitsEndsTheWait) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    QElapsedTimer clock;
    qint64 ok = -1;
    ui.onModal([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmPrint&>(d);
        dialog.cmdOK->click();
        ok = clock.elapsed();
        // A key press reaches the dialog only if the window's thread takes input meanwhile.
        QTimer::singleShot(500, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        return 0;
    });
    clock.start();
    EXPECT_EQ(intFaxReply(reply()), platform::vbTrue);
    EXPECT_LT(clock.elapsed() - ok, 5000) << "the wait ran to its deadline";
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              " 482 : Printer error: The wait for the print server was cancelled.");
}

TEST_F(SilentServerFlow, ALaterDialogAsksTheServerAgainRatherThanFailingOnAnEarlierAnswer) {
    // A short deadline: the earlier dialog's answer is in before the later dialog opens.
    platform::printer::setPrintServerTimeout(std::chrono::milliseconds(1500));
    struct RestoreTimeout {
        ~RestoreTimeout() { platform::printer::setPrintServerTimeout(std::chrono::seconds(10)); }
    } restore;
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    ui.onModal([](QDialog& d) {
        auto& dialog = dynamic_cast<frmPrint&>(d);
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.asking(); }, 10000));
        return 0;  // left with "Cancel" once the server's silence is known
    });
    bool waitShown = false;
    ui.onModal([&waitShown](QDialog& d) {
        auto& dialog = dynamic_cast<frmPrint&>(d);
        dialog.cmdOK->click();
        auto* tick = new QTimer(&dialog);
        QObject::connect(tick, &QTimer::timeout, [&] { waitShown = waitShown || dialog.isVisible(); });
        tick->start(50);
        return 0;
    });
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(intPrintReply(reply()), platform::vbTrue);
    EXPECT_TRUE(waitShown) << "the print went by the earlier dialog's answer without asking";
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              " 482 : Printer error: The print server did not answer within 1.5 seconds.");
}
