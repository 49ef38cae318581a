#include "platform/mail/mail_config.h"

#include <gtest/gtest.h>

#include <QFile>

using platform::mail::MailConfig;
using platform::mail::parseMailConfig;

struct ConfigCase {
    const char* name;
    QString file;
    QString variable;
    bool desktopInstalled;
    MailConfig::Backend backend;
    QString host;
    int port;
    MailConfig::Tls tls;
};

// Each ConfigCase below runs as its own test, named by its name field.
class MailConfiguration : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(MailConfiguration, ChoosesBackendServerAndTls) {
    const ConfigCase& c = GetParam();
    const MailConfig config = parseMailConfig(c.file, c.variable, c.desktopInstalled);
    EXPECT_EQ(config.backend, c.backend);
    // Host, port and TLS are checked only for SMTP, since other backends leave them unset.
    if (c.backend == MailConfig::Backend::Smtp) {
        EXPECT_EQ(config.host, c.host);
        EXPECT_EQ(config.port, c.port);
        EXPECT_EQ(config.tls, c.tls);
    }
}

using B = MailConfig::Backend;
using T = MailConfig::Tls;

// In this table, a remote host from the file defaults to STARTTLS, and a loopback server from the
// variable keeps Try. A user key raises tls=try to STARTTLS on port 25.
INSTANTIATE_TEST_SUITE_P(
    Table, MailConfiguration,
    ::testing::Values(
        ConfigCase{"NothingWithClient", "", "", true, B::Desktop, "", 0, T::Try},
        ConfigCase{"NothingWithoutClient", "", "", false, B::None, "", 0, T::Try},
        ConfigCase{"VariableLoopback", "", "smtp://127.0.0.1:2525", false, B::Smtp, "127.0.0.1",
                   2525, T::Try},
        ConfigCase{"VariableImplicitTls", "", "smtps://mail.example.org", false, B::Smtp,
                   "mail.example.org", 465, T::Implicit},
        ConfigCase{"VariableNone", "backend = smtp\nhost = a.example", "none", true, B::None, "", 0,
                   T::Try},
        ConfigCase{"VariableDesktop", "backend = smtp\nhost = a.example", "desktop", false,
                   B::Desktop, "", 0, T::Try},
        ConfigCase{"FileRemoteDefaultsToStartTls",
                   "# mine\nbackend = smtp\nhost = a.example\n"
                   "port = 587\n",
                   "", false, B::Smtp, "a.example", 587, T::StartTls},
        // A login never goes out unencrypted, even to a server that offers no TLS.
        ConfigCase{"LoginForcesTls", "backend=smtp\nhost=127.0.0.1\nuser=ann\ntls=try", "", false,
                   B::Smtp, "127.0.0.1", 25, T::StartTls},
        ConfigCase{"VariableBeatsFileServer", "backend=smtp\nhost=a.example\nport=587",
                   "smtp://127.0.0.1:2600", false, B::Smtp, "127.0.0.1", 2600, T::Try},
        ConfigCase{"SmtpWithoutHostIsNone", "backend = smtp", "", true, B::None, "", 0, T::Try}),
    [](const auto& info) { return std::string(info.param.name); });

// Spaces around '=' are trimmed, while spaces inside a value such as the password command are
// kept.
TEST(MailConfiguration, SenderAndLoginComeFromTheFile) {
    const MailConfig config = parseMailConfig(
        "backend=smtp\nhost=h.example\nfrom = ann@example.org\nuser = ann\n"
        "password_command = secret-tool lookup smtp ann\n",
        "", false);
    EXPECT_EQ(config.from, "ann@example.org");
    EXPECT_EQ(config.user, "ann");
    EXPECT_EQ(config.passwordCommand, "secret-tool lookup smtp ann");
}

// The example in the README is what a user copies: it must work as written, without a warning.
TEST(MailConfiguration, TheReadmeExampleWorksAsWritten) {
    QFile readme(QStringLiteral(README_PATH));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QString start = QStringLiteral("```\n# ~/.config/melodrome/mail.conf\n");
    const qsizetype from = text.indexOf(start);
    ASSERT_GE(from, 0) << "the README shows a mail.conf";
    // The start marker opens with the three-character fence, so the closing fence is searched from
    // past it. from + 4 skips the fence and its newline, so the example starts at its comment
    // line.
    const qsizetype end = text.indexOf(QStringLiteral("```"), from + 3);
    const QString example = text.mid(from + 4, end - from - 4);
    // Capturing stderr shows the example parses with no warning at all.
    testing::internal::CaptureStderr();
    const MailConfig config = parseMailConfig(example, QString(), true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(config.backend, MailConfig::Backend::Smtp);
    EXPECT_EQ(config.host, "smtp.example.org");
    EXPECT_EQ(config.port, 587);
    EXPECT_EQ(config.tls, MailConfig::Tls::StartTls);
    EXPECT_EQ(config.from, "ann@example.org");
    EXPECT_EQ(config.user, "ann");
    EXPECT_EQ(config.passwordCommand, "secret-tool lookup service smtp");
}

TEST(MailConfiguration, AnUnknownKeyIsNamedWithItsLine) {
    testing::internal::CaptureStderr();
    // The misspelt key is reported with its line number, 2. Its value is dropped, leaving SMTP
    // without a host.
    const MailConfig config = parseMailConfig("backend = smtp\nhots = a.example\n", {}, false);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("mail.conf:2: unknown key \"hots\""), std::string::npos) << warning;
    EXPECT_EQ(config.backend, MailConfig::Backend::None) << "no host, no SMTP";
}
