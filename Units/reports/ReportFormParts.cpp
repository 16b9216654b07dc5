#include "Units/reports/ReportFormParts.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace ReportFormParts {

Currency InThousands(Currency AValue)
{
    // On the raw value: a quotient in ten-thousandths first would round 12,500.01 to the tie.
    constexpr int64_t unit = int64_t(1000) * Currency::Scale;
    const int64_t raw = AValue.Raw();
    int64_t thousands = raw / unit;
    const int64_t rest = raw % unit;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > unit || (twice == unit && thousands % 2 != 0))
        thousands += raw < 0 ? -1 : 1;
    return Currency(static_cast<long long>(thousands));
}

QString WholeNumbers(const QString& AText)
{
    QStringList numbers;
    for (const QString& part : AText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = part.trimmed().toLongLong(&ok);
        if (ok)
            numbers << QString::number(n);
    }
    return numbers.join(QLatin1Char(','));
}

TUpdatesHeld::TUpdatesHeld(QWidget* AWidget) : FWidget(AWidget), FWas(AWidget->updatesEnabled())
{
    FWidget->setUpdatesEnabled(false);
}

TUpdatesHeld::~TUpdatesHeld()
{
    FWidget->setUpdatesEnabled(FWas);
}

void FillRoomTypesBySortNumber(TCheckListBox& AList)
{
    AList.Clear();
    TDataSet& types = *TRoomTypeFX::Shared()->ActiveDataset();
    const QString order = types.IndexFieldNames();
    types.SetIndexFieldNames(QStringLiteral("SortNumber"));
    for (types.First(); !types.Eof(); types.Next())
        AList.AddItem(types.FieldByName(QStringLiteral("Type"))->AsString(),
                      types.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger());
    types.SetIndexFieldNames(order);
    CheckAll(AList, true);
}

void FillRoomTypesOfHotels(TCheckListBox& AList, const QString& AHotelNumberCSV)
{
    AList.Clear();
    TRoomTypeFX types;
    types.SelectHotelNumberList(AHotelNumberCSV);
    types.Open();
    TDataSet& rows = *types.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        AList.AddItem(types.GetAsString(QStringLiteral("Type")), types.GetAsInteger(QStringLiteral("RoomTypeNumber")));
    CheckAll(AList, true);
}

QString ObjectsCSV(const TCheckListBox& AList, bool AChecked)
{
    QStringList numbers;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i) == AChecked)
            numbers << QString::number(AList.Objects(i));
    return numbers.join(QLatin1Char(','));
}

void CheckAllBut(TCheckListBox& AList, const QString& AUncheckedCSV)
{
    QSet<int> unchecked;
    for (const QString& n : AUncheckedCSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = n.trimmed().toInt(&ok);
        if (ok)
            unchecked << number;
    }
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, !unchecked.contains(AList.Objects(i)));
}

void CheckAll(TCheckListBox& AList, bool AChecked)
{
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, AChecked);
}

void FillStaff(TCheckListBox& AList, bool AIncludeDeleted, bool ACheckAll)
{
    AList.Clear();
    if (!GetLoginSMX().SignedIn())
        return;
    TPersonnelFX staff;
    if (!AIncludeDeleted)
        staff.SelectOnlyActive(true);
    staff.Open();
    for (staff.First(); !staff.Eof(); staff.Next()) {
        const int index = AList.AddItem(staff.Properties->FirstName() + QLatin1Char(' ') + staff.Properties->LastName(),
                                        staff.Properties->UserIDNumber());
        AList.SetChecked(index, ACheckAll);
    }
    // Sorted once filled: an entry keeps its tick and number as it moves.
    AList.sortItems();
}

