#pragma once
// The hourglass while a library routine works, and the default pointer on every way out of its
// scope: the routines set the default rather than the previous pointer, so a box they show
// after leaving the scope never sits under an hourglass.
#include "platform/ui/pointer.h"

namespace utilities {

class BusyPointer {
  public:
    BusyPointer() { platform::ui::setAppPointer(platform::ui::vbHourglass); }
    ~BusyPointer() { platform::ui::setAppPointer(platform::ui::vbDefault); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace utilities
