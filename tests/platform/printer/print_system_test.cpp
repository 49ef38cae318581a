// The printer object against a real print server of the test's own (cupsd with PDF queues):
// the queues as the server has them at each use, the job id of an accepted job, and the
// server's own reason for every refusal, stop and silence.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "platform/printer/print_system.h"
#include "platform/printer/printer.h"
#include "platform/printer/printer_setup_dialog.h"
#include "platform/runtime/error.h"
#include "tests/support/private_cups.h"
#include "tests/support/silent_server.h"

using namespace platform::printer;
using testing_support::PrivateCups;
using testing_support::SilentServer;

namespace {

// Fixture that gives each test its own print server and skips the test when none can be started.
// The current printer is reset before and after, so a printer built in an earlier test is not
// reused.
class PrintServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new server object is built for every test, so each test starts with only the queues it
        // adds itself.
        cups_.emplace();
        if (!cups_->available()) {
            GTEST_SKIP() << "no private print server: " << cups_->whyNot().toStdString();
        }
        resetCurrentPrinter();
    }
    void TearDown() override {
        // The printer is reset first and the server destroyed second, the reverse of the order in
        // SetUp.
        resetCurrentPrinter();
        cups_.reset();
    }

    // Prints one line on the current printer; the error it raised, if any.
    static std::optional<platform::RuntimeError> printLine(const QString& line) {
        // Any RuntimeError from getting the printer, setting it up, printing or ending the
        // document is returned rather than thrown, so a test can inspect its number and
        // description; other exception types still propagate.
        try {
            Printer& printer = currentPrinter();
            printer.setDocumentName("Test Job");
            printer.setFont({"Times New Roman", 10, false, false});
            printer.Print(line);
            printer.EndDoc();
            return std::nullopt;
        } catch (const platform::RuntimeError& e) {
            return e;
        }
    }

    // The description of the error printing raised; empty when it printed.
    static std::string printError(const QString& line) {
        const auto error = printLine(line);
        // Because success gives an empty string, ASSERT_EQ(printError(...), "") shows the server's
        // message in the failure output whenever printing fails.
        return error ? error->description().toStdString() : std::string();
    }

    std::optional<PrivateCups> cups_;
};

// Counts timer ticks on this thread while a call runs: a window thread that waits blocked
// counts none.
class TickCounter {
  public:
    // The count rises every 50 ms, but only while this thread's event loop runs. A count above
    // five during a call shows the loop kept turning rather than the thread blocking.
    TickCounter() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
        timer_.start(50);
    }
    int ticks() const { return ticks_; }

  private:
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace

TEST(QueueState, ARefusingQueueSaysSoAndNothingThatContradictsIt) {
    using State = PrintQueue::State;
    struct Case {
        bool accepting;
        bool paused;
        State state;
        const char* text;
    };
    // Not accepting jobs overrides both the paused flag and the queue state. A stopped queue reads
    // Paused when paused and Stopped otherwise.
    const Case cases[] = {
        {true, false, State::Idle, "Ready"},
        {true, false, State::Printing, "Printing"},
        {true, true, State::Stopped, "Paused"},
        {true, false, State::Stopped, "Stopped"},
        {false, false, State::Idle, "Not accepting jobs"},
        {false, true, State::Stopped, "Not accepting jobs"},
        {false, false, State::Printing, "Not accepting jobs"},
    };
    for (const Case& c : cases) {
        PrintQueue q;
        q.accepting = c.accepting;
        q.paused = c.paused;
        q.state = c.state;
        EXPECT_EQ(q.stateText(), c.text) << c.accepting << c.paused << int(c.state);
    }
}

TEST_F(PrintServer, ListsEveryQueueWithTheDefaultAndItsState) {
    // Each queue differs by one property: Ready is plain, Held is paused and the default, Closed
    // rejects jobs.
    cups_->addQueue("Ready");
    cups_->addQueue("Held");
    cups_->addQueue("Closed");
    cups_->setDefault("Held");
    cups_->pause("Held");
    cups_->reject("Closed");
    const QueueList list = listQueues();
    ASSERT_EQ(list.outcome, QueueList::Outcome::Listed) << list.reason.toStdString();
    struct Case {
        const char* name;
        bool isDefault;
        QString state;
    };
    const Case cases[] = {{"Ready", false, "Ready"},
                          {"Held", true, "Paused"},
                          {"Closed", false, "Not accepting jobs"}};
    // Exactly the three server queues are listed, so the list itself holds no PDF entry.
    ASSERT_EQ(list.queues.size(), 3);
    for (const Case& c : cases) {
        const auto queue = list.find(c.name);
        ASSERT_TRUE(queue) << c.name;
        EXPECT_EQ(queue->isDefault, c.isDefault) << c.name;
        EXPECT_EQ(queue->stateText(), c.state) << c.name;
    }
    // current() is the default queue, Held, which was not the first one added.
    EXPECT_EQ(list.current()->name, "Held");
}

