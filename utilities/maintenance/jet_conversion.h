#pragma once
// Where Utilities meets a database of the Jet engine (the remembered database at start-up, a
// file located or connected to), it offers the conversion into this engine in one question.
#include <QString>

namespace utilities {

// path (Windows form): when it names a Jet 3 or Jet 4 database and the user answers Yes, the
// file is converted beside the original (which stays as it is) and the converted file's path is
// returned. In every other case (not a Jet file, No, a failed conversion, reported) path itself.
QString Offer_Jet_Conversion(const QString& path);

}  // namespace utilities
