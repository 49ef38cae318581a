#include "platform/ui/events.h"

#include <QCoreApplication>

namespace platform::ui {

// Without an application object there is no event loop, so nothing runs.
void DoEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace platform::ui
