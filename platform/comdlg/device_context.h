#pragma once
// A device context as the comdlg32-style records carry it: the paint device that fonts and
// printing are meant for. Null is the platform's 0, no device.
class QPaintDevice;

namespace platform::comdlg {

using HDC = QPaintDevice*;

}  // namespace platform::comdlg
