#pragma once
// The e-mailer's two windows: the editor, in which the user changes sender, recipients,
// subject and message, adds files and unchecks the attachments that should not go; and the
// borderless progress window, which follows the transmission's states.
#include "Units/mail/VelkadoEmailerTL.h"

#include <QDialog>
#include <QList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TqxObserver;
class TVelkadoEmailerCL;
struct TMailPart;

class TVelkadoEmailerEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TVelkadoEmailerEditorForm(TVelkadoEmailerCL& AEmailer, QWidget* AParent = nullptr);

    // Shows the editor modally, centred on the main form; true when the user sent.
    static bool Execute(TVelkadoEmailerCL& AEmailer);

    // For tests: the form's controls.
    QLineEdit* MailFromEdit() const { return FMailFrom; }
    QLineEdit* RecipientsEdit() const { return FRecipients; }
    QLineEdit* SubjectEdit() const { return FSubject; }
    QPlainTextEdit* MessageEdit() const { return FMessage; }
    // One box per attachment, in the order of the message's parts.
    const QList<QCheckBox*>& AttachmentBoxes() const { return FBoxes; }

public slots:
    // Writes the mail back into the e-mailer and removes the unchecked attachments; stays
    // open, saying why, when the sender or a recipient is no address.
    void accept() override;
    // The file dialog; each chosen file becomes an attachment with a checked box.
    void AttachFiles();

private:
    void AddBox(const TMailPart& APart);

    TVelkadoEmailerCL& FEmailer;
    QLineEdit* FMailFrom = nullptr;
    QLineEdit* FRecipients = nullptr;
    QLineEdit* FSubject = nullptr;
    QPlainTextEdit* FMessage = nullptr;
    QVBoxLayout* FBoxLayout = nullptr;
    QList<QCheckBox*> FBoxes;
    QList<const TMailPart*> FBoxParts;
};

class TVelkadoEmailerProgressForm : public QWidget {
    Q_OBJECT
public:
    TVelkadoEmailerProgressForm();
    ~TVelkadoEmailerProgressForm() override;

    // The observer the e-mailer attaches to its callback subject.
    TqxObserver* Observer() const { return FObserver.get(); }
    QString StatusText() const;

private:
    void Update(TVelkadoEmailerStatus AStatus);

    QLabel* FStatus = nullptr;
    std::unique_ptr<TqxObserver> FObserver;
};
