#pragma once
// A real second process that holds a file open by number, as another program would. The test
// binary runs itself with a filter that selects the disabled test FilesChild.DISABLED_HoldOpen.
#include <QCoreApplication>
#include <QProcess>
#include <QString>

namespace files_test {

class HeldElsewhere {
  public:
    // mode: "input", "output" or "binary-exclusive".
    HeldElsewhere(const QString& winPath, const QString& mode) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FILES_HOLD_PATH"), winPath);
        env.insert(QStringLiteral("FILES_HOLD_MODE"), mode);
        child_.setProcessEnvironment(env);
        child_.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=FilesChild.DISABLED_HoldOpen"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        // The child reports once it holds the file.
        while (!output_.contains("HOLDING") && child_.state() != QProcess::NotRunning) {
            child_.waitForReadyRead(30000);
            output_ += child_.readAllStandardOutput();
        }
    }
    ~HeldElsewhere() { release(); }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

    bool holding() const { return output_.contains("HOLDING"); }
    const QByteArray& output() const { return output_; }
    // Lets the child close the file and end.
    void release() {
        if (child_.state() != QProcess::NotRunning) {
            child_.closeWriteChannel();
            child_.waitForFinished(30000);
        }
    }

  private:
    QProcess child_;
    QByteArray output_;
};

}  // namespace files_test
