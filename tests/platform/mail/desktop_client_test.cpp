// The desktop hand-off through the real xdg-email to a mailto: handler registered in the
// sandbox's own XDG folders (a script that records the address it was given): what the
// client receives, and that neither a slow client nor a missing one holds the caller.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "platform/mail/desktop_backend.h"
#include "platform/mail/mapi.h"
#include "platform/runtime/error.h"
#include "tests/support/sandbox.h"

using namespace platform::mail;

namespace {

// The fixture hides the system's mailto: handlers and leaves only those registered in the sandbox.
// It saves each variable it changes and puts it back in TearDown.
class DesktopClient : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::sandboxRoot();
        received_ = root_ + "/mailto-received.txt";
        // Removing any earlier record makes received() wait for this test's client instead of
        // reading a stale address.
        QFile::remove(received_);
        // qgetenv gives a null array for an unset variable, which TearDown uses to tell "unset"
        // apart from "set but empty".
        saved_ = {{"XDG_DATA_DIRS", qgetenv("XDG_DATA_DIRS")},
                  {"WAYLAND_DISPLAY", qgetenv("WAYLAND_DISPLAY")},
                  {"MELODROME_TEST_MAIL_DELAY", qgetenv("MELODROME_TEST_MAIL_DELAY")}};
        // Only the sandbox's handlers; xdg-open looks for one only where a display is named.
        qputenv("XDG_DATA_DIRS", (root_ + "/no-system-data").toUtf8());
        qputenv("WAYLAND_DISPLAY", "melodrome-test-no-display");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
        // Removing the handler and its default entry leaves a later test, such as the one with no
        // mail client, without a registered client.
        QFile::remove(desktopFile());
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
    }

    QString desktopFile() const {
        return qEnvironmentVariable("XDG_DATA_HOME") + "/applications/melodrome-test-mail.desktop";
    }

    // Registers a handler that records its mailto: address, then stays running for
    // MELODROME_TEST_MAIL_DELAY seconds as a client in the foreground does.
    void registerHandler() {
        const QString script = root_ + "/test-mail-client.sh";
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // printf '%s' records the mailto: argument exactly, with no newline added. The sleep then
        // keeps the client alive for the configured delay.
        s.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + received_ +
                 "'\nsleep \"${MELODROME_TEST_MAIL_DELAY:-0}\"\n")
                    .toUtf8());
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The applications folder may not exist yet under XDG_DATA_HOME.
        QDir().mkpath(QFileInfo(desktopFile()).path());
        QFile d(desktopFile());
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // %u passes the mailto: URL to the script as its single argument.
        d.write(("[Desktop Entry]\nType=Application\nName=Test Mail\nExec=" + script +
                 " %u\nMimeType=x-scheme-handler/mailto;\n")
                    .toUtf8());
        d.close();
        QFile m(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        // This default entry in mimeapps.list makes the desktop file the mailto: handler.
        m.write("[Default Applications]\nx-scheme-handler/mailto=melodrome-test-mail.desktop\n");
    }

    // The address the client received, waiting a little for a client that starts slowly.
    QUrl received() const {
        // Polls up to 100 times at 50 ms, so a client has about five seconds to write its record.
        for (int i = 0; i < 100 && !QFile::exists(received_); ++i) {
            QThread::msleep(50);
        }
        QFile f(received_);
        if (!f.open(QIODevice::ReadOnly)) {
            // A client that never wrote gives an empty URL, so every field() lookup on it yields
            // "".
            return {};
        }
        return QUrl(QString::fromUtf8(f.readAll()));
    }

    static QString field(const QUrl& mailto, const QString& name) {
        // Full decoding lets the body be compared directly with the original text.
        return QUrlQuery(mailto).queryItemValue(name, QUrl::FullyDecoded);
    }

    QString root_;
    QString received_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// Repeats the line until the text reaches length, overshooting by at most one line. Each line
// carries umlauts, &, %, quotes, ?, =, #, a backslash and $HOME, which would break an unescaped
// URL or shell command. Lines end with CR.
QString reply(int length) {
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += QStringLiteral("Line %1: Gr\u00fc\u00dfe & 100% \"quoted\" ?x=y#z a\\b \\n $HOME\r")
                    .arg(i);
    }
    return text;
}

}  // namespace

TEST_F(DesktopClient, TheRegisteredClientReceivesRecipientSubjectAndTheWholeBody) {
    registerHandler();
    // At 3000 characters the body still fits in the URL, so no attachment is expected.
    const QString body = reply(3000);
    DesktopBackend().send({"sales@quillmark.co.uk", "Quillmark", "MELODROME QUESTIONNAIRE", body},
                          true, nullptr);
    const QUrl mailto = received();
    EXPECT_EQ(mailto.scheme(), "mailto");
    EXPECT_EQ(mailto.path(), "sales@quillmark.co.uk");
    EXPECT_EQ(field(mailto, "subject"), "MELODROME QUESTIONNAIRE");
    QString expected = body;
    expected.replace('\r', "\r\n");  // mailto: bodies end lines with CR LF
    EXPECT_EQ(field(mailto, "body"), expected);
    EXPECT_EQ(field(mailto, "attach"), "");
}

TEST_F(DesktopClient, AReplyTooLongForACommandLineTravelsAsAnAttachment) {
    registerHandler();
    // At 30000 characters the body goes into a file named after the subject. The mail body names
    // that file, and the file's lines end with LF.
    const QString body = reply(30000);
    DesktopBackend().send({"sales@quillmark.co.uk", "", "MELODROME QUESTIONNAIRE", body}, true,
                          nullptr);
    const QUrl mailto = received();
    const QString attached = field(mailto, "attach");
    ASSERT_FALSE(attached.isEmpty()) << mailto.toString().left(300).toStdString();
    EXPECT_TRUE(attached.endsWith("/MELODROME QUESTIONNAIRE.txt")) << attached.toStdString();
    EXPECT_TRUE(field(mailto, "body").contains("MELODROME QUESTIONNAIRE.txt"));
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString expected = body;
    expected.replace('\r', '\n');
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    // It holds the user's details: readable by the user alone.
    EXPECT_EQ(QFileInfo(QFileInfo(attached).path()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFileDevice::Permissions());
}

TEST_F(DesktopClient, AClientThatStaysInTheForegroundDoesNotHoldTheCaller) {
    registerHandler();
    // A 30-second delay keeps the client running. send must still return within kHandOffGrace plus
    // 3 seconds, and the 50 ms timer must tick more than 10 times, which shows the caller's event
    // loop ran during the hand-off.
    qputenv("MELODROME_TEST_MAIL_DELAY", "30");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(DesktopBackend().send({"a@example.org", "", "S", "body"}, true, nullptr));
    EXPECT_LT(clock.elapsed(), kHandOffGrace.count() + 3000);
    EXPECT_GT(ticks, 10);  // the caller's events ran meanwhile
    EXPECT_EQ(field(received(), "body"), "body");
}

// No handler is registered here, so send must raise kMailFailure within 15 seconds, and no client
// may have recorded anything.
TEST_F(DesktopClient, NoMailClientIsAFailureSaidAtOnce) {
    QElapsedTimer clock;
    clock.start();
    try {
        DesktopBackend().send({"a@example.org", "", "S", "body"}, true, nullptr);
        FAIL() << "the hand-off succeeded without a client";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), kMailFailure);
    }
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_FALSE(QFile::exists(received_));
}
