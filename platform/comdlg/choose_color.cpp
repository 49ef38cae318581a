#include "platform/comdlg/choose_color.h"

#include <QColorDialog>

#include "platform/ui/ui_host.h"

namespace platform::comdlg {

QColor colorOf(std::int32_t rgb) {
    const auto value = static_cast<std::uint32_t>(rgb);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

std::int32_t rgbOf(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

std::int32_t ChooseColorA(CHOOSECOLOR& cc) {
    if (cc.lStructSize != kChooseColorSize || cc.lpCustColors == nullptr) {
        return 0;
    }
    ui::ColorDialogRequest request;
    request.owner = cc.hwndOwner;
    request.initial = (cc.Flags & CC_RGBINIT) != 0 ? colorOf(cc.rgbResult) : QColor(Qt::black);
    request.fullOpen = (cc.Flags & CC_FULLOPEN) != 0;
    // Qt's colour dialog keeps its custom colours in one store for the process and edits them
    // there; the record's array goes in and comes back through it.
    for (std::size_t i = 0; i < cc.lpCustColors->size(); ++i) {
        request.customColors.append(colorOf((*cc.lpCustColors)[i]));
        QColorDialog::setCustomColor(static_cast<int>(i), request.customColors.last());
    }
    const auto answer = ui::host().colorDialog(request);
    for (std::size_t i = 0; i < cc.lpCustColors->size(); ++i) {
        (*cc.lpCustColors)[i] = rgbOf(QColorDialog::customColor(static_cast<int>(i)));
    }
    if (!answer) {
        return 0;
    }
    cc.rgbResult = rgbOf(*answer);
    return 1;
}

}  // namespace platform::comdlg
