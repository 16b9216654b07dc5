#include "Units/reports/economy/OwnerReservation_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <map>

using namespace RoomListReportParts;

namespace {

constexpr int TypeSize = 10;
const QString CountField = QStringLiteral("Count");

}   // namespace

TOwnerReservationsfrm::TOwnerReservationsfrm(QWidget* AOwner, const QString& AReportName) : TRoomCountWindow(AOwner, AReportName)
{
    setWindowTitle(tr("Control - Room Count"));
    QWidget* filters = Criteria()->FilterPanel()->widget();
    QVBoxLayout* f = FilterLayout();
    const auto radio = [&](const char* AName, const QString& ACaption, QButtonGroup* AGroup) {
        auto* r = new QRadioButton(ACaption, filters);
        r->setObjectName(QString::fromLatin1(AName));
        AGroup->addButton(r);
        f->insertWidget(f->count() - 1, r);
        connect(r, &QRadioButton::clicked, this, [this, r] { rbGroupByMonthClick(r); });
        return r;
    };
    auto* counted = new QButtonGroup(this);
    rbNumberOfStays = radio("rbNumberOfStays", tr("Number of Stays"), counted);
    rbNumberOfDays = radio("rbNumberOfDays", tr("Number of Days"), counted);
    auto* grouping = new QButtonGroup(this);
    rbGroupByMonth = radio("rbGroupByMonth", tr("Month (Spec. 1 year)"), grouping);
    rbGroupByDays = radio("rbGroupByDays", tr("Days (Spec. 1 month)"), grouping);
    rbNumberOfStays->setChecked(true);
    rbGroupByMonth->setChecked(true);
    const auto toggle = [&](const char* AName, const QString& ACaption, const QString& AHint) {
        auto* c = new QCheckBox(ACaption, filters);
        c->setObjectName(QString::fromLatin1(AName));
        c->setToolTip(AHint);
        f->insertWidget(f->count() - 1, c);
        return c;
    };
    cbExcludeOwnerButton = toggle("cbExcludeOwnerButton", tr("Excl. by owner btn"),
                                  tr("Exclude reservations not included in calculation of auto allocation profile"));
    cbExcludeOwnerProduct = toggle("cbExcludeOwnerProduct", tr("Excl. by owner prod."), tr("Exclude reservations with owner product"));
    cbExcludeOwnerCustomer = toggle("cbExcludeOwnerCustomer", tr("Excl. by owner guest"), tr("Exclude reservations with owner guest"));

    rbtn_Sort_RoomNumber->setText(tr("Room Number"));
    rbtn_Sort_Alfa->setText(tr("Room type"));
    rbtn_Sort_GrpAlpha->setText(tr("Occ. %"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbtn_Sort_Date, rbtn_Sort_Ref, rbtn_Group_HRes})
        w->hide();
    BuildLayout();
}

TOwnerReservationsfrm::~TOwnerReservationsfrm() = default;

void TOwnerReservationsfrm::SetFormComponents()
{
    TRoomCountWindow::SetFormComponents();
    rbNumberOfStays->setChecked(true);
    rbGroupByMonth->setChecked(true);
}

void TOwnerReservationsfrm::showEvent(QShowEvent* AEvent)
{
    TRoomCountWindow::showEvent(AEvent);
    if (FShown)
        return;
    FShown = true;
    rbGroupByMonthClick(rbGroupByMonth->isChecked() ? rbGroupByMonth : rbGroupByDays);
}

void TOwnerReservationsfrm::SetFromDate(TDateTime AValue)
{
    SetSnappedFromDate(AValue, rbGroupByMonth->isChecked() ? StartOfTheYear(AValue) : StartOfTheMonth(AValue));
}

void TOwnerReservationsfrm::SetToDate(TDateTime AValue)
{
    SetSnappedToDate(AValue, rbGroupByMonth->isChecked() ? EndOfTheYear(FromDate()) : EndOfTheMonth(FromDate()));
}

void TOwnerReservationsfrm::rbGroupByMonthClick(QRadioButton* ASender)
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    if (ASender == rbGroupByMonth)
        SetPeriodAndNotify(StartOfTheYear(today), EndOfTheYear(today));
    else
        SetPeriodAndNotify(StartOfTheMonth(today), EndOfTheMonth(today));
}

int TOwnerReservationsfrm::PeriodDays() const
{
    const TDateTime from = FromDate();
    return rbGroupByMonth->isChecked() ? DaysInAYear(YearOf(from)) : DaysInAMonth(YearOf(from), MonthOf(from));
}

int TOwnerReservationsfrm::ColumnCount() const { return rbGroupByMonth->isChecked() ? Months : PeriodDays(); }