TStaffCriteria AddStaffCriteria(QWidget* AOwner, QVBoxLayout* ALayout, const QString& ACaption)
{
    TStaffCriteria c;
    auto* head = new QHBoxLayout;
    ALayout->addLayout(head);
    head->addWidget(new QLabel(ACaption, AOwner));
    c.bbtnUserAllChecked = AddCriteriaButton(AOwner, head, "bbtnUserAllChecked", QObject::tr("All"));
    c.bbtnUserNoneChecked = AddCriteriaButton(AOwner, head, "bbtnUserNoneChecked", QObject::tr("None"));
    c.spedIncludeDeletedUser = AddCriteriaButton(AOwner, head, "spedIncludeDeletedUser", QObject::tr("Del"));
    c.spedIncludeDeletedUser->setCheckable(true);
    c.spedIncludeDeletedUser->setToolTip(QObject::tr("Include deactivated/deleted Staff"));
    c.rzclUser = new TCheckListBox(AOwner);
    c.rzclUser->setObjectName(QStringLiteral("rzclUser"));
    ALayout->addWidget(c.rzclUser);
    TCheckListBox* list = c.rzclUser;
    QObject::connect(c.bbtnUserAllChecked, &QPushButton::clicked, list, [list] { CheckAll(*list, true); });
    QObject::connect(c.bbtnUserNoneChecked, &QPushButton::clicked, list, [list] { CheckAll(*list, false); });
    return c;
}

QString RoomTypeCriteriaText(const TCheckListBox& AList)
{
    const auto tr = [](const char* AText) { return QCoreApplication::translate("ReportFormParts", AText); };
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            codes << AList.Items(i);
    if (codes.size() == 1)
        return tr("Room type: %1").arg(codes.first());
    return tr("Room type: %1").arg(codes.size() == AList.Count() ? tr("All") : tr("Several"));
}

