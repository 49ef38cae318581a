// The one reader of the small configuration files: "key = value" lines, "#" comments, and a
// warning naming file and line for a line it cannot read.
#include "platform/settings/config_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using platform::settings::ConfigFile;

// Each case must parse without a warning. Keys match regardless of case, blanks and tabs around
// key and value are dropped, and only the first = splits, so the value keeps any later ones.
TEST(ConfigFile, ReadsKeyValueLinesWithOrWithoutBlanks) {
    const struct {
        const char* name;
        QString text;
        QString key;
        QString value;
    } cases[] = {
        {"no blanks", "WorkspacePassword=x", "WorkspacePassword", "x"},
        {"blanks around =", "WorkspacePassword = x", "WorkspacePassword", "x"},
        {"tabs and indent", "\t host\t=\tsmtp.example.org  ", "host", "smtp.example.org"},
        {"key ignores case", "HOST = a", "host", "a"},
        {"= inside the value", "password_command = pass show smtp=work", "password_command",
         "pass show smtp=work"},
        {"empty value", "C=", "C", ""},
        {"CR LF line end", "port = 587\r\n", "port", "587"},
        {"last one wins", "port = 25\nport = 587", "port", "587"},
        {"comment is no entry", "# port = 25\nport = 587", "port", "587"},
    };
    for (const auto& c : cases) {
        // Capturing stderr before the parse lets the case check that no line was warned about.
        testing::internal::CaptureStderr();
        const ConfigFile file = ConfigFile::parse(c.text, "/etc/x.conf");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(file.value(c.key), c.value) << c.name;
    }
    // An absent key gives a null QString, unlike the empty but present value of C=.
    EXPECT_TRUE(ConfigFile::parse("", "x").value("port").isNull()) << "absent is null";
}

TEST(ConfigFile, ALineItCannotReadIsNamedAndSkipped) {
    testing::internal::CaptureStderr();
    const ConfigFile file =
        ConfigFile::parse("# mail\nhost = a\nsmtp://b:25\n\n = c\nport = 25\n", "/home/ann/m.conf");
    // The third line has no = and the fifth has an empty key, so both are warned about; the
    // comment and the blank line pass silently.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/home/ann/m.conf:3: not a \"key = value\" line; it is ignored\n"
              "/home/ann/m.conf:5: not a \"key = value\" line; it is ignored\n");
    ASSERT_EQ(file.entries().size(), 2);
    // Entries keep the line they came from: port is on the sixth line of the text.
    EXPECT_EQ(file.entries()[1].line, 6);
    EXPECT_EQ(file.value("host"), "a");
}

TEST(ConfigFile, OneFolderUnderTheUsersConfiguration) {
    EXPECT_EQ(ConfigFile::pathOf("mail.conf"),
              qEnvironmentVariable("XDG_CONFIG_HOME") + "/melodrome/mail.conf");
    const QString path = ConfigFile::pathOf("read-test.conf");
    // The folder is made first since it may not exist yet; once the file is removed, read gives an
    // empty result instead of failing.
    QDir().mkpath(ConfigFile::folder());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("D = /srv/music\n");
    f.close();
    EXPECT_EQ(ConfigFile::read(path).value("D"), "/srv/music");
    QFile::remove(path);
    EXPECT_TRUE(ConfigFile::read(path).entries().isEmpty()) << "a missing file has nothing";
}
