#pragma once
// TProjectCodesFX: the project codes (table ProjectCodes), to which reservation heads are
// booked and under which a user may work after signing in. Each has a name, a number, a
// colour (a TColor) and a validity: Period 0 any time, 1 from FromDate to ToDate, any other
// value never. This unit holds the named selects, the defaults of a new row and the shared
// list of every project code; TProjectCodesMX (ProjectCodesMX.h) filters by validity. The
// login dialog's project combo box is filled and drawn by TProjectComboCL (Units/gui).
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseProjectCodesFX.h"

#include <QObject>
#include <QString>

// The validity kinds of column Period.
inline constexpr int ProjectPeriodAlways = 0;
inline constexpr int ProjectPeriodBetweenDates = 1;

// The project behind one item of a project combo box; the combo box owns it.
class TProjectObject : public QObject {
    Q_OBJECT

public:
    explicit TProjectObject(QObject* AOwner) : QObject(AOwner) {}

    int ProjectColor = 0;
    QString ProjectName;
    int ProjectNumberPK = 0;
};

class TProjectCodesFX : public TBaseProjectCodesFX {
public:
    using TBaseProjectCodesFX::TBaseProjectCodesFX;

    static const QString SharedName;   // "TProjectCodesFX_Shared"

    // Every project code, read once on first use and kept on the nexus.
    static TProjectCodesFX* SharedProjectCode();
    // "No project" in the interface language.
    static QString NoProjectText();

    // The project list of the combo box: PK_ProjectCode, Name, Number and Color of every
    // project code. aDate is not used: every project code is listed whatever its validity,
    // which the login dialog does not narrow.
    void GetActiveProject(TDateTime aDate);
    // Every column of the project codes for overviews; the caller sets the parameter
    // "Active": 0 every project code, 1 only those with a reservation whose head row is
    // confirmed up to in house.
    void Select4View();
    // Moves the open client dataset to the project code; false when it holds none.
    bool Find(int Id);

protected:
    // A new row of the client dataset takes the next key of its series, Period 0, colour
    // black and the system date as both dates.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;
};
