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

// `environment` adds variables ("NAME=value") to the bare ones.
BareRun startBare(const QString& exe, const QStringList& args, const QStringList& environment = {});

// --help, -h and --version of a program answer before anything starts: status 0, the usage
// line (then a text starting with `about`) or the version, nothing on standard error and
// nothing made in the home.
void expectAnswersBeforeStarting(const QString& exe, const QString& program, const QString& about);

// An argument the program does not know is refused with one line and status 2; without a
// display the program says so in one line and ends with status 1, whether the display is not
// named, cannot be reached or Qt has no platform to open it. Nothing is made in the home.
void expectRefusalsBeforeStarting(const QString& exe, const QString& program);

}  // namespace testing_support
