#pragma once
// The workgroup security file: an SQLite file of accounts whose passwords are kept only as
// Argon2id hashes (libsodium's crypto_pwhash_str), never in the clear.
#include <QString>

namespace platform::dao {

// Creates a new workgroup file holding one account (3204 when the file exists).
void createWorkgroupFile(const QString& path, const QString& user, const QString& password);
// Adds an account to a workgroup file, or sets a new password for an existing one.
void setAccount(const QString& path, const QString& user, const QString& password);
// Checks an account: 3028 for an empty or missing path, 3173 for a file that is not a workgroup
// file, 3029 for an unknown account or a wrong password.
void checkAccount(const QString& path, const QString& user, const QString& password);
// True when the file is a workgroup file.
bool isWorkgroupFile(const QString& path);

}  // namespace platform::dao
