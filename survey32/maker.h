#pragma once
// The maker's details and catalogue captions fixed for the build (from survey32/maker.conf).
#include <QString>
#include <QStringList>

namespace survey32::maker {

QString tradingName();
QStringList postalAddress();  // four lines
QString faxNumber();
QString salesEmail();
QStringList musicCategoryTitles();  // nine captions of page 2
QStringList quillmarkTitles();      // fourteen captions of page 4, index order

// The printed header: name, address, blank, fax, blank, e-mail; each line ends with a CR.
QString makerBlock();

}  // namespace survey32::maker
