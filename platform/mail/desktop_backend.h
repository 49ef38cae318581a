#pragma once
// Hands the message to the user's desktop mail client (xdg-email); the user sends it there.
#include "platform/mail/mail_backend.h"

namespace platform::mail {

class DesktopBackend : public MailBackend {
  public:
    void send(const OutgoingMail& mail, bool dialog, QWidget* owner) override;
};

}  // namespace platform::mail
