/*
 * Runs a program under an empty throwaway home and a near-empty environment, and checks what it
 * answers to command-line options before it opens any window. startBare collects the exit status,
 * standard output, standard error and the entries left in the home. The two expect functions run a
 * table of cases through it and check each result's status, text and home.
 */
#include "tests/support/bare_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace testing_support {

BareRun startBare(const QString& exe, const QStringList& args, const QStringList& environment) {
    QTemporaryDir home;
    // The environment starts empty rather than copied, so DISPLAY and QT_QPA_PLATFORM are absent
    // unless a case adds them.
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    // Config and runtime folders point inside the home, so anything written there shows up in
    // `made`.
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    env.insert("PATH", qEnvironmentVariable("PATH"));
    for (const QString& variable : environment) {
        // Splits at the first '=': "A=b=c" gives A and "b=c"; an entry without '=' sets its name
        // to an empty value.
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    BareRun run;
    // On a 30-second timeout the process is killed and the run keeps status -1 and empty output,
    // which fails every caller's status check.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.status = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    // Hidden entries count, so a dot file left behind is caught; the listing is taken before the
    // temporary home is removed on return.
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

void expectRefusalsBeforeStarting(const QString& exe, const QString& program) {
    // Ends in "(", so cases that use it alone are matched by prefix, with the cause in brackets
    // left free.
    const QString noDisplay = program + QStringLiteral(": no display to show the window on (");
    const struct {
        QStringList args;
        QStringList environment;
        int status;
        QString says;  // the whole line, or how it starts when it ends in "("
    } cases[] = {
        {{"--bogus"}, {}, 2, program + ": unknown option --bogus (" + program + " --help)"},
        {{"-bogus"}, {}, 2, program + ": unknown option -bogus (" + program + " --help)"},
        {{"Z_Vorn.mdb"},
         {},
         2,
         program + ": unexpected argument Z_Vorn.mdb (" + program + " --help)"},
        {{"-style"}, {}, 2, program + ": no value given to -style (" + program + " --help)"},
        {{"-reverse", "--bogus"},
         {},
         2,
         program + ": unknown option --bogus (" + program + " --help)"},
        {{}, {}, 1, noDisplay + "DISPLAY is not set)"},
        {{"-platform", "xcb"}, {}, 1, noDisplay + "DISPLAY is not set)"},
        {{}, {"QT_QPA_PLATFORM=xcb"}, 1, noDisplay + "DISPLAY is not set)"},
        // Qt's own options pass; Qt then meets a display that is not there.
        {{"-reverse", "-style", "Fusion"}, {"DISPLAY=:65000"}, 1, noDisplay},
        {{}, {"QT_QPA_PLATFORM=no-such-platform"}, 1, noDisplay},
        {{"--platform", "no-such-platform"}, {}, 1, noDisplay},
    };
    for (const auto& c : cases) {
        // Labels failures, e.g. "DISPLAY=:65000 -reverse -style Fusion": environment first, then
        // arguments.
        const QString what = (c.environment + c.args).join(QLatin1Char(' '));
        const BareRun run = startBare(exe, c.args, c.environment);
        EXPECT_EQ(run.status, c.status) << what.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "") << what.toStdString();
        // Exactly one newline: the refusal must be a single line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1)
            << what.toStdString() << ": " << run.err.toStdString();
        if (c.says.endsWith(QLatin1Char('('))) {
            EXPECT_TRUE(run.err.startsWith(c.says) && run.err.endsWith(")\n"))
                << what.toStdString() << ": " << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, c.says + "\n") << what.toStdString();
        }
        EXPECT_EQ(run.made, QStringList()) << "nothing made for " << what.toStdString();
    }
}

}  // namespace testing_support
