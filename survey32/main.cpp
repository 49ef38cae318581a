/*
 * Answers the command line before any window exists and exits with its status when it ends there;
 * otherwise it starts the questionnaire.
 */
#include "platform/ui/window_command_line.h"
#include "survey32/app.h"

int main(int argc, char** argv) {
    if (const auto status = platform::ui::answerWindowCommandLine(
            argc, argv, "survey32",
            "Melodrome Questionnaire: a twelve-page customer questionnaire whose reply is\n"
            "printed, faxed or e-mailed to the maker. Nothing is saved. Mail is set up in\n"
            "~/.config/melodrome/mail.conf or MELODROME_MAIL. See man survey32.\n")) {
        return *status;
    }
    return survey32::run(argc, argv);
}
