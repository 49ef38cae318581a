#pragma once
// "Locate File": asks the user for a file that is not where it was remembered. Loaded for one
// use by its caller; Locate_File shows it modally and reports what the user accepted.
#include <QDialog>
#include <optional>

#include "platform/runtime/boolean.h"

class QLabel;

namespace utilities {
class ElidedLabel;
}
class QLineEdit;
class QPushButton;

namespace utilities {

class frmFindFile : public QDialog {
    Q_OBJECT
  public:
    explicit frmFindFile(QWidget* parent = nullptr);

    // Properties, in the order the window offers them.
    QString FileFullPath() const { return fileFullPath_; }
    QString FileType_Desc() const { return fileTypeDesc_; }
    void setFileType_Desc(const QString& desc) { fileTypeDesc_ = desc; }
    void setFileType(const QString& type) { fileType_ = type; }
    void setInitDir(const QString& dir);
    QString FileName() const { return fileName_; }
    void setFileName(const QString& name);
    platform::Boolean Accepted() const { return accepted_; }
    void setAccepted(platform::Boolean accepted) { accepted_ = accepted; }

    void Locate_File(const QString& strFileNameA, platform::Boolean& bAcceptedA,
                     QString& strFileFullPathA,
                     const std::optional<QString>& varInitDirA = std::nullopt,
                     const std::optional<QString>& varFileTypeA = std::nullopt,
                     const std::optional<QString>& varFileType_DescA = std::nullopt);

    // The controls, for the program's tests and keyboard users alike.
    // Shows a long path with its middle left out and the whole path as tool tip.
    ElidedLabel* lblTitle;
    QLabel* lblPath;
    QLineEdit* txtFile;
    QLabel* lblBrowse;
    QPushButton* btnBrowse;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* cmdHelp;

    // The Browse list: the file type's own entry when there is one, then "All".
    QString browseFilter() const;

  protected:
    // Escape and the close box count as Cancel.
    void reject() override;

  private:
    void btnOK_Click();
    void btnCancel_Click();
    void btnBrowse_Click();
    void setTitleFor(const QString& fileName);

    QString fileName_;
    QString initDir_;
    QString fileType_;
    QString fileTypeDesc_;
    QString fileFullPath_;
    platform::Boolean accepted_ = platform::vbFalse;
};

}  // namespace utilities
