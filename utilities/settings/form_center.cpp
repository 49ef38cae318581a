/*
 * Centres a window on the screen in twips: the frame's pixel size is converted, half the spare
 * room is taken on each axis, and the top-left point is converted back to pixels.
 */
#include <QWidget>

#include "platform/runtime/error.h"
#include "platform/ui/twips.h"
#include "utilities/errors/show_error.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

using namespace platform::ui;

void FormCenter(QWidget* window) {
    try {
        if (window == nullptr) {
            // A null window becomes the error caught below, so the caller gets a message and no
            // move.
            platform::raiseError(platform::err::ObjectVariableNotSet);
        }
        // The frame geometry includes the title bar and borders, so the whole window is centred.
        const int width = pixelsToTwipsX(window->frameGeometry().width());
        const int height = pixelsToTwipsY(window->frameGeometry().height());
        const int top = (screenHeightTwips() - height) / 2;
        // Example: a 15360-twip-wide screen and a 6015-twip window give left = 9345 / 2 = 4672.
        const int left = (screenWidthTwips() - width) / 2;
        window->move(twipsToPixelsX(left), twipsToPixelsY(top));
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), "FormCenter", "Unable to center Form!", {});
    }
}

}  // namespace utilities