TEST_F(PrintServer, ADocumentGoesToTheDefaultQueueAsOneAcceptedJob) {
    cups_->addQueue("Office");
    cups_->addQueue("Other");
    cups_->setDefault("Office");
    Printer& printer = currentPrinter();
    EXPECT_EQ(printer.DeviceName(), "Office");
    EXPECT_EQ(printer.DeviceState(), "Ready");
    // Not the PDF printer and no output file, because the job went to a server queue; a job id
    // above zero is the id the server gave the accepted job.
    EXPECT_FALSE(printer.isPdfPrinter());
    ASSERT_EQ(printError("The quick brown fox"), "");
    EXPECT_GT(printer.lastJobId(), 0);
    EXPECT_TRUE(printer.lastOutputFile().isEmpty());
    // An empty path means the queue produced no output, so nothing is left to read the text from.
    const QString out = cups_->waitForOutput("Office");
    ASSERT_FALSE(out.isEmpty());
    EXPECT_TRUE(testing_support::pdfText(out).contains("The quick brown fox"));
}

TEST_F(PrintServer, PrintsInTheMetricTimesAndKeepsAtLeastTenMillimetresOfMargin) {
    // 42.52 pt is 15 mm of hardware margin, more than our minimum; 5.67 pt (2 mm) is less.
    struct Case {
        const char* queue;
        double hardwarePt;
        double expectedLeftPt;
    };
    // Expected left edges: a hardware margin above 10 mm is kept as given, 42.52 pt, and one below
    // it is raised to 10 mm, which is 10 x 72 / 25.4 = 28.35 pt.
    const Case cases[] = {{"Wide", 42.52, 42.52}, {"Narrow", 5.67, 28.35}};
    for (const Case& c : cases) {
        cups_->addQueue(c.queue, c.hardwarePt);
        cups_->setDefault(c.queue);
        // DeviceName makes the printer look up the newly made default; the refused-job test shows
        // DeviceState stays empty until it has been called.
        currentPrinter().DeviceName();
        ASSERT_EQ(printError("Margin"), "") << c.queue;
        const QString out = cups_->waitForOutput(c.queue);
        ASSERT_FALSE(out.isEmpty()) << c.queue;
        const QString box = testing_support::pdfText(out, {"-bbox"});
        // pdfText with -bbox gives each word's box; the regex takes xMin and yMin of the word
        // Margin, its distance from the left and from the top of the page.
        const auto m = QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Margin<")
                           .match(box);
        ASSERT_TRUE(m.hasMatch()) << box.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), c.expectedLeftPt, 1.5) << c.queue;
        // Only a lower bound on the top, since the line's own height comes on top of the margin.
        EXPECT_GE(m.captured(2).toDouble(), c.expectedLeftPt - 1.5) << c.queue;
        QProcess fonts;
        fonts.start("pdffonts", {out});
        fonts.waitForFinished(20000);
        // The requested Times font must come out as the metric-compatible serif font that pdffonts
        // names.
        EXPECT_TRUE(fonts.readAllStandardOutput().contains("LiberationSerif")) << c.queue;
    }
}

// The same Printer object is kept across the change of queues; DeviceName following the new
// default shows the server is asked on each call.
TEST_F(PrintServer, TheQueueIsAskedForAtEachUseNeverRemembered) {
    cups_->addQueue("First");
    cups_->addQueue("Second");
    cups_->setDefault("First");
    Printer& printer = currentPrinter();
    EXPECT_EQ(printer.DeviceName(), "First");
    // The default goes away while the program runs; another one is made default.
    cups_->remove("First");
    cups_->setDefault("Second");
    EXPECT_EQ(printer.DeviceName(), "Second");
    ASSERT_EQ(printError("to the new default"), "");
    EXPECT_FALSE(cups_->waitForOutput("Second").isEmpty());
}

