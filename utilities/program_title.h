#pragma once
// The title of the Utilities program. Boxes captioned with "the program's title" use it; the
// executable's name ("Utilities") is a different thing, used only where a caption names the
// executable.
#include <QString>

namespace utilities {

inline QString programTitle() {
    return QStringLiteral("Melodrome Utilities");
}

}  // namespace utilities
