#pragma once
// The system's print server (CUPS), asked afresh each time: its queues, which one is the
// default, a queue's state and paper, and job submission with the job id the server gave.
// Each call has one deadline for the whole of it and ends early on its bound's Cancel: a server
// that accepts a connection and then never answers ends the call with a timeout rather than
// holding the caller. The calls block their own thread; callers on the window's thread run
// them through callServer (server_call.h).
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/printer/server_call.h"

namespace platform::printer {

// How long one call to the print server may take, all of it. Tests shorten it.
std::chrono::milliseconds printServerTimeout();
void setPrintServerTimeout(std::chrono::milliseconds timeout);

struct PrintQueue {
    enum class State { Idle, Printing, Stopped };

    QString name;
    bool isDefault = false;
    bool accepting = true;
    bool paused = false;  // stopped by an administrator ("cupsdisable"), jobs wait
    State state = State::Idle;
    QString message;      // the server's own words on the state, when it has any

    // "Not accepting jobs" when it refuses jobs, else "Ready", "Printing", "Paused", "Stopped".
    QString stateText() const;
};

struct QueueList {
    enum class Outcome {
        Listed,       // the server answered (the list may be empty)
        NoServer,     // nothing listens where the print server should be
        Failed,       // the server was reached but refused, broke off or did not answer in time
    };
    Outcome outcome = Outcome::NoServer;
    QList<PrintQueue> queues;
    QString reason;  // why, when not Listed

    // The default queue, else the first; nullopt when there is none.
    std::optional<PrintQueue> current() const;
    std::optional<PrintQueue> find(const QString& name) const;
};

// The paper a queue prints on and the margins its hardware cannot print in, in millimetres.
struct QueuePaper {
    QSizeF size;
    QMarginsF hardwareMargins;
};

QueueList listQueues(const CallBound& bound = CallBound(printServerTimeout()));
// listQueues run through callServer: from the window's thread, without holding it.
QueueList awaitQueues(const CallBound& bound);
// What a list call that ended without the server's answer leaves us knowing.
QueueList unansweredQueues(const CallBound& bound);
// nullopt when the server does not say (the caller keeps the locale's paper).
std::optional<QueuePaper> queuePaper(const QString& queue,
                                     const CallBound& bound = CallBound(printServerTimeout()));

struct JobResult {
    int jobId = 0;   // the server's job id; 0 when refused or failed
    QString reason;  // the server's reason when refused or failed
};
// Submits a PDF file as one job titled title.
JobResult submitPdf(const QString& queue, const QString& file, const QString& title,
                    const CallBound& bound = CallBound(printServerTimeout()));

// Makes libcups on the calling thread read afresh where the print server is (environment,
// client.conf): it remembers the server per thread, and Qt's printer lookup, which the
// set-up dialog's device uses, runs on the window's thread.
void forgetServerName();


}  // namespace platform::printer
