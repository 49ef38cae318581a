#pragma once
// The reply's print dialog as the scripted host meets it: a plain QDialog.
#include <QDialog>

#include "survey32/reply/frm_print.h"

namespace testing_support {

inline survey32::frmPrint& asPrintDialog(QDialog& d) {
    return dynamic_cast<survey32::frmPrint&>(d);
}

}  // namespace testing_support
