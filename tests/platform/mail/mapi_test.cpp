/*
 * Checks the MAPI-style controls and the two mail backends. SignOn on MAPISession takes the
 * backend set by ScopedBackendOverride and yields a nonzero SessionID. A MAPIMessages given that
 * ID turns its fields into an OutgoingMail for the backend on Send. SignOff invalidates the
 * session for later sends and sign-offs. SmtpBackend is driven through a scripted dialog, and
 * DesktopBackend through a recorded xdg-email command line.
 */
#include "platform/mail/mapi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/mail/desktop_backend.h"
#include "platform/mail/mail_backend.h"
#include "platform/mail/mail_config.h"
#include "platform/mail/smtp_backend.h"
#include "platform/runtime/error.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"

using namespace platform::mail;

namespace {

// Keeps the last mail and dialog flag it was given and delivers nothing.
class Recorder : public MailBackend {
  public:
    void send(const OutgoingMail& mail, bool dialog, QWidget*) override {
        last = mail;
        lastDialog = dialog;
    }
    OutgoingMail last;
    bool lastDialog = false;
};

// Returns 0 when no RuntimeError is thrown, so 0 means the call succeeded.
std::int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(MapiControls, SignOnWithoutABackendFailsWithLoginError) {
    // A null override leaves no backend, so SignOn fails with kLoginFailed and SessionID stays 0.
    ScopedBackendOverride none(nullptr);
    MAPISession session;
    EXPECT_EQ(errorOf([&] { session.SignOn(); }), kLoginFailed);
    EXPECT_EQ(session.SessionID(), 0);
}

TEST(MapiControls, ComposedMessageGoesThroughTheSessionsBackend) {
    auto backend = std::make_shared<Recorder>();
    ScopedBackendOverride use(backend);
    MAPISession session;
    session.SignOn();
    EXPECT_NE(session.SessionID(), 0);
    MAPIMessages message;
    message.SessionID = session.SessionID();
    message.MsgSubject = "old";
    // Compose clears fields set beforehand, so the subject "old" becomes empty.
    message.Compose();
    EXPECT_EQ(message.MsgSubject, "");
    message.MsgNoteText = "body";
    message.MsgSubject = "subject";
    message.RecipAddress = "to@example.org";
    message.Send(true);
    EXPECT_EQ(backend->last.body, "body");
    EXPECT_EQ(backend->last.subject, "subject");
    EXPECT_EQ(backend->last.recipient, "to@example.org");
    EXPECT_TRUE(backend->lastDialog);
    session.SignOff();
    EXPECT_EQ(errorOf([&] { message.Send(true); }), kInvalidSession);
    EXPECT_EQ(errorOf([&] { session.SignOff(); }), kInvalidSession);
}

TEST(SmtpBackend, CancelInTheComposeWindowRaises32001AndSendsNothing) {
    testing_support::ScriptedUiHost ui;
    QString shownBody;
    // Returning Rejected acts as Cancel. The body shown in the dialog already has its CR turned
    // into LF.
    ui.onModal([&](QDialog& d) {
        shownBody = d.findChild<QPlainTextEdit*>("Body")->toPlainText();
        return static_cast<int>(QDialog::Rejected);
    });
    // The variable points SMTP at port 1 on the loopback address.
    MailConfig config = parseMailConfig("", "smtp://127.0.0.1:1", false);
    SmtpBackend backend(config);
    EXPECT_EQ(errorOf([&] {
                  backend.send({"a@b.example", "", "S", "one\rtwo"}, true, nullptr);
              }),
              kMailCancelled);
    EXPECT_EQ(shownBody, "one\ntwo");
}

TEST(SmtpBackend, UnreachableServerFailsWith32002) {
    testing_support::ScriptedUiHost ui;
    MailConfig config = parseMailConfig("", "smtp://127.0.0.1:1", false);
    SmtpBackend backend(config);
    EXPECT_EQ(errorOf([&] {
                  backend.send({"a@b.example", "", "S", "x"}, false, nullptr);
              }),
              kMailFailure);
}

TEST(DesktopBackend, HandsRecipientSubjectAndBodyToXdgEmail) {
    // A stand-in xdg-email first on PATH records its arguments, one per line.
    const QString bin = testing_support::sandboxRoot() + "/bin";
    QDir().mkpath(bin);
    const QString log = testing_support::sandboxRoot() + "/xdg-email.args";
    QFile script(bin + "/xdg-email");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a "--" line. The expected log shows "--utf8"
    // followed by one mailto: argument. In that argument, CR becomes %0D%0A, and ';', spaces and
    // '$' are percent-encoded, so the shell text travels as inert data.
    script.write(
        ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > '" + log + "'\n")
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // Putting the sandbox folder first makes this script the xdg-email that is found. PATH is
    // restored straight after send.
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    DesktopBackend backend;
    backend.send(
        {"sales@quillmark.co.uk", "Quillmark", "MELODROME QUESTIONNAIRE", "a\rb; rm -rf $HOME"},
        true, nullptr);
    qputenv("PATH", oldPath);
    QFile recorded(log);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()),
              "--utf8\n--\nmailto:sales@quillmark.co.uk?subject=MELODROME%20QUESTIONNAIRE&"
              "body=a%0D%0Ab%3B%20rm%20-rf%20%24HOME\n--\n");
}

TEST(DesktopBackend, WithoutTheDialogItRefuses) {
    DesktopBackend backend;
    // Without the compose dialog the desktop backend refuses with kMailFailure.
    EXPECT_EQ(errorOf([&] { backend.send({"a@b", "", "s", "b"}, false, nullptr); }), kMailFailure);
}
