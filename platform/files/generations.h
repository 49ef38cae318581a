#pragma once
// Earlier generations of a file, kept beside it when it is replaced: Z_Vorn.BAK holds the newest,
// Z_Vorn.1.BAK the one before, Z_Vorn.2.BAK the one before that, and so on. A replacement that
// turns out to be unwanted then never leaves its owner without the content it replaced.
#include <QString>

namespace platform::files {

// The name of generation n of hostFile: n inserted before the extension of the name
// ("/x/Z_Vorn.BAK", 1: "/x/Z_Vorn.1.BAK"; a name without one: "/x/notes.1").
QString generationOf(const QString& hostFile, int n);

// Before hostFile is replaced: every kept generation moves one on (the one past count goes),
// and hostFile's content becomes generation 1, while hostFile itself keeps its name until it is
// replaced. Nothing for count 0 or a hostFile that is not there.
void keepEarlierGenerations(const QString& hostFile, int count);

}  // namespace platform::files
