#pragma once
// Our compose window for the SMTP backend: shows recipient, subject and body; Send or Cancel.
#include <QDialog>

#include "platform/mail/mail_backend.h"

namespace platform::mail {

class ComposeDialog : public QDialog {
    Q_OBJECT
  public:
    ComposeDialog(const OutgoingMail& mail, QWidget* owner);
};

}  // namespace platform::mail
