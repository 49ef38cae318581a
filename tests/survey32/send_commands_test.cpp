/*
 * Tests for intReturnQuestionnaire, which routes a reply by return type. E-mail sends sections 0
 * to 10 through the mail backend, print and fax open their own dialogs, and an unknown type does
 * nothing. Every route, including a failed e-mail, is expected to return vbTrue.
 */
#include "survey32/questionnaire/send_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include "platform/printer/printer.h"
#include "survey32/reply/frm_print.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/recording_mail_backend.h"

using namespace survey32;

namespace {

// Builds twelve sections, S0 to S11, so the e-mail test can check that S11 is left out of the
// body.
QStringList reply() {
    QStringList r;
    for (int i = 0; i < 12; ++i) {
        r << QStringLiteral("S%1\r").arg(i);
    }
    return r;
}

}  // namespace

TEST(SendCommands, EMailSendsSectionsZeroToTenJoined) {
    testing_support::ScriptedUiHost ui;
    auto backend = std::make_shared<testing_support::RecordingMailBackend>();
    platform::mail::ScopedBackendOverride use(backend);
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    EXPECT_EQ(intReturnQuestionnaire(kReturnEMail, reply(), {session, messages}), platform::vbTrue);
    ASSERT_EQ(backend->offered.size(), 1u);
    EXPECT_EQ(backend->offered[0].body, "S0\rS1\rS2\rS3\rS4\rS5\rS6\rS7\rS8\rS9\rS10\r");
}

TEST(SendCommands, PrintAndFaxShowTheirDialogs) {
    testing_support::ScriptedUiHost ui;
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    QStringList captions;
    // Registers one modal handler per dialog, for print and then fax; each handler records the
    // caption and returns 0.
    for (int i = 0; i < 2; ++i) {
        ui.onModal([&](QDialog& d) {
            captions << d.windowTitle();
            return 0;
        });
    }
    EXPECT_EQ(intReturnQuestionnaire(kReturnPrint, reply(), {session, messages}), platform::vbTrue);
    EXPECT_EQ(intReturnQuestionnaire(kReturnFax, reply(), {session, messages}), platform::vbTrue);
    EXPECT_EQ(captions, (QStringList{"Print Questionnaire", "FAX Questionnaire"}));
}

TEST(SendCommands, FailedFlowStillGivesTrue) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    // With no backend installed the e-mail fails, and the single message box is answered while the
    // function still gives vbTrue.
    platform::mail::ScopedBackendOverride none(nullptr);
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    EXPECT_EQ(intReturnQuestionnaire(kReturnEMail, reply(), {session, messages}), platform::vbTrue);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST(SendCommands, UnknownReturnTypeDoesNothingAndGivesTrue) {
    testing_support::ScriptedUiHost ui;
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    // 3 and -1 lie outside the known return types, so neither may open a dialog or a box.
    EXPECT_EQ(intReturnQuestionnaire(3, reply(), {session, messages}), platform::vbTrue);
    EXPECT_EQ(intReturnQuestionnaire(-1, reply(), {session, messages}), platform::vbTrue);
    EXPECT_EQ(ui.modalCount(), 0);
    EXPECT_TRUE(ui.boxes().empty());
}
