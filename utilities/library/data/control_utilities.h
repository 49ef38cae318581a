#pragma once
// Conveniences for forms and controls; members are addressed by name (control_members.h).
// Errors reach the caller, except in ToggleHourglass.
#include <cstdint>

#include "platform/runtime/boolean.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variant.h"

class QObject;

namespace utilities {

// True when the value holds an object reference that is set.
platform::Boolean blnIsObject(const platform::Variant& vntValue);
float sngBottomOf(const QObject& ctl);
float sngRightOf(const QObject& ctl);
// Selects the whole text of a text control; returns True.
platform::Boolean blnSelectAll(QObject& ctl);
// The first call gives the object the hourglass, the next puts back the pointer it replaced.
// One saved pointer serves every object; a failure to read or set a pointer is ignored.
void ToggleHourglass(QObject& obj);
// Shows the error's number, description and source; returns the box's answer.
std::int16_t intShowErrorObject(const platform::RuntimeError& errObj);

}  // namespace utilities
