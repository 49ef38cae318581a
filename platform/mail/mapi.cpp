/*
 * Backs the mail session and message controls with a process-wide table that maps session handles
 * to the backend chosen at sign-on. SignOn registers a handle, and a message's Send looks its own
 * SessionID up in that table. SignOff or the session's destruction removes the handle, so the
 * backend stays fixed for the session's whole life.
 */
#include "platform/mail/mapi.h"

#include <QHash>
#include <cstdio>
#include <memory>

#include "platform/mail/mail_backend.h"
#include "platform/mail/mail_config.h"
#include "platform/runtime/error.h"

namespace platform::mail {

namespace {

struct Sessions {
    QHash<std::int32_t, std::shared_ptr<MailBackend>> open;
    // Handles start at 1 and only grow, so 0 never names a session and stays free to mean "not
    // signed on".
    std::int32_t next = 1;
};

Sessions& sessions() {
    static Sessions s;
    return s;
}

[[noreturn]] void raiseMail(std::int32_t number, const char* description) {
    raiseError(number, QString::fromLatin1(description), QStringLiteral("MAPI"));
}

// The box the programs show says only that no mail program started; the way out belongs
// beside it on standard error, where the system's logs keep it.
void explainNoBackend() {
    const QString text =
        QStringLiteral("No mail program is set up. To send through an SMTP server, set "
                       "\"backend = smtp\" and \"host = ...\" in %1, or MELODROME_MAIL="
                       "smtp://host:port; to use the desktop mail client, install xdg-utils.\n")
            .arg(mailConfigPath());
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

}  // namespace

void raiseMailFailure(const QString& why) {
    raiseError(kMailFailure, QStringLiteral("Unspecified failure has occurred: ") + why,
               QStringLiteral("MAPI"));
}

MAPISession::~MAPISession() {
    sessions().open.remove(sessionId_);
}

void MAPISession::SignOn() {
    // A second SignOn on a signed-on session keeps the existing handle and backend.
    if (sessionId_ != 0) {
        return;
    }
    std::shared_ptr<MailBackend> backend = configuredBackend();
    if (!backend) {
        explainNoBackend();
        raiseMail(kLoginFailed, "Login has failed");
    }
    sessionId_ = sessions().next++;
    sessions().open.insert(sessionId_, std::move(backend));
}

void MAPISession::SignOff() {
    // Also fails for a session never signed on or already signed off, since handle 0 is never in
    // the table.
    if (sessions().open.remove(sessionId_) == 0) {
        raiseMail(kInvalidSession, "Invalid session");
    }
    sessionId_ = 0;
}

void MAPIMessages::Compose() {
    MsgNoteText.clear();
    MsgSubject.clear();
    RecipDisplayName.clear();
    RecipAddress.clear();
}

void MAPIMessages::Send(bool dialog) {
    // An unknown handle, 0 included, yields a null pointer from value().
    const std::shared_ptr<MailBackend> backend = sessions().open.value(SessionID);
    if (!backend) {
        raiseMail(kInvalidSession, "Invalid session");
    }
    backend->send({RecipAddress, RecipDisplayName, MsgSubject, MsgNoteText}, dialog, Owner);
}

}  // namespace platform::mail
