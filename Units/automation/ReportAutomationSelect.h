#pragma once
// TReportAutomationSelectFrm: the small modal window in which a report window's automation
// button lets the user choose one of several jobs of the window's report kind before the
// set-up window opens. The caller adds the jobs, shows it, reads the choice on OK and
// frees it; PickJob does all of that and is what the set-up unit installs as its picker.
#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

class QPushButton;
class QWidget;
class TRadioGroup;
class TTitleLabel;

class TReportAutomationSelectFrm : public QDialog {
    Q_OBJECT
public:
    // What SelectedId answers while no item is chosen.
    static constexpr int NoChoice = -2;

    explicit TReportAutomationSelectFrm(QWidget* AParent = nullptr);

    // A job: its name as the item's text, its number as the item's object.
    void AddItem(const QString& AName, int AValue);
    // The chosen item's job number; NoChoice when none is chosen.
    int SelectedId() const;

    // Shows the picker over AOwner with the jobs (name and number); true with AChosen set
    // when the user pressed OK, false for any other end.
    static bool PickJob(QWidget* AOwner, const QList<std::pair<QString, int>>& AJobs, int& AChosen);

    TTitleLabel* TitleLabel;
    TRadioGroup* rgReportAutomation;
    QWidget* pnlButton;
    QPushButton* bbOK;
    QPushButton* bbCancel;

private:
    QList<int> FValues;
};
