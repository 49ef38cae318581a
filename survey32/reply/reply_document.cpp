/*
 * Builds the printed reply and puts it on the current printer or on any print surface passed in.
 * The one-argument form names the job, hands the printer to the surface form, and tells the user
 * where a PDF was written. The surface form writes a bold 12-point title and the maker block, then
 * each reply entry in 10-point regular type, and ends the job. A runtime error raised while
 * printing is reported and turns into False.
 */
#include "survey32/reply/reply_document.h"

#include "platform/printer/printer.h"
#include "platform/runtime/error.h"
#include "platform/ui/ui_host.h"
#include "survey32/maker.h"
#include "survey32/messages.h"
#include "survey32/reply/cprint.h"

namespace survey32 {

platform::Boolean intOutputReply(const QStringList& astrReply) {
    auto& printer = platform::printer::currentPrinter();
    printer.setDocumentName(kReplyDocumentName);
    // The printer is passed on as the surface, so it carries the document name set just before.
    const platform::Boolean printed = intOutputReply(astrReply, printer);
    // A PDF lands in a folder the user did not pick: say where, without stopping the flow.
    if (platform::isTrue(printed) && !printer.lastOutputFile().isEmpty()) {
        platform::ui::host().notice(
            QStringLiteral("The reply was saved as a PDF file:\n") + printer.lastOutputFile(),
            kProgramTitle);
    }
    return printed;
}

platform::Boolean intOutputReply(const QStringList& astrReply,
                                 platform::printer::PrintSurface& surface) {
    try {
        CPrint print(surface);
        // Fetched inside the try, so a failure to build the maker block is reported like any
        // printing error.
        const QString makerBlock = maker::makerBlock();

        auto font = platform::printer::newFont();
        font->Bold = true;
        font->Size = 12;
        font->Name = QStringLiteral("Times New Roman");
        print.setActiveFont(font);
        print.setDefaultFont(font);
        print.Paragraph_Text(QStringLiteral("Melodrome Questionnare Reply"));
        // An empty paragraph leaves a blank line between the title and the maker block.
        print.Paragraph_Text(QString());
        print.Paragraph_Text(makerBlock);
        print.Paragraph_Text(QString());

        // The same font object is changed and handed over again, as both active and default, for
        // the entries.
        font->Bold = false;
        font->Size = 10;
        font->Name = QStringLiteral("Times New Roman");
        print.setActiveFont(font);
        print.setDefaultFont(font);
        for (const QString& entry : astrReply) {
            print.Paragraph_Text(entry);
        }

        // True is reached only when Done_Printing returns without raising.
        print.Done_Printing();
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        reportError(e, QStringLiteral(" : "));
        return platform::vbFalse;
    }
}

}  // namespace survey32
