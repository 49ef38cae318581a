#pragma once
// The colour dialog with plain values, over the platform's ChooseColorA record. The dialog shows
// and edits the process's custom colours.
#include <cstdint>

#include "platform/runtime/boolean.h"

class QWidget;

namespace utilities {

// vntColor and vntFlags are in and out: after a cancel the colour is -1 and the flags 0. True
// when the user chose a colour.
platform::Boolean bChooseColor(std::int32_t& vntColor, std::int32_t* vntFlags = nullptr,
                               QWidget* vntOwner = nullptr);

}  // namespace utilities
