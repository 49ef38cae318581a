#pragma once
// A mail backend that records what it was given and answers as told: sent, cancelled by the
// user (32001) or failed (32002).
#include <vector>

#include "platform/mail/mail_backend.h"
#include "platform/mail/mapi.h"
#include "platform/runtime/error.h"

namespace testing_support {

class RecordingMailBackend : public platform::mail::MailBackend {
  public:
    enum class Outcome { Sent, Cancelled, Failed };
    Outcome outcome = Outcome::Sent;
    std::vector<platform::mail::OutgoingMail> offered;
    std::vector<bool> dialogs;

    void send(const platform::mail::OutgoingMail& mail, bool dialog, QWidget*) override {
        offered.push_back(mail);
        dialogs.push_back(dialog);
        if (outcome == Outcome::Cancelled) {
            platform::raiseError(platform::mail::kMailCancelled);
        }
        if (outcome == Outcome::Failed) {
            platform::raiseError(platform::mail::kMailFailure, QStringLiteral("no route"));
        }
    }
};

}  // namespace testing_support
