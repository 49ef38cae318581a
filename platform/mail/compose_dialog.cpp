/*
 * Builds a read-only preview of an outgoing mail with Send and Cancel buttons. Send accepts the
 * dialog and Cancel rejects it, so the dialog's result carries the user's choice.
 */
#include "platform/mail/compose_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/accessible_names.h"
#include "platform/ui/twips.h"

namespace platform::mail {

ComposeDialog::ComposeDialog(const OutgoingMail& mail, QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Send Message"));
    setObjectName(QStringLiteral("ComposeDialog"));
    // With a recipient name the field shows "name <address>"; with an empty name it shows the
    // address alone.
    auto* to = new QLineEdit(mail.recipientName.isEmpty() ? mail.recipient
                                                          : QStringLiteral("%1 <%2>").arg(
                                                                mail.recipientName, mail.recipient),
                             this);
    // Object names let these widgets be found by name with findChild.
    to->setObjectName(QStringLiteral("To"));
    to->setReadOnly(true);
    auto* subject = new QLineEdit(mail.subject, this);
    subject->setObjectName(QStringLiteral("Subject"));
    subject->setReadOnly(true);
    QString text = mail.body;
    // Line ends become LF: CR LF goes first so it turns into one break, then any lone CR is
    // changed; "a\r\nb\rc" shows as three lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* body = new QPlainTextEdit(text, this);
    body->setObjectName(QStringLiteral("Body"));
    body->setReadOnly(true);
    // The body has no label row in the form, so nameControl names it instead.
    platform::ui::nameControl(body, QStringLiteral("Message"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("Send"));
    // As the default button, Send is pressed by Enter.
    send->setDefault(true);
    // The standard Cancel button has the reject role, so it emits rejected.
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("To:"), to);
    form->addRow(QStringLiteral("Subject:"), subject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Stretch factor 1 gives the body all the spare height when the window grows.
    layout->addWidget(body, 1);
    layout->addWidget(buttons);
    // 560 x 480 pixels at 96 DPI; in twips, so that a screen of more DPI gets a larger window.
    resize(platform::ui::twipsToPixelsX(8400), platform::ui::twipsToPixelsY(7200));
    // All the fields are read-only, so Send takes the focus.
    send->setFocus();
}

}  // namespace platform::mail
