/*
 * Tests of the control helpers. blnIsObject is true only for a variant holding a non-empty object
 * reference. sngBottomOf and sngRightOf add Top and Height, or Left and Width, from dynamic
 * properties; a plain widget uses its pixel geometry converted to twips, and an object with
 * neither raises 438. blnSelectAll selects a line edit's text, or sets SelStart and SelLength on
 * other objects. ToggleHourglass swaps pointers through one saved value, and intShowErrorObject
 * puts a runtime error in a message box; both are checked through a scripted host that records
 * what it would show.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "platform/runtime/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "platform/ui/twips.h"
#include "tests/platform/runtime/runtime_test_support.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/data/control_utilities.h"

using runtime_test::errorOf;

TEST(Controls, IsObjectOnlyForASetReference) {
    EXPECT_EQ(utilities::blnIsObject(platform::Variant::object(std::make_shared<int>(1))),
              platform::vbTrue);
    // An object variant built from an empty pointer, a Null, and a plain integer are all not
    // objects.
    EXPECT_EQ(utilities::blnIsObject(platform::Variant::object({})), platform::vbFalse);
    EXPECT_EQ(utilities::blnIsObject(platform::Variant::null()), platform::vbFalse);
    EXPECT_EQ(utilities::blnIsObject(std::int16_t{1}), platform::vbFalse);
}

TEST(Controls, BottomAndRightFromNamedMembersOrWidgetGeometry) {
    QObject control;
    control.setProperty("Top", 120);
    control.setProperty("Height", 300.5);
    control.setProperty("Left", 15);
    control.setProperty("Width", 45);
    // Properties are read as numbers: 120 + 300.5 gives 420.5, and 15 + 45 gives 60.
    EXPECT_FLOAT_EQ(utilities::sngBottomOf(control), 420.5f);
    EXPECT_FLOAT_EQ(utilities::sngRightOf(control), 60.0f);

    QWidget widget;
    widget.setGeometry(10, 20, 30, 40);
    // A widget without those properties uses its geometry, each pixel value turned into twips on
    // its own axis before the two are added.
    EXPECT_FLOAT_EQ(utilities::sngBottomOf(widget),
                    platform::ui::pixelsToTwipsY(20) + platform::ui::pixelsToTwipsY(40));
    EXPECT_FLOAT_EQ(utilities::sngRightOf(widget),
                    platform::ui::pixelsToTwipsX(10) + platform::ui::pixelsToTwipsX(30));

    QObject bare;
    // Neither named properties nor geometry: error 438 is raised.
    EXPECT_EQ(errorOf([&] { utilities::sngBottomOf(bare); }), 438);
}

TEST(Controls, SelectAllSelectsTheWholeText) {
    QLineEdit edit;
    edit.setText("hello");
    EXPECT_EQ(utilities::blnSelectAll(edit), platform::vbTrue);
    EXPECT_EQ(edit.selectedText(), "hello");

    QObject control;
    control.setProperty("Text", "abc");
    control.setProperty("SelStart", 2);
    control.setProperty("SelLength", 0);
    // Without a line edit, selection goes through properties: SelStart 2 becomes 0 and SelLength
    // becomes the text length, 3.
    EXPECT_EQ(utilities::blnSelectAll(control), platform::vbTrue);
    EXPECT_EQ(control.property("SelStart").toInt(), 0);
    EXPECT_EQ(control.property("SelLength").toInt(), 3);
}

TEST(Controls, ToggleHourglassGivesBackThePointerItReplaced) {
    testing_support::ScriptedUiHost ui;
    QWidget first;
    QWidget second;
    utilities::ToggleHourglass(first);  // never set: the default pointer is saved
    EXPECT_EQ(first.property("scriptedPointer").toInt(), platform::ui::vbHourglass);
    // The second call gives back the saved pointer.
    utilities::ToggleHourglass(first);
    EXPECT_EQ(first.property("scriptedPointer").toInt(), platform::ui::vbDefault);

    // One saved pointer serves every object.
    QObject a;
    a.setProperty("MousePointer", 3);
    QObject b;
    b.setProperty("MousePointer", 5);
    // a's pointer 3 is saved and replaced by 11; toggling b then writes back that saved 3 rather
    // than b's own 5, while a keeps 11.
    utilities::ToggleHourglass(a);
    EXPECT_EQ(a.property("MousePointer").toInt(), 11);
    utilities::ToggleHourglass(b);
    EXPECT_EQ(b.property("MousePointer").toInt(), 3);
    EXPECT_EQ(a.property("MousePointer").toInt(), 11);

    // An object without a pointer is ignored, and the toggle still flips.
    QObject bare;
    // bare has no MousePointer, so nothing is written, but this still counts as a toggle; the next
    // call on a restores the saved 3.
    utilities::ToggleHourglass(bare);
    utilities::ToggleHourglass(a);
    EXPECT_EQ(a.property("MousePointer").toInt(), 3);
}

TEST(Controls, ShowErrorObjectShowsNumberDescriptionAndSource) {
    // The executable name is overridden here and cleared at the end, so the title can be shown not
    // to come from it.
    platform::setExeNameOverride("Utilities");
    testing_support::ScriptedUiHost ui;
    ui.answerBox(platform::ui::vbOK);
    // Error 53 with no description: the box shows the standard text for that number.
    const platform::RuntimeError error(53, {}, "blnOpenFile");
    // The scripted answer vbOK comes back as 1.
    EXPECT_EQ(utilities::intShowErrorObject(error), 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    // Number, description and source each sit on their own line ending in CR LF; style 0 is a
    // plain OK box.
    EXPECT_EQ(ui.boxes()[0].prompt,
              "Number: 53\r\nDescription: File not found\r\nSource: blnOpenFile\r\n");
    EXPECT_EQ(ui.boxes()[0].style, 0);
    EXPECT_EQ(ui.boxes()[0].title, "Melodrome Utilities") << "the title, not the executable";
    platform::setExeNameOverride({});
}
