#pragma once
// TfrmErrorLogView: the window that lists every stored error report with the values read
// out of it (message, user, program part, system date, silent and mailed flags), shows
// the chosen report in full, searches the list from the focused row on, deletes the chosen
// rows, opens a row's screen dump in the desktop's picture viewer and mails a report with
// its screen dump and the day's log file to the support mailbox.
//
// The main window opens it as an MDI child without caption or frame and sets Color to its
// fixed colour; closing the window frees it.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/DateTime.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTemporaryFile;

// One listed report, its text fields cut to the list's widths.
struct TErrorLogViewRow {
    int FollowUpNumber = 0;   // ErrorLog.ErrorLogNumber
    TDateTime Date;           // the day of ErrorLog.Date
    TDateTime Time;           // ErrorLog.Date, read for its time of day
    QString Description;      // the report's message, at most 200 characters
    QString HTMLText;         // the whole report
    QString User;             // at most 50 characters
    QString ProgramPart;      // at most 20 characters
    QString SystemDate;       // at most 30 characters
    bool Silently = false;
    bool Mailed = false;
};

class TfrmErrorLogView : public QWidget {
    Q_OBJECT
public:
    // The grid's columns, in their order.
    enum TColumn { colNo, colDate, colTime, colSilent, colProgramPart, colUser, colDescription, colSystemDate, colMailed, colCount };
    // The list's text widths.
    static constexpr int DescriptionSize = 200;
    static constexpr int UserSize = 50;
    static constexpr int ProgramPartSize = 20;
    static constexpr int SystemDateSize = 30;

    explicit TfrmErrorLogView(QWidget* AOwner = nullptr);
    ~TfrmErrorLogView() override;

    // The grid header's colour and the details title's text colour.
    void SetColor(TColor Value);
    TColor Color() const { return FColor; }
    // Rows of the error log: all, those of the hotel's system date, those of the day before.
    int ErrorLogCount() const { return GetErrorLogCount(0); }
    int ErrorLogCountToday() const { return GetErrorLogCount(1); }
    int ErrorLogCountYesterday() const { return GetErrorLogCount(2); }

    // Reads the list again, newest first, and focuses the newest row. A report that cannot
    // be read is shown in an error box and the others are listed.
    void UpdateView();
    // The first row from the focused one on with a field that begins with AText (without
    // regard to case) becomes the focused row; without one the focus stays and a message
    // says so. True when a row was found.
    bool Search(const QString& AText);
    // Deletes the chosen rows in one statement, without a question, and reads the list
    // again.
    void DeleteSelection();
    // Saves the focused row's screen dump to a private temporary file and opens it with
    // the desktop's viewer; nothing when the row is gone.
    void OpenScreenDump();
    // Mails the focused row's report to the support mailbox through the e-mailer; when the
    // first attempt fails, once more on the e-mailer's own port without its editor.
    void EmailFocused();
    // The hidden send panel's OK: the focused report, with its screen dump, to the typed
    // address through the mail sender's plain route.
    void SendTypedMail();

    // The listed rows, in the grid's order, and the focused one (nullptr when empty).
    const std::vector<TErrorLogViewRow>& Rows() const { return FRows; }
    const TErrorLogViewRow* FocusedRow() const;
    int FocusedIndex() const;
    void SetFocusedIndex(int ARow);

    QTableView* Grid() const { return FGrid; }
    QStandardItemModel* Model() const { return FModel; }
    QPlainTextEdit* Details() const { return FDetails; }
    QLabel* Counter() const { return FCounter; }
    QAction* EmailAction() const { return FEmailAction; }
    QFrame* SendMailPanel() const { return FSendMailPanel; }
    QLineEdit* EmailAddressEdit() const { return FEmailAddress; }
    QPlainTextEdit* BodyEdit() const { return FBody; }

    // How a saved screen dump is opened; the desktop's viewer unless a test replaces it.
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetFileOpener(TFileOpener AOpener);
    // The ports of the e-mail's two attempts; 0 puts the defaults back (tests run their
    // mail server elsewhere).
    static void SetMailPortsForTests(int AFirst, int ASecond);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    int GetErrorLogCount(int AIndex) const;
    void AddRow(const TErrorLogViewRow& ARow);
    void ShowDetails();
    void UpdateCounter();
    void AskAndSearch();
    // The dump in a private temporary file that lives as long as the window; its name.
    QString SaveScreenDump(const QByteArray& ADump);

    TColor FColor = clDefault;
    std::vector<TErrorLogViewRow> FRows;
    std::vector<std::unique_ptr<QTemporaryFile>> FScreenDumps;
    QStandardItemModel* FModel = nullptr;
    QTableView* FGrid = nullptr;
    QPlainTextEdit* FDetails = nullptr;
    QLabel* FDetailsTitle = nullptr;
    QWidget* FDetailsPanel = nullptr;
    QFrame* FOlderMessages = nullptr;
    QLabel* FCounter = nullptr;
    QPushButton* FSearchButton = nullptr;
    QPushButton* FDeleteButton = nullptr;
    QAction* FEmailAction = nullptr;
    QFrame* FSendMailPanel = nullptr;
    QLineEdit* FEmailAddress = nullptr;
    QPlainTextEdit* FBody = nullptr;
};
