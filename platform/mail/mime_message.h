#pragma once
// The text of a plain-text Internet message: headers and a quoted-printable UTF-8 body whose
// lines end with CR LF, so any text (long lines, a leading ".", non-Latin letters) travels
// intact.
#include <QByteArray>

#include "platform/mail/mail_backend.h"

namespace platform::mail {

// Raises 32002 when the recipient or subject would break out of its header.
QByteArray mimeMessage(const OutgoingMail& mail, const QString& from);

QByteArray quotedPrintable(const QString& text);

}  // namespace platform::mail
