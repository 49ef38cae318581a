#pragma once
// Members of forms and controls addressed by name, on whatever object is passed: a property of
// that name when the object has one; otherwise, for a widget, Left, Top, Width and Height are
// its geometry in twips and MousePointer its own pointer. A member the object lacks raises 438.
#include <QVariant>

class QObject;

namespace utilities {

QVariant memberValue(const QObject& obj, const char* name);
void setMemberValue(QObject& obj, const char* name, const QVariant& value);

}  // namespace utilities
