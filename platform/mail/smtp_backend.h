#pragma once
// SMTP: the user confirms the message in our compose window, then libcurl delivers it to the
// configured server.
#include "platform/mail/mail_backend.h"
#include "platform/mail/mail_config.h"

namespace platform::mail {

class SmtpBackend : public MailBackend {
  public:
    explicit SmtpBackend(MailConfig config) : config_(std::move(config)) {}
    void send(const OutgoingMail& mail, bool dialog, QWidget* owner) override;

  private:
    MailConfig config_;
};

// Delivers a finished message; raises 32002 with the transfer's reason on failure.
void deliverSmtp(const MailConfig& config, const QString& recipient, const QByteArray& message);

}  // namespace platform::mail
