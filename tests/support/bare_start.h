#pragma once
// A program started with nothing around it: an empty home of its own, no display and no Qt
// platform, so only an answer given before anything starts can succeed.
#include <QString>
#include <QStringList>

namespace testing_support {

struct BareRun {
    int status = -1;
    QString out;
    QString err;
    QStringList made;  // what the program left in its home
};

BareRun startBare(const QString& exe, const QStringList& args);

// --help, -h and --version of a program answer before anything starts: status 0, the usage
// line (then a text starting with `about`) or the version, nothing on standard error and
// nothing made in the home.
void expectAnswersBeforeStarting(const QString& exe, const QString& program, const QString& about);

}  // namespace testing_support
