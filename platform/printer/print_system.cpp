/*
 * Talks to the CUPS print server: it lists the queues, reads a queue's default paper size and
 * submits PDF files as jobs. Every request goes through a Connection that limits all of its waits
 * by the caller's CallBound, so a silent server makes a call fail with the bound's reason instead
 * of blocking. Failures come back in the results rather than being raised, as an outcome and
 * reason, a missing value or a job id of 0.
 */
#include "platform/printer/print_system.h"

#include <cups/cups.h>

#include <QFile>
#include <atomic>
#include <memory>

namespace platform::printer {

namespace {

std::atomic<long long>& timeoutSlot() {
    // Atomic so the timeout can be set and read from different threads; it starts at ten seconds.
    static std::atomic<long long> ms{10000};
    return ms;
}

// One connection to the print server, every wait of it bounded by the call's one deadline and
// ended by its Cancel; libcups's own default lets a silent server hold a call for minutes.
class Connection {
  public:
    explicit Connection(const CallBound& bound) : bound_(bound) {
        // Clears any server name set earlier, so each connection looks up the server afresh.
        forgetServerName();
        // The connect may take only what is left of the bound's time.
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             bound_.remainingMs(), nullptr);
        if (!http_) {
            // libcups keeps no reason for a failed connection; a refusal comes at once, a
            // server that holds the connection open takes the whole time.
            timedOut_ = bound_.over();
            reason_ = timedOut_ ? bound_.whyOver()
                                : QStringLiteral("The print server (%1) cannot be reached.")
                                      .arg(QString::fromUtf8(cupsServer()));
            return;
        }
        // Short waits, each asking whether the call may go on waiting.
        httpSetTimeout(http_, kCheckEvery, &Connection::onTimeout, this);
    }
    ~Connection() {
        if (http_) {
            httpClose(http_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    // Nothing listens there: no print server runs on this machine.
    bool refused() const { return !http_ && !timedOut_; }

    // Why the last call failed: the deadline or the Cancel, else the server's own reason.
    QString failure() const {
        if (!http_) {
            return reason_;
        }
        if (timedOut_ || bound_.over()) {
            return bound_.whyOver();
        }
        return QString::fromUtf8(cupsLastErrorString());
    }
    // True once the callback has given up on a wait, and also once the bound has passed between
    // waits.
    bool timedOut() const { return timedOut_ || bound_.over(); }

  private:
    static constexpr double kCheckEvery = 0.2;  // seconds

    static int onTimeout(http_t*, void* self) {
        auto* connection = static_cast<Connection*>(self);
        // libcups calls this after each 0.2 seconds of waiting; returning 0 makes it give up on
        // the request.
        if (!connection->bound_.over()) {
            return 1;  // wait on
        }
        connection->timedOut_ = true;
        return 0;
    }

    CallBound bound_;
    http_t* http_ = nullptr;
    bool timedOut_ = false;
    QString reason_;
};

QString option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

PrintQueue toQueue(const cups_dest_t& dest) {
    PrintQueue q;
    q.name = QString::fromUtf8(dest.name);
    q.isDefault = dest.is_default != 0;
    // A missing option reads as empty, so only an explicit "false" marks a queue as refusing jobs.
    q.accepting = option(dest, "printer-is-accepting-jobs") != QLatin1String("false");
    q.paused = option(dest, "printer-state-reasons").split(QLatin1Char(','))
                   .contains(QLatin1String("paused"));
    switch (option(dest, "printer-state").toInt()) {
        case IPP_PSTATE_PROCESSING:
            q.state = PrintQueue::State::Printing;
            break;
        case IPP_PSTATE_STOPPED:
            q.state = PrintQueue::State::Stopped;
            break;
        // Idle covers the idle state and any state number other than processing or stopped, a
        // missing option included.
        default:
            q.state = PrintQueue::State::Idle;
    }
    q.message = option(dest, "printer-state-message");
    return q;
}

struct DestsDeleter {
    int count = 0;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

}  // namespace

QString PrintQueue::stateText() const {
    // A queue that refuses jobs prints nothing the user sends, whatever else it is doing.
    if (!accepting) {
        return QStringLiteral("Not accepting jobs");
    }
    // A paused queue shows as Paused even while its state says printing or stopped.
    if (paused) {
        return QStringLiteral("Paused");
    }
    if (state == State::Stopped) {
        return QStringLiteral("Stopped");
    }
    if (state == State::Printing) {
        return QStringLiteral("Printing");
    }
    return QStringLiteral("Ready");
}

std::optional<PrintQueue> QueueList::current() const {
    for (const PrintQueue& q : queues) {
        if (q.isDefault) {
            return q;
        }
    }
    // Without a default queue the first listed one is used; an empty list has none.
    if (queues.isEmpty()) {
        return std::nullopt;
    }
    return queues.first();
}

std::optional<PrintQueue> QueueList::find(const QString& name) const {
    for (const PrintQueue& q : queues) {
        // Names compare exactly, case included.
        if (q.name == name) {
            return q;
        }
    }
    return std::nullopt;
}

QueueList listQueues(const CallBound& bound) {
    QueueList list;
    Connection server(bound);
    if (!server.http()) {
        list.outcome = server.refused() ? QueueList::Outcome::NoServer : QueueList::Outcome::Failed;
        // A refusal means no server runs here (NoServer); a timeout or an unreachable server is a
        // failure.
        list.reason = server.failure();
        return list;
    }
    cups_dest_t* raw = nullptr;
    const int count = cupsGetDests2(server.http(), &raw);
    // The deleter carries the count because cupsFreeDests needs it.
    const std::unique_ptr<cups_dest_t, DestsDeleter> dests(raw, DestsDeleter{count});
    // The status is read right after the call, before anything else can replace libcups' last
    // error.
    const ipp_status_t status = cupsLastError();
    // An empty list comes back as "not found"; any other error, or a timeout, is a failure.
    if (server.timedOut() ||
        (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE &&
         status != IPP_STATUS_ERROR_NOT_FOUND)) {
        list.outcome = QueueList::Outcome::Failed;
        list.reason = server.failure();
        return list;
    }
    list.outcome = QueueList::Outcome::Listed;
    for (int i = 0; i < count; ++i) {
        // Only primary destinations are listed; the instances of a queue are skipped.
        if (raw[i].instance == nullptr) {
            list.queues.append(toQueue(raw[i]));
        }
    }
    return list;
}

QueueList unansweredQueues(const CallBound& bound) {
    QueueList list;
    list.outcome = QueueList::Outcome::Failed;
    list.reason = bound.whyOver();
    return list;
}

QueueList awaitQueues(const CallBound& bound) {
    const std::optional<QueueList> list =
        callServer<QueueList>([](const CallBound& b) { return listQueues(b); }, bound);
    // An empty result from callServer becomes a Failed listing with the bound's reason.
    return list ? *list : unansweredQueues(bound);
}

std::optional<QueuePaper> queuePaper(const QString& queue, const CallBound& bound) {
    Connection server(bound);
    // Any failure on the way, from the connection to a missing default size, yields no paper at
    // all.
    if (!server.http()) {
        return std::nullopt;
    }
    cups_dest_t* dest = cupsGetNamedDest(server.http(), queue.toUtf8().constData(), nullptr);
    if (!dest) {
        return std::nullopt;
    }
    const std::unique_ptr<cups_dest_t, DestsDeleter> owned(dest, DestsDeleter{1});
    cups_dinfo_t* info = cupsCopyDestInfo(server.http(), dest);
    if (!info) {
        return std::nullopt;
    }
    cups_size_t size{};
    const bool known = cupsGetDestMediaDefault(server.http(), dest, info, CUPS_MEDIA_FLAGS_DEFAULT,
                                               &size) != 0;
    cupsFreeDestInfo(info);
    if (!known || size.width <= 0 || size.length <= 0) {
        return std::nullopt;
    }
    // libcups gives sizes in hundredths of a millimetre, so 21000 by 29700 becomes 210 by 297 mm.
    return QueuePaper{QSizeF(size.width / 100.0, size.length / 100.0),
                      QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0,
                                size.bottom / 100.0)};
}

JobResult submitPdf(const QString& queue, const QString& file, const QString& title,
                    const CallBound& bound) {
    Connection server(bound);
    if (!server.http()) {
        return {0, server.failure()};
    }
    // One Print-Job request on our own connection: cupsPrintFile2 first looks the queue up
    // on a connection of its own, without our bound.
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    // The URI names the queue on localhost at the server's IPP port, with every reserved character
    // encoded.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                     ippPort(), "/printers/%s", name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 "application/pdf");
    const QByteArray resource = "/printers/" + name;
    // cupsDoFileRequest sends the file's bytes as the document and frees the request itself.
    ipp_t* response = cupsDoFileRequest(server.http(), request, resource.constData(),
                                        QFile::encodeName(file).constData());
    // A missing response or job-id attribute gives 0 here, which counts as a failure below.
    const int id = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    ippDelete(response);
    // Status codes above the successful range mean the server did not take the job.
    if (id <= 0 || server.timedOut() || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return {0, server.failure()};
    }
    return {id, {}};
}

void forgetServerName() {
    cupsSetServer(nullptr);
}

std::chrono::milliseconds printServerTimeout() {
    return std::chrono::milliseconds(timeoutSlot().load());
}

void setPrintServerTimeout(std::chrono::milliseconds timeout) {
    timeoutSlot() = timeout.count();
}

}  // namespace platform::printer