QString AskForSaveFile(QWidget* AParent, const TSaveRequest& ARequest)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ARequest.DefaultSuffix);
    dialog.setNameFilter(ARequest.Filter);
    if (!ARequest.Folder.isEmpty())
        dialog.setDirectory(ARequest.Folder);
    if (!ARequest.FileName.isEmpty())
        dialog.selectFile(ARequest.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

TCodeCheckList AddCodeCheckListParts(QWidget* AOwner, QVBoxLayout* ALayout, const char* APanel, const char* AList)
{
    constexpr int ListHeight = 110;
    TCodeCheckList parts;
    parts.Panel = new QWidget(AOwner);
    parts.Panel->setObjectName(QString::fromLatin1(APanel));
    auto* v = new QVBoxLayout(parts.Panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    v->addLayout(head);
    parts.Label = new QLabel(parts.Panel);
    parts.Label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(AList).mid(2));
    head->addWidget(parts.Label);
    parts.All = AddCriteriaButton(parts.Panel, head, (QByteArray(AList) + "All").constData(),
                                  QObject::tr("All"));
    parts.None = AddCriteriaButton(parts.Panel, head, (QByteArray(AList) + "None").constData(),
                                   QObject::tr("None"));
    TCheckListBox* list = new TCheckListBox(parts.Panel);
    list->setObjectName(QString::fromLatin1(AList));
    list->setMinimumHeight(ListHeight);
    v->addWidget(list);
    QObject::connect(parts.All, &QPushButton::clicked, list, [list] { CheckAll(*list, true); });
    QObject::connect(parts.None, &QPushButton::clicked, list, [list] { CheckAll(*list, false); });
    ALayout->addWidget(parts.Panel);
    parts.List = list;
    return parts;
}

TCheckListBox* AddCodeCheckList(QWidget* AOwner, QVBoxLayout* ALayout, const char* APanel, const char* AList,
                                QWidget*& APanelOut, QLabel*& ALabel)
{
    const TCodeCheckList parts = AddCodeCheckListParts(AOwner, ALayout, APanel, AList);
    APanelOut = parts.Panel;
    ALabel = parts.Label;
    return parts.List;
}

void FillCodeCheckList(TCheckListBox& AList, TDataSet& AData, const QString& AKey, const QString& AText, bool ASortByText)
{
    QList<std::pair<QString, int>> items;
    for (AData.First(); !AData.Eof(); AData.Next())
        items.append({AData.FieldByName(AText)->AsString(), AData.FieldByName(AKey)->AsInteger()});
    if (ASortByText)
        std::stable_sort(items.begin(), items.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    AList.Clear();
    for (const auto& [text, number] : items)
        AList.AddItem(text, number);
}

void CheckObjects(TCheckListBox& AList, const QString& ACSV)
{
    const TIntegerList numbers = TIntegerList::Parse(ACSV);
    for (int i = 0; i < AList.Count(); ++i)
        AList.SetChecked(i, numbers.Contains(AList.Objects(i)));
}

bool IsDayIncluded(const QDate& ADay, const QString& AExcludedCSV)
{
    const QString day = QString::number(ADay.dayOfWeek() - 1);
    return !AExcludedCSV.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(day);
}

void AddStatusPage(const TReportCriteriaPanels& ACriteria, const std::array<QCheckBox**, 9>& AToggles, QPushButton*& AAll,
                   QPushButton*& ADefault, QPushButton*& ANone)
{
    QVBoxLayout* layout = ACriteria.Contents(TUsageType::utStatus);
    const TStatusButtons buttons = AddStatusTogglesWithButtons(ACriteria.StatusPanel()->widget(), layout, "StatusCode", AToggles);
    AAll = buttons.All;
    ADefault = buttons.Default;
    ANone = buttons.None;
    layout->addStretch();
}

void AddDayButtons(QWidget* APanel, QFormLayout* APeriod, const char* ATodayName, QPushButton*& AToday, const char* ATomorrowName,
                   QPushButton*& ATomorrow)
{
    auto* days = new QHBoxLayout;
    AToday = AddCriteriaButton(APanel, days, ATodayName, QObject::tr("Today"));
    ATomorrow = AddCriteriaButton(APanel, days, ATomorrowName, QObject::tr("Tomorrow"));
    APeriod->addRow(days);
}

void ShowBuildProgress(TVelkadoSplash* ASplash, QWidget* AOver, const QString& AReport, int AMaximum, bool AGauge)
{
    if (!ASplash)
        return;
    ASplash->SetCaption(Format(QObject::tr("Building %s report..."), {AReport}));
    ASplash->SetCurrentItem(QObject::tr("Drawing report.... Please wait"));
    ASplash->SetShowGauge(AGauge);
    ASplash->SetCenterOver(AOver);
    ASplash->show();
    ASplash->repaint();
    ASplash->SetMaxPosition(AMaximum);
    ASplash->StepIt(1);
}

void HallListFilters(const TADIListsStandardMDIForm_W10& AForm, const QLineEdit& ACustomers, const QLineEdit& AProducts,
                     TListCriteria& ACriteria, THallListCriteria& AHalls)
{
    ACriteria.HotelNumbers = AForm.CheckedHotelNumbers();
    ACriteria.FromDate = AForm.FromDate();
    ACriteria.ToDate = AForm.ToDate();
    ACriteria.DateStart = TimeOf(THotelSetupTX::SettingTime(TSetting::hsArr24HoursStarts));
    AHalls.FilterHallTypes = AForm.editHallType->text().trimmed();
    AHalls.SetFilterHallNumbers(TTStrings::GetNumbers(AForm.editHallNumber->text().trimmed(), QLatin1Char(','), QLatin1Char('-')));
    ACriteria.CustomerNumbers = WholeNumbers(ACustomers.text());
    ACriteria.Products =
        AProducts.text().trimmed().isEmpty() ? QString() : TqxhReportMDIForm_W10::GetProductNumberCSV(AProducts.text());
    TypesIntoCriteria(AForm, ACriteria);
    StatusIntoCriteria(AForm, ACriteria);
    ACriteria.IncludeNotes = AForm.cbReceptionNote->isChecked() || AForm.cbArrangementNotes->isChecked() || AForm.cbSalesNotes->isChecked();
}

}   // namespace ReportFormParts
