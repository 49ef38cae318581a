// The file dialog takes a typed name that the request accepts as it stands (a database on a
// server), and anything else as a file, as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/ui/file_dialog.h"

using namespace platform::ui;

namespace {

void escapeWhileOpen() {
    QTimer::singleShot(200, [] {
        if (QWidget* still = QApplication::activeModalWidget()) {
            QTest::keyClick(still, Qt::Key_Escape);
            escapeWhileOpen();
        }
    });
}

// Types text into the file name box of the dialog that is about to open and presses Enter;
// what the dialog answered.
std::optional<FileDialogResult> typeInto(FileDialogRequest request, const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // A name the dialog does not take leaves it open (behind Qt's own warning, for a file
        // that must exist): Escape, as often as it takes, ends the case.
        escapeWhileOpen();
    });
    return runFileDialog(request);
}

bool serverLike(const QString& name) {
    return name.startsWith(QLatin1String("postgresql://"));
}

}  // namespace

TEST(FileDialog, ATypedNameTheRequestTakesIsTheAnswerAsTyped) {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("Z_Vorn.mdb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    FileDialogRequest request;
    request.initialDir = dir.path();
    request.fileMustExist = true;
    request.acceptsTyped = serverLike;

    const auto server = typeInto(request, QStringLiteral("postgresql://db.example.com/shop"));
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->typed);
    EXPECT_EQ(server->path, QStringLiteral("postgresql://db.example.com/shop"));

    const auto file = typeInto(request, QStringLiteral("Z_Vorn.mdb"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->typed);
    EXPECT_EQ(file->path, dir.filePath(QStringLiteral("Z_Vorn.mdb")));

    EXPECT_FALSE(typeInto(request, QStringLiteral("Missing.mdb")))
        << "a file that must exist still must";
    request.acceptsTyped = {};
    EXPECT_FALSE(typeInto(request, QStringLiteral("postgresql://db.example.com/shop")))
        << "without the request's word a location is a missing file";
}
