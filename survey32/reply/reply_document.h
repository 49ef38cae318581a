#pragma once
// The printed reply: a bold title and the maker's block, then every entry of the reply as one
// paragraph in regular type.
#include <QStringList>

#include "platform/printer/print_surface.h"
#include "platform/runtime/boolean.h"

namespace survey32 {

// The document's name: the print job's title, and the PDF printer's file name.
inline const QString kReplyDocumentName = QStringLiteral("Questionnaire Reply");

// Prints on the current printer. True when handed to the printer; False after a reported error.
platform::Boolean intOutputReply(const QStringList& astrReply);
platform::Boolean intOutputReply(const QStringList& astrReply,
                                 platform::printer::PrintSurface& surface);

}  // namespace survey32
