#include "tests/support/bare_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace testing_support {

BareRun startBare(const QString& exe, const QStringList& args) {
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    env.insert("PATH", qEnvironmentVariable("PATH"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    BareRun run;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.status = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    run.made = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return run;
}

void expectAnswersBeforeStarting(const QString& exe, const QString& program, const QString& about) {
    const QString usage = QStringLiteral("usage: %1 [--help | --version]\n").arg(program);
    const struct {
        const char* option;
        QString startsWith;
    } cases[] = {
        {"--help", usage + about},
        {"-h", usage},
        {"--version", program + QLatin1Char(' ')},
    };
    for (const auto& c : cases) {
        const BareRun run = startBare(exe, {QString::fromLatin1(c.option)});
        EXPECT_EQ(run.status, 0) << c.option;
        EXPECT_TRUE(run.out.startsWith(c.startsWith)) << run.out.toStdString();
        EXPECT_EQ(run.err, "") << c.option;
        EXPECT_EQ(run.made, QStringList()) << "nothing made for " << c.option;
    }
}

}  // namespace testing_support
