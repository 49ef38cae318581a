#include <gtest/gtest.h>

#include "platform/runtime/trim.h"

// Only the space is a blank: other white space is text and survives the trim.
TEST(Trim, RemovesOuterSpacesOnly) {
    const struct {
        const char* name;
        QString text;
        QString trimmed;
    } cases[] = {
        {"empty", "", ""},
        {"only spaces", "   ", ""},
        {"outer spaces", "  a b  ", "a b"},
        {"inner spaces kept", "a  b", "a  b"},
        {"tab kept", "\tabc", "\tabc"},
        {"spaces outside a tab", " \t ", "\t"},
        {"line ends kept", "abc\r\n", "abc\r\n"},
        {"no-break space kept", QString(QChar(0xA0)) + "x", QString(QChar(0xA0)) + "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Trim(c.text), c.trimmed) << c.name;
    }
}