QString TOwnerReservationsfrm::TitleText() const
{
    const TDateTime from = FromDate();
    const QString period = rbGroupByMonth->isChecked() ? FormatDateTime(QStringLiteral("yyyy"), from)
                                                       : LongMonthNames.at(MonthOf(from) - 1);
    return tr("Room No. Count for %1").arg(period);
}

QString TOwnerReservationsfrm::ExcludedText() const
{
    QString names;
    if (cbExcludeOwnerButton->isChecked())
        names += tr(" Owner button");
    if (cbExcludeOwnerProduct->isChecked())
        names += tr(" Owner product");
    if (cbExcludeOwnerCustomer->isChecked())
        names += tr(" Owner guest");
    return names.isEmpty() ? QString() : tr("Excluded by:%1").arg(names);
}

QString TOwnerReservationsfrm::OccupancyText(int ATotal) const
{
    const int days = PeriodDays();
    // A total of 0 prints as nothing under "###", and so does its percentage.
    if (FormatFloat(QStringLiteral("###"), ATotal).isEmpty() || days == 0)
        return QString();
    return FormatFloat(QStringLiteral("0.00"), double(ATotal) / days * 100);
}

TppReport* TOwnerReservationsfrm::PrepareNew()
{
    const ReportFormParts::TUpdatesHeld held(this);
    TppReport* result = TRoomCountWindow::PrepareNew();
    CountTable([](TClientDataSet& t) {
        TFieldDefs& d = t.FieldDefs();
        d.Add(QStringLiteral("RoomType"), TFieldType::ftString, TypeSize);
        for (int k = 1; k <= MaxColumns; ++k)
            d.Add(CountField + QString::number(k), TFieldType::ftInteger);
        d.Add(QStringLiteral("Total"), TFieldType::ftInteger);
    });
    ShowProgress(tr("Room No. Count"), tr("Drawing report.... Please wait"));
    TMemQueryTable& list = NewRoomList();
    TRoomListCriteria& r = list.RoomCriteria;
    r.GetTheRoomTypes = true;
    r.ShowPrices = true;
    r.ExcludeOwnerTypeSet = {};
    if (cbExcludeOwnerButton->isChecked())
        r.ExcludeOwnerTypeSet.Include(TExcludeOwnerType::eotButton);
    if (cbExcludeOwnerProduct->isChecked())
        r.ExcludeOwnerTypeSet.Include(TExcludeOwnerType::eotProduct);
    if (cbExcludeOwnerCustomer->isChecked())
        r.ExcludeOwnerTypeSet.Include(TExcludeOwnerType::eotGuest);
    list.DoIt();
    Count();
    BuildColumns();
    return FinishCountReport(result, TitleText());
}

void TOwnerReservationsfrm::Count()
{
    TMemQueryTable& list = *FQueryReservations;
    if (!list.AnyData())
        return;
    const bool byMonth = rbGroupByMonth->isChecked();
    const bool nights = rbNumberOfDays->isChecked();
    const int periodFirst = DayNumber(FromDate()), periodLast = DayNumber(ToDate());
    struct TRow {
        TRoomStay Room;
        int Counts[MaxColumns + 1] = {};
        int Total = 0;
    };
    // By room key, each added where its first line is met.
    std::map<int, TRow> rows;
    std::vector<int> order;
    int previousLine = -1;
    ForEachStay(list, [&](const TRoomStay& s) {
        const bool furtherGuest = s.LineNumber == previousLine;
        previousLine = s.LineNumber;
        if (s.RoomId <= 0 || furtherGuest)
            return;
        const int first = std::max(periodFirst, s.Arrival), last = std::min(periodLast, s.Departure);
        // A room gets its row with its first count.
        const auto add = [&](int ADay) {
            auto [at, added] = rows.try_emplace(s.RoomId);
            if (added) {
                at->second.Room = s;
                order.push_back(s.RoomId);
            }
            const TDateTime day = TDateTime(double(ADay));
            ++at->second.Counts[byMonth ? MonthOf(day) : DayOf(day)];
            ++at->second.Total;
        };
        if (!nights)
            add(first);
        else
            for (int d = first; d < last; ++d)
                add(d);
    });
    TClientDataSet& t = *FReservations;
    TField* counts[MaxColumns + 1] = {};
    for (int k = 1; k <= MaxColumns; ++k)
        counts[k] = t.FieldByName(CountField + QString::number(k));
    for (const int id : order) {
        const TRow& row = rows.at(id);
        AppendRoomRow(id, row.Room);
        t.FieldByName(QStringLiteral("RoomType"))->SetAsString(row.Room.RoomType);
        for (int k = 1; k <= MaxColumns; ++k)
            counts[k]->SetAsInteger(row.Counts[k]);
        t.FieldByName(QStringLiteral("Total"))->SetAsInteger(row.Total);
        t.Post();
    }
}
