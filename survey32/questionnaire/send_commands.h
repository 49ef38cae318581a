#pragma once
// The send page's commands hand the reply compiled last to one output flow.
#include <QStringList>

#include "platform/mail/mapi.h"
#include "platform/runtime/boolean.h"

class QWidget;

namespace survey32 {

enum ReturnType { kReturnEMail = 0, kReturnPrint = 1, kReturnFax = 2 };

struct MailControls {
    platform::mail::MAPISession& session;
    platform::mail::MAPIMessages& messages;
};

// 0 e-mail, 1 print, 2 fax; any other type does nothing. True unless the dispatch itself
// failed; the flows report their own failures.
platform::Boolean intReturnQuestionnaire(int intReturnType, const QStringList& astrReply,
                                         MailControls mail, QWidget* owner = nullptr);

}  // namespace survey32
