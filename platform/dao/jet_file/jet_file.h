#pragma once
// A Jet 3 or Jet 4 database opened for reading: its format, then each user table (system
// tables left out) with its rows streamed one at a time. The file is read by the reader
// process melodrome-jet-reader (libmdb), never written. A file that is not a Jet database, one
// guarded by a password or encryption, or no regular file at all (75), is refused before
// anything is read; a damaged one
// raises 3049 ("damaged") at the point where reading fails.
#include <QProcess>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/jet_file/jet_stream_decoder.h"

namespace platform::dao::jet {

class JetFile : public JetTableSource {
  public:
    // idle: how long the reader may go without handing over anything before it counts as hung.
    explicit JetFile(const QString& hostPath,
                     std::chrono::milliseconds idle = std::chrono::seconds(30));
    ~JetFile() override;
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    JetFormat format() const { return format_; }
    int version() override { return format_ == JetFormat::Jet3 ? 3 : 4; }
    std::optional<JetTable> nextTable() override;
    bool nextRow(JetRowSink& sink) override;
    const std::vector<JetRelationship>& relationships() const override {
        return decoder_->relationships();
    }
    // Checks that the reader ended well once the stream is done.
    void finish() override;

  private:
    qsizetype read(char* to, qsizetype max);
    [[noreturn]] void failed();

    QString path_;
    JetFormat format_ = JetFormat::NotJet;
    std::chrono::milliseconds idle_;
    std::unique_ptr<QProcess> reader_;
    std::unique_ptr<JetStreamDecoder> decoder_;
};

// Where the reader program is: beside the running program, or in its libexec folder.
QString readerProgram();

}  // namespace platform::dao::jet
