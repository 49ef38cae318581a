/*
 * Mails the reply text to the maker's sales address in three steps: sign on, compose and send,
 * sign off. intSendMail runs them in that order. Each step reports its own failure through notify
 * and returns False, and a False skips the steps after it. The session ID is copied into the
 * messages object at sign-on, before intMAPISend composes anything.
 */
#include "survey32/reply/send_mail.h"

#include "platform/runtime/error.h"
#include "survey32/maker.h"
#include "survey32/messages.h"

namespace survey32 {

namespace {
const QString kUnableToStart = QStringLiteral("Unable to start mail program");
}

platform::Boolean intSendMail(const QString& strText, platform::mail::MAPISession& session,
                              platform::mail::MAPIMessages& messages) {
    try {
        platform::Boolean result = intMAPISignOn(session, messages);
        if (platform::isTrue(result)) {
            result = intMAPISend(messages, maker::salesEmail(), strText);
        }
        // Sign-off runs only after a successful send. After a failed sign-on, or a cancelled or
        // failed send, the session is not signed off here.
        if (platform::isTrue(result)) {
            MAPI_SignOff(session);
        }
        return result;
    } catch (const platform::RuntimeError& e) {
        notify(e.description());
        return platform::vbFalse;
    }
}

platform::Boolean intMAPISignOn(platform::mail::MAPISession& session,
                                platform::mail::MAPIMessages& messages) {
    try {
        // Sign-on then does not fetch incoming mail first.
        session.DownloadMail = false;
        session.SignOn();
        messages.SessionID = session.SessionID();
        return platform::vbTrue;
    } catch (const platform::RuntimeError&) {
        notify(kUnableToStart);
        return platform::vbFalse;
    }
}

platform::Boolean intMAPISend(platform::mail::MAPIMessages& messages, const QString& recipient,
                              const QString& strText) {
    try {
        messages.Compose();
        messages.MsgNoteText = strText;
        messages.MsgSubject = kMailSubject;
        messages.RecipDisplayName = maker::tradingName();
        messages.RecipAddress = recipient;
        messages.Send(true);
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        // A cancel by the user gets its own notice. Any other send error reads as a failure to
        // start the mail program.
        notify(e.number() == platform::err::MailCancelled ? QStringLiteral("Message Cancelled")
                                                          : kUnableToStart);
        return platform::vbFalse;
    }
}

// A failed sign-off is only notified: intSendMail has already settled its result.
void MAPI_SignOff(platform::mail::MAPISession& session) {
    try {
        session.SignOff();
    } catch (const platform::RuntimeError&) {
        notify(QStringLiteral("Unable to close mail program"));
    }
}

}  // namespace survey32
