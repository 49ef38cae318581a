#pragma once
// The classic dialog face "MS Sans Serif" is not installed on this system; its part is played
// by the desktop's own interface font at the size asked for. Naming the missing face instead
// would send font matching on a search that costs more than laying out a whole page.
#include <QFont>

namespace survey32 {

QFont dialogFont(double points, bool bold = false);

}  // namespace survey32
