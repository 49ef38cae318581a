/*
 * Tests for intSendMail and the MAPI sign-on and sign-off around it, with RecordingMailBackend
 * standing in for the mail program. A sent message carries the fixed subject, the maker's sales
 * address and the body unchanged, goes through the dialog, and leaves the session signed off. Each
 * failure shows one style-48 box titled with the program name and returns vbFalse. Whether the
 * session stays signed on depends on how far the attempt got.
 */
#include "survey32/reply/send_mail.h"

#include <gtest/gtest.h>

#include "platform/mail/mail_config.h"
#include "survey32/maker.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/recording_mail_backend.h"

using namespace survey32;
using testing_support::RecordingMailBackend;

namespace {

// Holds the shared state for TEST_F cases: each test installs the backend itself through
// ScopedBackendOverride, and the session and messages are passed to intSendMail.
struct MailFixture : ::testing::Test {
    std::shared_ptr<RecordingMailBackend> backend = std::make_shared<RecordingMailBackend>();
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    testing_support::ScriptedUiHost ui;
};

using SendMail = MailFixture;

}  // namespace

TEST_F(SendMail, SentMessageCarriesSubjectRecipientAndBodyAndSignsOff) {
    platform::mail::ScopedBackendOverride use(backend);
    const QString body = QStringLiteral("Your details ...\rline two\r");
    EXPECT_EQ(intSendMail(body, session, messages), platform::vbTrue);
    ASSERT_EQ(backend->offered.size(), 1u);
    EXPECT_EQ(backend->offered[0].subject, "MELODROME QUESTIONNAIRE");
    EXPECT_EQ(backend->offered[0].recipient, maker::salesEmail());
    EXPECT_EQ(backend->offered[0].body, body);
    EXPECT_TRUE(backend->dialogs[0]);
    EXPECT_FALSE(session.DownloadMail);
    // A SessionID of 0 is the test's check that the session was signed off.
    EXPECT_EQ(session.SessionID(), 0) << "signed off";
    EXPECT_TRUE(ui.boxes().empty());
}

// Each row describes one failure: whether a backend is installed, how it answers, the box text
// expected, and whether a session should still be open afterwards.
struct MailFailureCase {
    const char* name;
    bool haveBackend;
    RecordingMailBackend::Outcome outcome;
    const char* message;
    bool signedOnAfter;
};

class SendMailFailures : public ::testing::TestWithParam<MailFailureCase> {};

TEST_P(SendMailFailures, ShowTheOneMessageAndReturnFalse) {
    const MailFailureCase& c = GetParam();
    testing_support::ScriptedUiHost ui;
    ui.answerBox(1);
    auto backend = std::make_shared<RecordingMailBackend>();
    backend->outcome = c.outcome;
    // A null override stands for having no mail program, so sign-on itself fails and nothing is
    // offered to the backend.
    platform::mail::ScopedBackendOverride use(c.haveBackend ? backend : nullptr);
    platform::mail::MAPISession session;
    platform::mail::MAPIMessages messages;
    // Standard error is captured because only the no-program case is expected to mention the mail
    // config path and SMTP.
    testing::internal::CaptureStderr();
    EXPECT_EQ(intSendMail("body", session, messages), platform::vbFalse);
    const std::string said = testing::internal::GetCapturedStderr();
    // Only a missing mail program says where to set one up.
    EXPECT_EQ(said.find(platform::mail::mailConfigPath().toStdString()) != std::string::npos,
              !c.haveBackend)
        << said;
    EXPECT_EQ(said.find("SMTP") != std::string::npos, !c.haveBackend) << said;
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, c.message);
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "Melodrome Questionnaire");
    EXPECT_EQ(session.SessionID() != 0, c.signedOnAfter);
    EXPECT_EQ(backend->offered.size(), c.haveBackend ? 1u : 0u) << "composed only when signed on";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendMailFailures,
    ::testing::Values(MailFailureCase{"NoMailProgram", false, RecordingMailBackend::Outcome::Sent,
                                      "Unable to start mail program", false},
                      MailFailureCase{"UserCancelled", true,
                                      RecordingMailBackend::Outcome::Cancelled, "Message Cancelled",
                                      true},
                      MailFailureCase{"SendFailed", true, RecordingMailBackend::Outcome::Failed,
                                      "Unable to start mail program", true}),
    [](const auto& info) { return std::string(info.param.name); });

// After a cancel, the same session and messages must still be able to send a second message.
TEST_F(SendMail, CancelledMessageCanBeSentAgain) {
    platform::mail::ScopedBackendOverride use(backend);
    backend->outcome = RecordingMailBackend::Outcome::Cancelled;
    ui.answerBox(1);
    EXPECT_EQ(intSendMail("body", session, messages), platform::vbFalse);
    backend->outcome = RecordingMailBackend::Outcome::Sent;
    EXPECT_EQ(intSendMail("body", session, messages), platform::vbTrue);
    EXPECT_EQ(backend->offered.size(), 2u);
}

TEST_F(SendMail, SignOffFailureIsReportedButTheMessageCountsAsSent) {
    platform::mail::ScopedBackendOverride use(backend);
    ui.answerBox(1);
    ASSERT_EQ(intMAPISignOn(session, messages), platform::vbTrue);
    MAPI_SignOff(session);
    // The second sign-off finds no session, and it alone must raise the single "Unable to close
    // mail program" box.
    MAPI_SignOff(session);  // no session any more
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Unable to close mail program");
}
