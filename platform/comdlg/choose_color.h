#pragma once
// ChooseColorA: the colour dialog over the CHOOSECOLOR record. Colours are the platform's
// 32-bit values, red in the low byte, then green, then blue (&H00BBGGRR).
#include <QColor>
#include <array>
#include <cstdint>

class QWidget;

namespace platform::comdlg {

inline constexpr std::int32_t CC_RGBINIT = 0x1;
inline constexpr std::int32_t CC_FULLOPEN = 0x2;
inline constexpr std::int32_t CC_PREVENTFULLOPEN = 0x4;
inline constexpr std::int32_t CC_SHOWHELP = 0x8;

using CustomColors = std::array<std::int32_t, 16>;

// lStructSize must be 36, the record's size on the platform.
struct CHOOSECOLOR {
    std::int32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    std::int32_t hInstance = 0;
    std::int32_t rgbResult = 0;
    CustomColors* lpCustColors = nullptr;  // the sixteen custom colours, read and written back
    std::int32_t Flags = 0;
    std::int32_t lCustData = 0;
    std::int32_t lpfnHook = 0;
    std::int32_t lpTemplateName = 0;
};

inline constexpr std::int32_t kChooseColorSize = 36;

// Non-zero when the user chose a colour (rgbResult then holds it); 0 when cancelled or when the
// record is unusable (wrong size, no custom colours). Custom colours the user changed are
// written back in either case. Without CC_RGBINIT the dialog starts on black.
std::int32_t ChooseColorA(CHOOSECOLOR& cc);

QColor colorOf(std::int32_t rgb);
std::int32_t rgbOf(const QColor& color);

}  // namespace platform::comdlg
