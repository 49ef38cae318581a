#include "platform/runtime/variant.h"

namespace platform {

Variant Variant::null() {
    Variant v;
    v.type_ = vbNull;
    return v;
}

Variant Variant::object(std::shared_ptr<void> ref) {
    Variant v;
    v.type_ = vbObject;
    v.object_ = std::move(ref);
    return v;
}

}  // namespace platform