// Without a default, the first queue added is used, and a job id above zero shows the job went to
// the server rather than to the PDF fallback.
TEST_F(PrintServer, WithQueuesButNoDefaultTheFirstQueuePrintsNotThePdfPrinter) {
    cups_->addQueue("Alpha");
    cups_->addQueue("Beta");
    Printer& printer = currentPrinter();
    EXPECT_EQ(printer.DeviceName(), "Alpha");
    ASSERT_EQ(printError("no default here"), "");
    EXPECT_GT(printer.lastJobId(), 0);
    EXPECT_FALSE(cups_->waitForOutput("Alpha").isEmpty());
}

TEST_F(PrintServer, ARefusedJobRaisesPrinterErrorWithTheServersReason) {
    cups_->addQueue("Closed");
    cups_->setDefault("Closed");
    cups_->reject("Closed");
    // DeviceState is empty until DeviceName has asked the server; after that it gives the
    // rejecting queue's text.
    EXPECT_EQ(currentPrinter().DeviceState(), "");
    currentPrinter().DeviceName();
    EXPECT_EQ(currentPrinter().DeviceState(), "Not accepting jobs");
    const auto error = printLine("refused");
    ASSERT_TRUE(error);
    // The refusal carries kPrinterError and a description that starts "Printer error: " and goes
    // on with the server's reason; no job id is kept.
    EXPECT_EQ(error->number(), kPrinterError);
    EXPECT_TRUE(error->description().startsWith("Printer error: ")) << error->description().toStdString();
    EXPECT_TRUE(error->description().contains("not accepting jobs", Qt::CaseInsensitive))
        << error->description().toStdString();
    EXPECT_EQ(currentPrinter().lastJobId(), 0);
}

// A paused queue still accepts the job: it gets a job id and waits in the queue.
TEST_F(PrintServer, APausedQueueTakesTheJobAndSaysItIsPaused) {
    cups_->addQueue("Held");
    cups_->setDefault("Held");
    cups_->pause("Held");
    Printer& printer = currentPrinter();
    printer.DeviceName();
    EXPECT_EQ(printer.DeviceState(), "Paused");
    ASSERT_EQ(printError("waits in the queue"), "");
    EXPECT_GT(printer.lastJobId(), 0);
}

// Once a queue has been named, a vanished server must not lead to a PDF file: the error says the
// server cannot be reached, and no output file is recorded.
TEST_F(PrintServer, AServerStoppedAfterTheDialogNamedAQueueIsAPrinterErrorNotAPdf) {
    cups_->addQueue("Office");
    cups_->setDefault("Office");
    EXPECT_EQ(currentPrinter().DeviceName(), "Office");
    cups_->stop();
    const auto error = printLine("server gone");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), kPrinterError);
    EXPECT_TRUE(error->description().contains("cannot be reached")) << error->description().toStdString();
    EXPECT_TRUE(currentPrinter().lastOutputFile().isEmpty());
}

TEST_F(PrintServer, WithNoQueueAtAllThePdfPrinterPrints) {
    Printer& printer = currentPrinter();
    EXPECT_EQ(printer.DeviceName(), "PDF printer (saves to Documents)");
    ASSERT_EQ(printError("no queue"), "");
    EXPECT_TRUE(QFile::exists(printer.lastOutputFile()));
    // The written file is removed so the test leaves nothing behind in Documents.
    QFile::remove(printer.lastOutputFile());
}

