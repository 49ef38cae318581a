/*
 * Starts a private cupsd as root from a temporary folder with its own configuration, spool and
 * socket. CUPS_SERVER points at that socket until the object goes, and the destructor then puts
 * the earlier value back. Each queue made by addQueue() gets a generated PPD whose output is PDF
 * and a file: device in the folder's out directory. waitForOutput() polls that file for a finished
 * PDF, and pdfText() reads its text. The administrative methods run the CUPS command-line tools
 * against the same socket, and stop() ends the server and removes its socket.
 */
#include "tests/support/private_cups.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>

namespace testing_support {

namespace {

// If the file cannot be opened, the failure is ignored and nothing is written.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
    }
}

// A PPD whose filter chain ends in PDF, so the queue's file holds the printed PDF.
QString pdfPpd(double marginPt) {
    // A4 in points. The imageable area is the page less marginPt on every side, so a margin of
    // 11.34 gives "11.34 11.34 583.66 830.66".
    const double w = 595.0;
    const double h = 842.0;
    return QStringLiteral(
               "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
               "*PCFileName: \"TESTPDF.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(PDF file)\"\n"
               "*ModelName: \"Test PDF file\"\n*ShortNickName: \"Test PDF file\"\n"
               "*NickName: \"Test PDF file\"\n*PSVersion: \"(3010.000) 0\"\n"
               "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
               "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
               "*TTRasterizer: Type42\n"
               "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
               "*OpenUI *PageSize/Page Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
               "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*CloseUI: *PageSize\n"
               "*OpenUI *PageRegion/Page Region: PickOne\n"
               "*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
               "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n"
               "*ImageableArea A4/A4: \"%1 %2 %3 %4\"\n"
               "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n")
        .arg(marginPt)
        .arg(marginPt)
        .arg(w - marginPt)
        .arg(h - marginPt);
}

}  // namespace

// qgetenv gives a null array when CUPS_SERVER is unset, which lets the destructor tell an unset
// variable from an empty one.
PrivateCups::PrivateCups() : previousServer_(qgetenv("CUPS_SERVER")) {
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    if (::geteuid() != 0) {
        whyNot_ = QStringLiteral("a private print server needs root (cupsd runs filters as lp)");
        return;
    }
    if (!QFileInfo::exists(cupsd) || QStandardPaths::findExecutable("lpadmin").isEmpty()) {
        whyNot_ = QStringLiteral("cupsd or lpadmin is not installed (packages cups, cups-client)");
        return;
    }
    // Outside the sandbox's private folder: the filters run as another user and must reach it.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/melodrome-cups-XXXXXX"));
    const QString root = dir_->path();
    // Mode 0755 on the root lets the filters, running as lp, pass through to out and tmp.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out", "ppd"}) {
        QDir(root).mkpath(QString::fromLatin1(sub));
    }
    // In Qt's flags, 0x7777 is read, write and execute for owner, user, group and others, so the
    // lp-run filters can write job output and temporary files here.
    QFile::setPermissions(root + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(root + QStringLiteral("/tmp"), QFileDevice::Permissions(0x7777));
    // The server listens only on the folder's socket and lets everyone in without authentication,
    // so lpadmin needs no credentials.
    writeFile(root + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nErrorPolicy abort-job\n"
                             "Browsing No\nDefaultAuthType None\nWebInterface No\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                  .arg(root));
    writeFile(root + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "FileDevice Yes\nSystemGroup root\n")
                  .arg(root));
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground, as a child that QProcess can watch and end.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + "/cupsd.conf",
                         QStringLiteral("-s"), root + "/cups-files.conf"});
    // Waits up to 100 times for 100 ms each, about 10 s, for the socket; if cupsd exits, the wait
    // ends early.
    for (int i = 0; i < 100 && !QFileInfo::exists(socket()); ++i) {
        if (cupsd_.waitForFinished(100)) {
            break;
        }
    }
    if (!QFileInfo::exists(socket())) {
        whyNot_ = QStringLiteral("cupsd did not start (see %1/log)").arg(root);
        return;
    }
    // Set only after the socket exists, so a failed start leaves the sandbox's value in place.
    qputenv("CUPS_SERVER", socket().toLocal8Bit());
}

PrivateCups::~PrivateCups() {
    stop();
    if (previousServer_.isNull()) {
        qunsetenv("CUPS_SERVER");
    } else {
        qputenv("CUPS_SERVER", previousServer_);
    }
}

QString PrivateCups::socket() const {
    return dir_ ? dir_->path() + QStringLiteral("/cups.sock") : QString();
}

// CUPS_SERVER is set in the tool's own environment. The call waits up to 20 s and returns the
// tool's standard output without looking at the exit status.
QString PrivateCups::admin(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void PrivateCups::addQueue(const QString& name, double hardwareMarginPt) {
    // Uses dir_, so the constructor must have got as far as making the folder.
    const QString ppd = dir_->path() + QStringLiteral("/%1-source.ppd").arg(name);
    writeFile(ppd, pdfPpd(hardwareMarginPt));
    admin(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                      QStringLiteral("-v"), QStringLiteral("file://") + outputOf(name),
                                      QStringLiteral("-P"), ppd});
}

QString PrivateCups::outputOf(const QString& name) const {
    return dir_->path() + QStringLiteral("/out/%1.pdf").arg(name);
}

QString PrivateCups::waitForOutput(const QString& name) const {
    const QString file = outputOf(name);
    // Polls up to 100 times, 100 ms apart, about 10 s in all. A file counts only once it holds
    // %%EOF, the end marker of a PDF, so a file still being written is not returned.
    for (int i = 0; i < 100; ++i) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray pdf = f.readAll();
            if (pdf.contains("%%EOF")) {
                return file;
            }
        }
        QThread::msleep(100);
    }
    return {};
}

void PrivateCups::setDefault(const QString& name) {
    admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

void PrivateCups::reject(const QString& name) {
    admin(QStringLiteral("cupsreject"), {name});
}

void PrivateCups::pause(const QString& name) {
    admin(QStringLiteral("cupsdisable"), {name});
}

void PrivateCups::remove(const QString& name) {
    admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

void PrivateCups::removeAll() {
    // lpstat -e prints one queue name per line.
    const QString names = admin(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    for (const QString& name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        remove(name.trimmed());
    }
}

void PrivateCups::stop() {
    if (cupsd_.state() != QProcess::NotRunning) {
        // Sends SIGTERM with 10 s to finish, then SIGKILL.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }
    // A socket file left behind would still name a server that is gone.
    if (!socket().isEmpty()) {
        QFile::remove(socket());
    }
}

QString pdfText(const QString& file, const QStringList& options) {
    QProcess p;
    // An output name of "-" makes pdftotext write to standard output. A run that does not finish
    // within 20 s, or never starts, gives an empty string.
    p.start(QStringLiteral("pdftotext"), options + QStringList{file, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testing_support
