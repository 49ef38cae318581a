#pragma once
// The small configuration files of the user's system (mail, drives, installation settings):
// one folder, one syntax, one reader.
//
//   ~/.config/melodrome/NAME   ($XDG_CONFIG_HOME/melodrome/NAME when that variable is set)
//
//   # a comment                a line whose first non-blank character is "#"
//   key = value                blanks around "=" and at either end are not part of key or value
//
// A line the reader cannot read (no "=", or nothing before it) is skipped with a warning on
// standard error that names the file and the line, so a typing error is never silently
// replaced by a default.
#include <QList>
#include <QString>

namespace platform::settings {

struct ConfigEntry {
    QString key;
    QString value;
    int line = 0;
};

class ConfigFile {
  public:
    // The folder of these files, and the path of one of them.
    static QString folder();
    static QString pathOf(const QString& name);

    // Reads a file; a missing or unreadable file has no entries and says nothing.
    static ConfigFile read(const QString& path);
    // Reads text as if it were the file `path` (tests, and the reader itself).
    static ConfigFile parse(const QString& text, const QString& path);

    const QList<ConfigEntry>& entries() const { return entries_; }
    // The value of the last line with this key (keys ignore case); null when there is none.
    QString value(const QString& key) const;
    // Says on standard error that a line of this file is not usable, and why.
    void warn(const ConfigEntry& entry, const QString& why) const;

  private:
    QString path_;
    QList<ConfigEntry> entries_;
};

}  // namespace platform::settings
