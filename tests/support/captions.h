#pragma once
// The captions a user reads on a shown window or frame: its title, then the text of every
// visible button, label and frame inside it, sorted. Option buttons and check boxes show "&&" as
// "&", which is the caption a user reads; push buttons keep their access-key "&" as the programs
// give it.
#include <QStringList>

class QWidget;

namespace testing_support {

// `showsData`: object names of labels whose text is data (a path, a printer), not a caption.
QStringList captionsOf(QWidget* window, const QStringList& showsData = {});

}  // namespace testing_support
