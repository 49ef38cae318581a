/*
 * Builds the Null and object Variants; an empty pointer still reports vbObject.
 */
#include "platform/runtime/variant.h"

namespace platform {

Variant Variant::null() {
    Variant v;
    v.value_ = NullValue{};
    return v;
}

Variant Variant::object(std::shared_ptr<void> ref) {
    Variant v;
    v.value_ = std::move(ref);
    return v;
}

}  // namespace platform
