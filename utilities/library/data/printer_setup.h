#pragma once
// The printer set-up dialog with plain values, over the platform's PrintDlgA record.
#include "platform/comdlg/device_context.h"
#include "platform/runtime/boolean.h"
#include "platform/runtime/variant.h"

namespace utilities {

// Of its ten arguments only the third, the device context (in and out), is used; callers written
// for the full set of print-dialog settings pass the others and they are ignored. True when the
// user confirmed the set-up.
platform::Boolean bPrinterSetup(const platform::Variant& = {}, const platform::Variant& = {},
                                platform::comdlg::HDC* vntDC = nullptr,
                                const platform::Variant& = {}, const platform::Variant& = {},
                                const platform::Variant& = {}, const platform::Variant& = {},
                                const platform::Variant& = {}, const platform::Variant& = {},
                                const platform::Variant& = {});

}  // namespace utilities
