#pragma once
// TfrmReportError: the modal window shown right after a crash report was made. It shows
// the report's message (which the user may copy), the whole report on demand, and asks
// whether to close the program or try to go on. The caller shows it modally and ends the
// program when it was closed with "Don't Recover" chosen.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QWidget;

class TfrmReportError : public QDialog {
    Q_OBJECT
public:
    // The height of one message line; the message shows at most MaxMessageLines at once.
    static constexpr int MessageLineHeight = 17;
    static constexpr int MaxMessageLines = 15;
    static constexpr int DetailsHeight = 700;

    explicit TfrmReportError(QWidget* AParent = nullptr);
    ~TfrmReportError() override;

    // Shows a report: its message above, the whole report (an HTML report without its
    // command-line parameters) in the details.
    void SetHTMLText(const QString& Value);
    QString HTMLText() const { return FHTMLText; }
    // True when the window was closed with "Don't Recover" chosen.
    bool Terminate() const { return FTerminate; }
    // True while the details are hidden.
    bool DetailsHidden() const { return FHide; }
    // Shows or hides the details ("click here.").
    void ToggleDetails();

    QWidget* MessagePanel() const { return FPanel1; }
    QPlainTextEdit* MessageMemo() const { return FMessage; }
    QPlainTextEdit* DetailsMemo() const { return FDetails; }
    QTextBrowser* HTMLViewer() const { return FViewer; }
    QWidget* DetailsPanel() const { return FPanel4; }
    QRadioButton* DontRecoverButton() const { return FDontRecover; }
    QRadioButton* RecoverButton() const { return FRecover; }
    QPushButton* OKButton() const { return FOK; }
    QLabel* DetailsLabel() const { return FLabel1; }

    // The lines a memo of AWidth pixels shows for AText in AFont, wrapped lines included.
    static int ShownLineCount(const QString& AText, const QFont& AFont, int AWidth);

public slots:
    void done(int AResult) override;
    void CopyToClipboard();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void ShowMessage(const QString& AMessage);
    void Recenter();

    QString FHTMLText;
    QStringList FHTMLLines;
    bool FHide = false;
    bool FTerminate = false;
    int FPanel1BaseHeight = 0;
    QWidget* FPanel1 = nullptr;
    QPlainTextEdit* FMessage = nullptr;
    QWidget* FPanel3 = nullptr;
    QRadioButton* FDontRecover = nullptr;
    QRadioButton* FRecover = nullptr;
    QLabel* FLabel1 = nullptr;
    QLabel* FClickHere = nullptr;
    QPushButton* FOK = nullptr;
    QWidget* FPanel4 = nullptr;
    QPlainTextEdit* FDetails = nullptr;
    QTextBrowser* FViewer = nullptr;
};
