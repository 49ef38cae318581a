#pragma once
// Printing and faxing the reply: both show frmPrint and print on the printer chosen there (a
// fax queue is a printer). True after the flow ran, printed or not; False after a reported
// error.
#include <QStringList>

#include "platform/runtime/boolean.h"

class QWidget;

namespace survey32 {

platform::Boolean intPrintReply(const QStringList& astrReply, QWidget* owner = nullptr);
platform::Boolean intFaxReply(const QStringList& astrReply, QWidget* owner = nullptr);

}  // namespace survey32
