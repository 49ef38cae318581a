#pragma once
// A way of getting a composed message to its recipient. Backends raise RuntimeError: 32001
// when the user cancelled, 32002 on any other failure.
#include <QString>
#include <memory>

class QWidget;

namespace platform::mail {

struct OutgoingMail {
    QString recipient;  // address
    QString recipientName;
    QString subject;
    QString body;  // lines separated by CR, CR LF or LF
};

class MailBackend {
  public:
    virtual ~MailBackend() = default;
    virtual void send(const OutgoingMail& mail, bool dialog, QWidget* owner) = 0;
};

// The backend of the user's mail configuration; nullptr when there is none.
std::shared_ptr<MailBackend> configuredBackend();

// Replaces the configured backend for the life of the guard (tests).
class ScopedBackendOverride {
  public:
    // A null backend stands for "no mail backend available".
    explicit ScopedBackendOverride(std::shared_ptr<MailBackend> backend);
    ~ScopedBackendOverride();
    ScopedBackendOverride(const ScopedBackendOverride&) = delete;
    ScopedBackendOverride& operator=(const ScopedBackendOverride&) = delete;
};

}  // namespace platform::mail
