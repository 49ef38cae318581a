/*
 * Routes the compiled reply to the output the user chose. Fax and print run their dialog flows,
 * and e-mail sends the joined body through the mail session. A runtime error that escapes any
 * route is reported here.
 */
#include "survey32/questionnaire/send_commands.h"

#include "platform/runtime/error.h"
#include "survey32/messages.h"
#include "survey32/reply/compile_reply.h"
#include "survey32/reply/print_flows.h"
#include "survey32/reply/send_mail.h"

namespace survey32 {

platform::Boolean intReturnQuestionnaire(int intReturnType, const QStringList& astrReply,
                                         MailControls mail, QWidget* owner) {
    try {
        switch (intReturnType) {
            case kReturnFax:
                intFaxReply(astrReply, owner);
                break;
            case kReturnPrint:
                intPrintReply(astrReply, owner);
                break;
            case kReturnEMail:
                // MailControls holds references, so this sets the Owner of the caller's own
                // messages object before the send uses it.
                mail.messages.Owner = owner;
                intSendMail(replyBody(astrReply), mail.session, mail.messages);
                break;
            default:
                break;
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        reportDescription(e);
        return platform::vbFalse;
    }
}

}  // namespace survey32