TEST(SilentPrintServer, EveryCallEndsInBoundedTimeWithTheEventLoopRunning) {
    QTemporaryDir dir;
    // SilentServer listens on a socket in a temporary folder, and CUPS_SERVER points the client at
    // it. The previous value is restored at the end.
    SilentServer silent(dir.path() + "/silent.sock");
    ASSERT_TRUE(silent.listening());
    const QByteArray previous = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", (dir.path() + "/silent.sock").toLocal8Bit());
    // A 1.5 s deadline keeps the test short, and the later elapsed check allows one extra second.
    setPrintServerTimeout(std::chrono::milliseconds(1500));
    // The reset makes the next currentPrinter() build a printer against the silent server.
    resetCurrentPrinter();

    TickCounter ticks;
    QElapsedTimer clock;
    clock.start();
    Printer& printer = currentPrinter();
    // With the server silent, the printer is neither a queue nor the PDF fallback. DeviceState
    // carries the timeout text.
    EXPECT_EQ(printer.DeviceName(), "No printer available");
    EXPECT_TRUE(printer.DeviceState().contains("did not answer")) << printer.DeviceState().toStdString();
    // One deadline for the whole call: listing asks the server twice (queues, then default).
    EXPECT_LT(clock.elapsed(), 1500 + 1000);
    EXPECT_GT(ticks.ticks(), 5);
    try {
        printer.Print("never printed");
        FAIL() << "printing on a silent server succeeded";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
        EXPECT_TRUE(e.description().contains("did not answer")) << e.description().toStdString();
    }
    // Listing on its own also ends in Failed rather than hanging.
    const QueueList list = listQueues();
    EXPECT_EQ(list.outcome, QueueList::Outcome::Failed);

    // A Cancel from the waiting side ends a call at once, long before its deadline.
    const CallBound bound(std::chrono::milliseconds(60000));
    QTimer::singleShot(200, [bound] { bound.cancel(); });
    QElapsedTimer cancelled;
    cancelled.start();
    const QueueList gaveUp = awaitQueues(bound);
    EXPECT_LT(cancelled.elapsed(), 5000);
    EXPECT_EQ(gaveUp.outcome, QueueList::Outcome::Failed);
    EXPECT_TRUE(gaveUp.reason.contains("cancelled")) << gaveUp.reason.toStdString();
    // Submitting a file that does not exist to a silent server returns job id 0 and a reason; a
    // throw here would fail the test.
    const JobResult job = submitPdf("Any", dir.path() + "/none.pdf", "x");
    EXPECT_EQ(job.jobId, 0);
    EXPECT_FALSE(job.reason.isEmpty());
    // Every call above together must finish in under 20 s.
    EXPECT_LT(clock.elapsed(), 20000);

    // Sets the timeout to 10 s, resets the printer and restores the previous CUPS_SERVER so later
    // tests do not meet the silent socket.
    setPrintServerTimeout(std::chrono::milliseconds(10000));
    resetCurrentPrinter();
    qputenv("CUPS_SERVER", previous);
}

TEST_F(PrintServer, TheSetupDialogChoosesAQueueByKeyboardAndShowsItsState) {
    cups_->addQueue("Office");
    cups_->addQueue("Fax");
    cups_->setDefault("Office");
    cups_->pause("Fax");
    Printer& printer = currentPrinter();
    // prepareForSetup is called before the dialog is built on printer.device(), and choiceMade
    // after it is accepted. Only then do DeviceName and DeviceState follow the chosen queue.
    printer.prepareForSetup();
    PrinterSetupDialog dialog(printer.device(), nullptr);
    dialog.show();
    auto* choice = dialog.findChild<QComboBox*>("Printer");
    auto* state = dialog.findChild<QLabel*>("PrinterState");
    ASSERT_TRUE(choice && state);
    EXPECT_EQ(dialog.windowTitle(), "Print Setup");
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) {
        buttons << b->text().remove('&');
    }
    buttons.sort();
    // Mnemonic ampersands are removed before comparing. Only OK and Cancel may appear, so the
    // dialog has no Print button.
    EXPECT_EQ(buttons, (QStringList{"Cancel", "OK"})) << "it chooses; it does not print";
    EXPECT_EQ(choice->currentText(), "Office");
    EXPECT_EQ(state->text(), "Ready");
    // The queues in the server's order, then the PDF file.
    const int fax = choice->findText("Fax");
    ASSERT_GE(fax, 0);
    EXPECT_EQ(choice->itemText(choice->count() - 1), "PDF file in Documents");
    choice->setFocus();
    // Arrow keys move the selection one item at a time until Fax is selected; the state label
    // follows each change.
    while (choice->currentIndex() != fax) {
        QTest::keyClick(choice, fax > choice->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    }
    EXPECT_EQ(state->text(), "Paused");
    // Return triggers the default button, which must accept the dialog.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    printer.choiceMade();
    EXPECT_EQ(printer.DeviceName(), "Fax");
    EXPECT_EQ(printer.DeviceState(), "Paused");
}
