/*
 * Looks up a member name first among the object's declared and dynamic Qt properties, and only
 * then among the widget fallbacks; when neither applies, noSuchMember raises 438. Setting
 * MousePointer stores the value as a dynamic property, so later reads find it through hasProperty
 * and no longer get the default answer.
 */
#include "utilities/library/data/control_members.h"

#include <QByteArray>
#include <QObject>
#include <QWidget>
#include <cstring>

#include "platform/runtime/error.h"
#include "platform/ui/pointer.h"
#include "platform/ui/twips.h"

namespace utilities {

namespace {

constexpr std::int32_t kNoSuchMember = 438;
// A widget remembers the pointer set through here: the platform shows it but cannot read it.
constexpr char kPointerProperty[] = "MousePointer";

[[noreturn]] void noSuchMember() {
    platform::raiseError(kNoSuchMember,
                         QStringLiteral("Object doesn't support this property or method"));
}

bool hasProperty(const QObject& obj, const char* name) {
    return obj.metaObject()->indexOfProperty(name) >= 0 ||
           obj.dynamicPropertyNames().contains(QByteArray(name));
}

bool is(const char* name, const char* member) {
    return std::strcmp(name, member) == 0;
}

}  // namespace

QVariant memberValue(const QObject& obj, const char* name) {
    // A property wins over the geometry fallbacks: an object with its own Left property returns
    // that value, not its position in twips.
    if (hasProperty(obj, name)) {
        return obj.property(name);
    }
    const auto* widget = qobject_cast<const QWidget*>(&obj);
    if (widget == nullptr) {
        noSuchMember();
    }
    if (is(name, "Left")) {
        return platform::ui::pixelsToTwipsX(widget->x());
    }
    if (is(name, "Top")) {
        return platform::ui::pixelsToTwipsY(widget->y());
    }
    if (is(name, "Width")) {
        return platform::ui::pixelsToTwipsX(widget->width());
    }
    if (is(name, "Height")) {
        return platform::ui::pixelsToTwipsY(widget->height());
    }
    if (is(name, kPointerProperty)) {
        return platform::ui::vbDefault;  // never set: the default pointer
    }
    noSuchMember();
}

void setMemberValue(QObject& obj, const char* name, const QVariant& value) {
    auto* widget = qobject_cast<QWidget*>(&obj);
    // The pointer is handled before the property check, so a widget without a MousePointer
    // property can still take one; the platform call and the stored value are kept together.
    if (widget != nullptr && is(name, kPointerProperty)) {
        platform::ui::setWindowPointer(widget, value.toInt());
        widget->setProperty(kPointerProperty, value);
        return;
    }
    if (!hasProperty(obj, name)) {
        noSuchMember();
    }
    obj.setProperty(name, value);
}

}  // namespace utilities
