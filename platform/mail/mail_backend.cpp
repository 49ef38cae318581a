/*
 * Picks the mail backend for a caller. While a ScopedBackendOverride is alive, its backend
 * (possibly null) is returned as it is; otherwise the mail configuration is loaded and a fresh
 * backend object is built on every call.
 */
#include "platform/mail/mail_backend.h"

#include "platform/mail/desktop_backend.h"
#include "platform/mail/mail_config.h"
#include "platform/mail/smtp_backend.h"

namespace platform::mail {

namespace {
struct Override {
    bool active = false;
    std::shared_ptr<MailBackend> backend;
};
Override& overrideSlot() {
    static Override slot;
    return slot;
}
}  // namespace

std::shared_ptr<MailBackend> configuredBackend() {
    // An active override wins even when it holds nullptr, so tests can act out a machine with no
    // mail set up.
    if (overrideSlot().active) {
        return overrideSlot().backend;
    }
    const MailConfig config = loadMailConfig();
    switch (config.backend) {
        case MailConfig::Backend::Desktop:
            return std::make_shared<DesktopBackend>();
        case MailConfig::Backend::Smtp:
            return std::make_shared<SmtpBackend>(config);
        case MailConfig::Backend::None:
            break;
    }
    return nullptr;
}

ScopedBackendOverride::ScopedBackendOverride(std::shared_ptr<MailBackend> backend) {
    overrideSlot() = {true, std::move(backend)};
}

ScopedBackendOverride::~ScopedBackendOverride() {
    overrideSlot() = {};
}

}  // namespace platform::mail
