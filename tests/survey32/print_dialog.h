#pragma once
// The reply's print dialog as the scripted host meets it: a plain QDialog, which names its
// printer once the print server answered; a person reads it then.
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include "survey32/reply/frm_print.h"

namespace testing_support {

inline survey32::frmPrint& asPrintDialog(QDialog& d) {
    auto& dialog = dynamic_cast<survey32::frmPrint&>(d);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.asking(); }, 30000)) << "no answer";
    return dialog;
}

}  // namespace testing_support
