// The reply mailed through the SMTP backend to a real SMTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <cstdlib>

#include "survey32/maker.h"
#include "survey32/reply/compile_reply.h"
#include "survey32/reply/send_mail.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/questionnaire_fixture.h"

namespace {

// Starts the server for the test's life and stops it after.
class SmtpServer {
  public:
    // Runs the SMTP_SINK script under python3 with the output path and waits up to 15 seconds for
    // its first line. Only a line "READY <port>" sets port_: for "READY 2525", mid(6) is "2525",
    // giving 2525. Any other outcome leaves port_ at 0, which the test's ASSERT_GT turns into a
    // failure.
    explicit SmtpServer(const QString& output) {
        process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SMTP_SINK), output});
        if (process_.waitForReadyRead(15000)) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("READY ")) {
                port_ = line.mid(6).toInt();
            }
        }
    }
    ~SmtpServer() {
        // The script first gets end of input and 5 seconds to exit on its own; only then is it
        // killed, and the kill is waited on so the process ends with the test.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    int port() const { return port_; }

  private:
    QProcess process_;
    int port_ = 0;
};

}  // namespace

TEST(MailEndToEnd, ServerReceivesRecipientSubjectAndTheReplyIntact) {
    // Skips rather than fails when python3 or its aiosmtpd module is absent; execute returns
    // nonzero when the import fails.
    if (!QFile::exists("/usr/bin/python3") ||
        QProcess::execute("/usr/bin/python3", {"-c", "import aiosmtpd"}) != 0) {
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    }
    const QString output = testing_support::sandboxRoot() + "/received.json";
    SmtpServer server(output);
    ASSERT_GT(server.port(), 0) << "SMTP server did not start";
    // Points the mail backend at this server's port; it is unset right after the send so the
    // setting does not leak into later tests.
    qputenv("MELODROME_MAIL", QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()).toUtf8());

    testing_support::ScriptedUiHost ui;
    survey32::frmQuestionnaire window;
    // Mixes non-ASCII text, markup, a backslash, a percent sign, an escape-like "=41", lines
    // holding a lone dot and two dots (which the SMTP transfer must keep), and a 3000-character
    // run with no break.
    const QString awkward =
        QStringLiteral("Ünïcödé 日本語 <b> \\ % =41\r\n.\r\n..\r\n") + QString(3000, 'w');
    testing_support::typeInto(window, "txtQuestion9", awkward);
    testing_support::clickOption(window, "optQuestion21", 0);
    window.Compile_Reply();
    const QString body = survey32::replyBody(window.astrReply());

    QString shownTo;
    QString shownSubject;
    // Accepts the compose dialog and captures its To and Subject fields for the checks after the
    // send.
    ui.onModal([&](QDialog& compose) {
        shownTo = compose.findChild<QLineEdit*>("To")->text();
        shownSubject = compose.findChild<QLineEdit*>("Subject")->text();
        return static_cast<int>(QDialog::Accepted);
    });
    const auto sent = survey32::intSendMail(body, window.MAPISession1, window.MAPIMessages1);
    qunsetenv("MELODROME_MAIL");
    EXPECT_EQ(sent, platform::vbTrue);
    // The hand-off to the server is confirmed without a box to answer.
    ASSERT_EQ(ui.notices().size(), 1u);
    EXPECT_TRUE(ui.notices()[0].contains("handed to the mail server 127.0.0.1"))
        << ui.notices()[0].toStdString();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(shownTo.contains(survey32::maker::salesEmail()));
    EXPECT_EQ(shownSubject, "MELODROME QUESTIONNAIRE");

    QFile received(output);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly)) << "no message arrived";
    const QJsonObject message = QJsonDocument::fromJson(received.readAll()).object();
    EXPECT_EQ(message["rcpt_tos"].toArray().toVariantList(),
              QVariantList{survey32::maker::salesEmail()});
    EXPECT_TRUE(message["to"].toString().contains(survey32::maker::salesEmail()));
    EXPECT_EQ(message["subject"].toString(), "MELODROME QUESTIONNAIRE");
    EXPECT_EQ(message["bare_line_feeds"].toInt(), 0) << "every line ends with CR LF on the wire";
    // Each CR of the reply is a line break of the message; the text box's own CR LF too.
    QString expected = body;
    // The CR LF pairs are replaced first so each becomes one line break, not two. For example
    // "a\r\nb\rc" becomes "a\nb\nc".
    expected.replace("\r\n", "\n").replace('\r', '\n');
    const QString got = message["body"].toString();
    EXPECT_EQ(got.toStdString(), expected.toStdString());
    EXPECT_TRUE(got.startsWith("Your details ...\n"));
    EXPECT_TRUE(got.endsWith("Yes, I do wish to receive product information from Quillmark.\n"));
}
