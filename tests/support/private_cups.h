#pragma once
// A print server of the test's own: cupsd run as a child with its own configuration folder,
// spool and socket, and CUPS_SERVER pointing at that socket for the life of the object. Its
// queues write each job's PDF into a file of the folder, so tests read what was printed and
// nothing reaches a real printer. Needs root (cupsd runs its filters as the "lp" user) and
// the cups packages; available() says why not when it cannot start.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class PrivateCups {
  public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool available() const { return whyNot_.isEmpty(); }
    QString whyNot() const { return whyNot_; }
    QString socket() const;

    // A queue printing PDF into outputOf(name); its paper is A4 with the given hardware
    // margins (points).
    void addQueue(const QString& name, double hardwareMarginPt = 11.34);
    QString outputOf(const QString& name) const;
    // The PDF a job left in the queue's file, waiting up to a few seconds for it.
    QString waitForOutput(const QString& name) const;

    // The administrator's commands, as lpadmin, cupsreject and cupsdisable give them.
    void setDefault(const QString& name);
    void reject(const QString& name);
    void pause(const QString& name);
    void remove(const QString& name);
    void removeAll();
    // Ends the server (the socket goes with it).
    void stop();

  private:
    QString admin(const QString& program, const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> dir_;
    QProcess cupsd_;
    QByteArray previousServer_;
    QString whyNot_;
};

// The text pdftotext reads from a PDF file; empty when it cannot.
QString pdfText(const QString& file, const QStringList& options = {});

}  // namespace testing_support
