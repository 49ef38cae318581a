#pragma once
// A disabled test of this binary run as a child that shares nothing with the test but the
// folder under test: in a mount namespace of its own with private /tmp and /run, with a
// TMPDIR of its own, as an unprivileged user. Needs root; a test asks canStartOtherWorkstation()
// and skips with a clear message otherwise.
#include <QProcess>
#include <QString>

namespace testing_support {

// Empty when such a child can be started here; else why not.
QString whyNoOtherWorkstation();

// The unprivileged user the child runs as.
inline constexpr unsigned kOtherUid = 65534;
inline constexpr unsigned kOtherGid = 65534;

// A folder the other user can work in, outside /tmp and /run (which the child does not see) and
// reachable whatever folder the build lives in: under /var/tmp, beside the copy of the test
// binary that the child runs. Removed with its content by the destructor.
class SharedFolder {
  public:
    SharedFolder();
    ~SharedFolder();
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

  private:
    QString path_;
};

// Starts the disabled test `test` (Suite.DISABLED_Name) with the variables of env added. The
// child's standard input and output stay connected to process.
void startOtherWorkstation(QProcess& process, const QString& test, const QProcessEnvironment& env);

// Reads the child's output until it printed marker; false when it did not within timeoutMs.
bool waitForOutput(QProcess& process, const QByteArray& marker, int timeoutMs = 60000);

}  // namespace testing_support
