#pragma once
// Mailing the reply to the maker through the platform's mail controls: the user sees the
// message and sends or cancels it.
#include <QString>

#include "platform/mail/mapi.h"
#include "platform/runtime/boolean.h"

namespace survey32 {

inline const QString kMailSubject = QStringLiteral("MELODROME QUESTIONNAIRE");

platform::Boolean intSendMail(const QString& strText, platform::mail::MAPISession& session,
                              platform::mail::MAPIMessages& messages);
platform::Boolean intMAPISignOn(platform::mail::MAPISession& session,
                                platform::mail::MAPIMessages& messages);
platform::Boolean intMAPISend(platform::mail::MAPIMessages& messages, const QString& recipient,
                              const QString& strText);
void MAPI_SignOff(platform::mail::MAPISession& session);

}  // namespace survey32
