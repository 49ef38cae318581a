/*
 * Builds control helpers on the name-based members of control_members: positions add two geometry
 * members, selection falls back to the SelStart and SelLength members, and the hourglass toggle
 * saves and then restores MousePointer. The toggle keeps its state in two file-level variables
 * shared by every object, so a set and its restore pair up across all objects, not per object.
 */
#include "utilities/library/data/control_utilities.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "utilities/library/data/control_members.h"
#include "utilities/program_title.h"

namespace utilities {

namespace {

// Keeps its last value when a read fails; a restore then writes that value, which is 0 before any
// read has succeeded.
std::int16_t gintSavedPointer = 0;
bool gblnHourglassOn = false;

float sumOf(const QObject& ctl, const char* a, const char* b) {
    // For a widget without such properties, a Top of 120 and a Height of 300 twips give a bottom
    // of 420.
    return static_cast<float>(memberValue(ctl, a).toDouble() + memberValue(ctl, b).toDouble());
}

}  // namespace

platform::Boolean blnIsObject(const platform::Variant& vntValue) {
    return platform::toBoolean(vntValue.type() == platform::vbObject &&
                               vntValue.asObject() != nullptr);
}

float sngBottomOf(const QObject& ctl) {
    return sumOf(ctl, "Top", "Height");
}

float sngRightOf(const QObject& ctl) {
    return sumOf(ctl, "Left", "Width");
}

platform::Boolean blnSelectAll(QObject& ctl) {
    if (auto* line = qobject_cast<QLineEdit*>(&ctl)) {
        line->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(&ctl)) {
        text->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&ctl)) {
        plain->selectAll();
    } else {
        // Other objects need Text, SelStart and SelLength members; a missing one raises 438 to the
        // caller.
        const auto length = memberValue(ctl, "Text").toString().size();
        setMemberValue(ctl, "SelStart", 0);
        setMemberValue(ctl, "SelLength", length);
    }
    return platform::vbTrue;
}

void ToggleHourglass(QObject& obj) {
    // Each step goes on when the one before could not read or set a pointer.
    const auto ignoringFailure = [](auto step) {
        try {
            step();
        } catch (const platform::RuntimeError&) {
        }
    };
    if (!gblnHourglassOn) {
        ignoringFailure([&] {
            gintSavedPointer = static_cast<std::int16_t>(memberValue(obj, "MousePointer").toInt());
        });
        ignoringFailure([&] { setMemberValue(obj, "MousePointer", platform::ui::vbHourglass); });
        // The state flips even when both steps failed, so the next call restores.
        gblnHourglassOn = true;
    } else {
        ignoringFailure([&] { setMemberValue(obj, "MousePointer", gintSavedPointer); });
        gblnHourglassOn = false;
    }
}

std::int16_t intShowErrorObject(const platform::RuntimeError& errObj) {
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Number: ") + QString::number(errObj.number()) + crlf +
                         QStringLiteral("Description: ") + errObj.description() + crlf +
                         QStringLiteral("Source: ") + errObj.source() + crlf;
    return static_cast<std::int16_t>(
        platform::ui::MsgBox(text, platform::ui::vbOKOnly, programTitle()));
}

}  // namespace utilities
