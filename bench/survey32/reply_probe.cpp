// Prints a reply whose one answer is a long text to the PDF printer, as one process to be timed
// from outside:  bench_reply_probe BYTES words|word [--check]
// "words" is an answer of numbered words, "word" one unbroken word. With --check the printed
// PDF is read back with pdftotext and every character of the answer must be there, in order
// (hyphenation's " -" aside); the verdict is printed and is the exit status.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

#include "bench/survey32/temporary_home.h"
#include "platform/printer/printer.h"
#include "survey32/reply/reply_document.h"

namespace {

QString answerOf(int bytes, bool words) {
    QString text;
    text.reserve(bytes + 16);
    for (int i = 0; text.size() < bytes; ++i) {
        if (words) {
            text += QStringLiteral("w%1%2 ").arg(i).arg(i % 7 == 0 ? "," : "");
        } else {
            text += QChar('a' + i % 26);
        }
    }
    return text;
}

// The answer's characters without blanks; the printout's without white space and without the
// hyphens that hyphenation added (the answers hold none of their own).
QString flat(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    bench_support::enterTemporaryHome();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args[2] != "words" && args[2] != "word")) {
        std::fprintf(stderr, "usage: bench_reply_probe BYTES words|word [--check]\n");
        return 2;
    }
    const QString answer = answerOf(args[1].toInt(), args[2] == "words");
    QStringList reply;
    for (int i = 0; i < 11; ++i) {
        reply << QStringLiteral("SECTION %1\r").arg(i);
    }
    reply << QString();
    reply[5] += QStringLiteral("A: ") + answer + QStringLiteral("\r");
    if (survey32::intOutputReply(reply) != platform::vbTrue) {
        return 1;
    }
    if (!args.contains("--check")) {
        return 0;
    }
    QProcess pdftotext;
    pdftotext.start("pdftotext",
                    {platform::printer::currentPrinter().lastOutputFile(), QStringLiteral("-")});
    pdftotext.waitForFinished(-1);
    const QString printed = flat(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    const bool whole = printed.contains(QStringLiteral("SECTION5A:") + flat(answer) +
                                        QStringLiteral("SECTION6"));
    std::printf("%s\n", whole ? "every word printed" : "words missing from the printout");
    return whole ? 0 : 1;
}
