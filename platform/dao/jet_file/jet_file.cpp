/*
 * Opens a Jet database for streaming. It first checks the file's header and length on the host,
 * then runs the separate reader program on the file and decodes that program's output through
 * JetStreamDecoder. The decoder pulls bytes only through read, which waits on the child with the
 * idle limit as a watchdog and kills a reader that goes silent. Every decoding failure goes
 * through failed, which kills and waits for the child, then raises one damaged-database error
 * naming the path. Callers take tables with nextTable, drain each table with nextRow, and call
 * finish once nextTable returns none, so a bad exit status still counts as damage.
 */
#include "platform/dao/jet_file/jet_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/dao/engine_errors.h"
#include "platform/files/regular_file.h"
#include "platform/runtime/error.h"

namespace platform::dao::jet {

namespace {

// The reader's file name, looked for by readerProgram and named in the message when it is absent.
constexpr char kReader[] = "melodrome-jet-reader";

// Raises the not-a-database error with the DAO source and never returns, so the constructor's
// checks need no else branches.
[[noreturn]] void refuse(const QString& text) {
    raiseError(eng::NotDatabase, text, QStringLiteral("DAO"));
}

}  // namespace

QString readerProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    // The candidates are tried in order, so a copy beside the executable wins over the libexec
    // one. The first executable candidate is returned with its links resolved; an empty string
    // means neither was found, and the constructor refuses that.
    for (const QString& candidate :
         {here + u'/' + QLatin1String(kReader),
          here + QStringLiteral("/../libexec/melodrome/") + QLatin1String(kReader)}) {
        if (QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

JetFile::JetFile(const QString& hostPath, std::chrono::milliseconds idle)
    : path_(hostPath), idle_(idle) {
    // Checked first so a missing file gives the file-not-found error rather than the
    // not-a-database one.
    if (!QFileInfo::exists(hostPath)) {
        raiseEngine(eng::FileNotFound, hostPath);
    }
    // Refused before anything waits on it: a FIFO or device in the file's place.
    const files::UniqueFd file = files::openRegularFile(hostPath, O_RDONLY);
    // A header shorter than a full inspection needs comes back as NotJet, and so falls to the
    // format refusal below.
    const JetHeader header = readJetHeader(file.get());
    if (!header.convertible()) {
        refuse(QStringLiteral("The file '%1' is not a Jet 3 or Jet 4 database (%2).")
                   .arg(hostPath, formatName(header.format)));
    }
    if (header.encrypted) {
        refuse(QStringLiteral("The Jet database '%1' is encrypted; decrypt it with the program "
                              "that made it first.").arg(hostPath));
    }
    if (header.hasPassword) {
        refuse(QStringLiteral("The Jet database '%1' has a database password; remove the "
                              "password with the program that made it first.").arg(hostPath));
    }
    // Jet writes whole pages only: a file of any other length was cut short.
    const qint64 page = header.format == JetFormat::Jet3 ? 2048 : 4096;
    struct stat st {};
    // A failing fstat also counts as a cut-short file. For example, a Jet 4 file of 8192 bytes
    // passes, while one of 8000 bytes does not, since 8000 % 4096 = 3904.
    if (::fstat(file.get(), &st) != 0 || st.st_size % page != 0) {
        raiseError(eng::NotDatabase,
                   QStringLiteral("The Jet database '%1' cannot be read: it is damaged (the file "
                                  "is cut short).").arg(hostPath),
                   QStringLiteral("DAO"));
    }
    // Stored before the reader starts, so version() answers from the header and not from the
    // stream.
    format_ = header.format;
    const QString program = readerProgram();
    if (program.isEmpty()) {
        refuse(QStringLiteral("The Jet reader %1 is not installed beside this program.")
                   .arg(QLatin1String(kReader)));
    }
    reader_ = std::make_unique<QProcess>();
    // libmdb's own complaints about a damaged file are no message for the user: the stream
    // tells what went wrong.
    reader_->setStandardErrorFile(QProcess::nullDevice());
    reader_->start(program, {hostPath}, QIODevice::ReadOnly);
    if (!reader_->waitForStarted()) {
        refuse(QStringLiteral("The Jet reader could not start: %1").arg(reader_->errorString()));
    }
    // The decoder's byte source is this object's read, so the decoder must not outlive the JetFile
    // that owns it.
    decoder_ = std::make_unique<JetStreamDecoder>(
        [this](char* to, qsizetype max) { return read(to, max); });
    try {
        // Reading the version here makes a reader that dies or writes garbage at once fail in the
        // constructor, as a damaged file.
        decoder_->version();
    } catch (const RuntimeError&) {
        failed();
    }
}

JetFile::~JetFile() {
    // Only a reader that is still running is killed; the wait then gives it up to five seconds to
    // end.
    if (reader_ && reader_->state() != QProcess::NotRunning) {
        reader_->kill();
        reader_->waitForFinished(5000);
    }
}

qsizetype JetFile::read(char* to, qsizetype max) {
    while (reader_->bytesAvailable() == 0) {
        if (reader_->state() == QProcess::NotRunning) {
            // Zero is end of stream: the reader has exited with nothing left buffered.
            return 0;
        }
        if (!reader_->waitForReadyRead(static_cast<int>(idle_.count())) &&
            reader_->bytesAvailable() == 0) {
            // A timeout can coincide with the reader exiting, which is an end of stream rather
            // than a hang.
            if (reader_->state() == QProcess::NotRunning) {
                return 0;
            }
            // Silence this long means libmdb is going round a damaged page chain.
            reader_->kill();
            reader_->waitForFinished(5000);
            raiseDamaged(QStringLiteral("reading stopped making progress"));
        }
    }
    // Returns what is buffered, at most max bytes and possibly fewer.
    return reader_->read(to, max);
}

void JetFile::failed() {
    // The kill is skipped if the reader has already ended, but the wait always runs, so its exit
    // is collected before the error propagates.
    if (reader_->state() != QProcess::NotRunning) {
        reader_->kill();
    }
    reader_->waitForFinished(5000);
    raiseError(eng::NotDatabase,
               QStringLiteral("The Jet database '%1' cannot be read: it is damaged.").arg(path_),
               QStringLiteral("DAO"));
}

std::optional<JetTable> JetFile::nextTable() {
    try {
        // Any decoding error becomes the one damaged-database error; failed never returns, so no
        // value is needed after it.
        return decoder_->nextTable();
    } catch (const RuntimeError&) {
        failed();
    }
}

bool JetFile::nextRow(JetRowSink& sink) {
    try {
        return decoder_->nextRow(sink);
    } catch (const RuntimeError& e) {
        // Errors with any number other than NotDatabase come from the sink writing the row, and
        // they pass through unchanged.
        if (e.number() != eng::NotDatabase) {
            throw;  // the sink's own failure
        }
        failed();
    }
}

void JetFile::finish() {
    // Waits at most the idle limit. A crash, a kill or a nonzero exit code, such as the reader's
    // exit on damage, makes the whole file count as damaged.
    reader_->waitForFinished(static_cast<int>(idle_.count()));
    if (reader_->exitStatus() != QProcess::NormalExit || reader_->exitCode() != 0) {
        failed();
    }
}

}  // namespace platform::dao::jet
