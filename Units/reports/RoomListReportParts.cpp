#include "Units/reports/RoomListReportParts.h"

#include "Units/shell/VelkadoSplashUnit.h"

#include "Units/reports/GuestDataExport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallTypeFX.h"
#include "Units/conference/HallTypeTexts.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/data/BaseX.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace RoomListReportParts {

namespace {

const char* const StatusNames[] = {"Confirmed", "Provisional", "Guaranteed", "Waitinglist", "Tentative",
                                   "Inhouse",   "Out of house", "X-Cancelled", "Noshow"};
const char* const TypeNames[] = {"Single", "Group", "Walkin", "Conference", "Meeting",
                                 "Dayroom", "Other1", "Other2", "None"};
constexpr double DaysPerYear = 365.25;
constexpr int BirthdayLength = 6;

QString Tr(const char* AText) { return QCoreApplication::translate("RoomListReport", AText); }

template <std::size_t N>
QString FirstLetter(const char* const (&ANames)[N], int AIndex)
{
    if (AIndex < 0 || AIndex >= int(N))
        return {};
    return Tr(ANames[AIndex]).left(1).toUpper();
}

}   // namespace

QString ReferenceText(int AReferenceNumber, int AGuestNumber)
{
    if (AReferenceNumber < 1)
        return {};
    return TString::FormatCompleteNumber(AReferenceNumber, AGuestNumber);
}

QString StatusLetter(int AStatus) { return FirstLetter(StatusNames, AStatus); }

QString StatusLetterOfText(const QString& ABookingStatus)
{
    bool ok = false;
    const int status = ABookingStatus.trimmed().toInt(&ok);
    return ok ? StatusLetter(status) : QString();
}

QString TypeLetter(int AType) { return FirstLetter(TypeNames, AType); }

namespace {

QString TwoDigits(int AValue)
{
    return QString(QChar(u'0' + AValue / 10)) + QChar(u'0' + AValue % 10);
}

}   // namespace

QString DayAndMonth(const QString& AText)
{
    // A list prints one for every line: its eight digits read without Qt's pattern parser.
    const QDate day = TString::DayOf8(AText.trimmed());
    if (!day.isValid())
        return AText.trimmed().isEmpty() ? QString() : AText;
    return TwoDigits(day.day()) + FormatSettings().DateSeparator + TwoDigits(day.month());
}

QStringList ExtraLines(int ACount)
{
    QStringList lines;
    for (int i = 0; i < ACount; ++i)
        lines << QStringLiteral(" ");
    return lines;
}

QString SubRoomFilter(bool AShowRooms, bool AShowBeds)
{
    if (AShowRooms && AShowBeds)
        return {};
    return AShowBeds ? QStringLiteral("SubRoomNumber > 0") : QStringLiteral("SubRoomNumber = -1");
}

void ApplySubRoomFilter(TMemQueryTable& AList, bool AVisible, bool AShowRooms, bool AShowBeds)
{
    AList.SetFiltered(false);
    if (!AVisible)
        return;
    const QString filter = SubRoomFilter(AShowRooms, AShowBeds);
    AList.SetFilter(filter);
    AList.SetFiltered(!filter.isEmpty());
}

TListProgress::TListProgress(TMemQueryTable& AList, TVelkadoSplash* ASplash) : FList(AList)
{
    if (ASplash)
        FList.Progress = [ASplash](int APercent) { ASplash->SetCurrentPosition(APercent); };
}

TListProgress::TListProgress(TMemQueryTable& AList, TqxhReportMDIForm_W10& AForm) : FList(AList)
{
    FList.Progress = ReportProgress::GaugeAndCancel(AForm);
}

TListProgress::~TListProgress() { FList.Progress = {}; }

double ListVATFactor(bool ACalculateWithVATFactor)
{
    // The base already gives the setting as a factor (80 becomes 0.8).
    return ACalculateWithVATFactor ? TqxhReportMDIForm_W10::VATFactor() : 1.0;
}

void AddRoomsWithoutLines(TMemQueryTable& AList, const QString& AHotelNumbers)
{
    QSet<QString> listed;
    for (AList.First(); !AList.Eof(); AList.Next())
        listed.insert(AList.FieldByName(QStringLiteral("RoomNumber"))->AsString());
    TRoomFX rooms(nullptr, TXState::GetDefaultState());
    rooms.SelectWithType(AHotelNumbers);
    TBasicClient& client = *rooms.Client();
    client.Open();
    for (client.First(); !client.Eof(); client.Next()) {
        const QString number = client.FieldByName(QStringLiteral("Number"))->AsString();
        if (listed.contains(number))
            continue;
        listed.insert(number);
        AList.Append();
        AList.FieldByName(QStringLiteral("RoomNumber"))->SetAsString(number);
        AList.FieldByName(QStringLiteral("RoomNumberSort"))->SetAsInteger(number.toInt());
        AList.FieldByName(QStringLiteral("RoomType"))->SetAsString(client.FieldByName(QStringLiteral("Type"))->AsString());
        AList.FieldByName(QStringLiteral("RoomTypeDefaultPax"))
            ->SetAsInteger(client.FieldByName(QStringLiteral("DefaultPax"))->AsInteger());
        AList.FieldByName(QStringLiteral("RoomTypeMaxPax"))
            ->SetAsInteger(client.FieldByName(QStringLiteral("MaxPax"))->AsInteger());
        AList.FieldByName(QStringLiteral("ReferenceNumber"))->SetAsInteger(0);
        AList.Post();
    }
}

QString VacantPaxText(int AMaxPax, int ABookedPax)
{
    if (ABookedPax < 1)
        return {};
    const int vacant = AMaxPax - ABookedPax;
    return vacant < 0 ? QString() : QString::number(vacant);
}

QString AgeText(const QString& AAltResNo, TDateTime AToday)
{
    if (AAltResNo.size() < BirthdayLength)
        return {};
    const TDateTime born = TString::ToDateTime(AAltResNo.left(BirthdayLength));
    if (double(born) <= 0)
        return {};
    return QString::number(int(std::floor((double(AToday) - double(born)) / DaysPerYear)));
}

QString ExpandNumberRanges(const QString& AText)
{
    QStringList numbers;
    for (const QString& part : AText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        const qsizetype dash = item.indexOf(QLatin1Char('-'), 1);
        if (dash < 0) {
            numbers << QString::number(StrToInt(item));
            continue;
        }
        const int first = StrToInt(item.left(dash).trimmed());
        const int last = StrToInt(item.mid(dash + 1).trimmed());
        if (last < first || last - first >= MaxRangeLength)
            StrToInt(item);   // raises: the range is no number list
        for (int n = first; n <= last; ++n)
            numbers << QString::number(n);
    }
    return numbers.join(QLatin1Char(','));
}

QString AllRoomNumbers()
{
    TRoomFX all(nullptr, TXState::GetDefaultState());
    all.SelectAllRooms();
    TBasicClient& client = *all.Client();
    client.Open();
    QStringList numbers;
    for (client.First(); !client.Eof(); client.Next())
        numbers << client.FieldByName(QStringLiteral("Number"))->AsString();
    return numbers.join(QLatin1Char(','));
}

int LoginHotel()
{
    const TLoginSMX& login = GetLoginSMX();
    return login.SignedIn() ? GetLoginSMX().HotelCustomerNumber() : 0;
}

void SetupCourseMainToggle(QCheckBox& AToggle)
{
    const auto caption = [](int AState) {
        return AState == Qt::Checked     ? QCoreApplication::translate("RoomListReportParts", "Course main res. only")
               : AState == Qt::Unchecked ? QCoreApplication::translate("RoomListReportParts", "No Course main res.")
                                         : QCoreApplication::translate("RoomListReportParts", "Course main res. included");
    };
    AToggle.setTristate(true);
    AToggle.setCheckState(Qt::PartiallyChecked);
    AToggle.setText(caption(Qt::PartiallyChecked));
    QObject::connect(&AToggle, &QCheckBox::stateChanged, &AToggle, [&AToggle, caption](int AState) { AToggle.setText(caption(AState)); });
}

bool FillResourceTypeCombo(TCheckedComboBox& ACombo, THallTypeResourceType AChecked)
{
    ACombo.Clear();
    if (THallTypeFX::GetNumberOfResourceType() <= 1)
        return false;
    const auto& names = HallTypeTexts::ResourceTypeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        ACombo.AddItem(names[i], int(i));
    ACombo.SetState(int(AChecked), Qt::Checked);
    ACombo.UpdateHeaderText();
    return true;
}

QString CheckedIndexesCSV(const TCheckedComboBox& ACombo)
{
    QStringList checked;
    for (int i = 0; i < ACombo.Count(); ++i)
        if (ACombo.IsChecked(i))
            checked << QString::number(i);
    return checked.join(QLatin1Char(','));
}

void CheckIndexesCSV(TCheckedComboBox& ACombo, const QString& ACSV)
{
    ACombo.SetUnCheckedAll();
    for (const QString& entry : ACSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = entry.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < ACombo.Count())
            ACombo.SetState(i, Qt::Checked);
    }
    ACombo.UpdateHeaderText();
}

THallTypeResourceTypeSet CheckedResourceTypes(const TCheckedComboBox& ACombo)
{
    // A set holds the ordinals below 32.
    constexpr int SetMembers = 32;
    THallTypeResourceTypeSet types;
    for (int i = 0; i < ACombo.Count() && i < SetMembers; ++i)
        if (ACombo.IsChecked(i))
            types.Include(THallTypeResourceType(i));
    return types;
}

bool GuestDataExportEnabled()
{
    return TGuestDataExport::TSettings::Read().AnyEnabled();
}

std::unique_ptr<TMemQueryTable> NewInHouseRoomList(const TADIListsStandardMDIForm_W10& AForm)
{
    auto list = std::make_unique<TMemQueryTable>();
    list->Progress = [splash = AForm.Splash()](int APercent) {
        if (splash)
            splash->SetCurrentPosition(APercent);
    };
    TListCriteria& c = list->Criteria;
    c.QueryType = TQueryType::qtInHouse;
    c.BookingType = TBookingType::btRooms;
    c.HotelNumbers = AForm.CheckedHotelNumbers();
    c.FromDate = AForm.FromDate();
    c.ToDate = AForm.ToDate();
    return list;
}

void FillRoomTypeCombo(TCheckedComboBox& ACombo, const QString& AHotelNumbers)
{
    ACombo.Clear();
    if (!GetLoginSMX().SignedIn())
        return;
    TRoomTypeFX types;
    types.SelectHotelNumberList(AHotelNumbers);
    types.Open();
    TDataSet* d = types.ActiveDataset();
    for (d->First(); !d->Eof(); d->Next())
        ACombo.AddItem(types.GetAsString(QStringLiteral("Type")), types.GetAsInteger(QStringLiteral("RoomTypeNumber")));
}

TCheckedComboBox* AddCodeCombo(QWidget* AOwner, QVBoxLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(ACaption, AOwner);
    caption->setObjectName(QString::fromLatin1(AName) + QStringLiteral("Label"));
    head->addWidget(caption);
    auto* combo = new TCheckedComboBox(AOwner);
    combo->setObjectName(QString::fromLatin1(AName));
    auto* all = new QPushButton(QStringLiteral("A"), AOwner);
    all->setObjectName(QString::fromLatin1(AName) + QStringLiteral("All"));
    auto* none = new QPushButton(QStringLiteral("N"), AOwner);
    none->setObjectName(QString::fromLatin1(AName) + QStringLiteral("None"));
    for (QPushButton* b : {all, none}) {
        b->setFixedWidth(24);
        head->addWidget(b);
    }
    QObject::connect(all, &QPushButton::clicked, combo, [combo] { combo->SetCheckedAll(); });
    QObject::connect(none, &QPushButton::clicked, combo, [combo] { combo->SetUnCheckedAll(); });
    ALayout->addLayout(head);
    ALayout->addWidget(combo);
    return combo;
}

void SetCodeComboVisible(TCheckedComboBox* ACombo, bool AVisible)
{
    ACombo->setVisible(AVisible);
    QWidget* owner = ACombo->parentWidget();
    if (!owner)
        return;
    for (const char* part : {"Label", "All", "None"})
        if (auto* w = owner->findChild<QWidget*>(ACombo->objectName() + QString::fromLatin1(part), Qt::FindDirectChildrenOnly))
            w->setVisible(AVisible);
}

QString CheckedCSV(const TCheckedComboBox* ACombo, bool AChecked)
{
    QStringList tags;
    for (int i = 0; i < ACombo->Count(); ++i)
        if (ACombo->IsChecked(i) == AChecked)
            tags << QString::number(ACombo->Objects(i));
    return tags.join(QLatin1Char(','));
}

void SetCheckedCSV(TCheckedComboBox* ACombo, const QString& ACSV, bool AChecked)
{
    if (AChecked)
        ACombo->SetUnCheckedAll();
    else
        ACombo->SetCheckedAll();
    const QStringList tags = ACSV.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < ACombo->Count(); ++i)
        if (tags.contains(QString::number(ACombo->Objects(i))))
            ACombo->SetChecked(i, AChecked);
}

void WriteGuestDataFile(TqxhReportMDIForm_W10* AWindow, TMemQueryTable& AList, bool AShowPrices, const QString& AHotelName,
                        TGuestDataExport::TPrecedence APrecedence)
{
    const TGuestDataExport file(AList, AShowPrices, TGuestDataExport::TSettings::Read(), AHotelName, APrecedence);
    if (AWindow && AWindow->ReportOutputType() == TReportOutputType::rotFile && !AWindow->TxtFileName().isEmpty())
        TGuestDataExport::SaveLines(file.Lines(), AWindow->TxtFileName());
    else
        file.Execute(AWindow);
}

void AddColumns(TppBand& AHeader, double ATop, TppBand* ADetail, double ADetailTop,
                std::initializer_list<TColumn> AColumns)
{
    constexpr double HeaderLine = 3.8;
    // A text of the rows wraps rather than being cut at its column, a little short of the
    // next column so that the two never run together.
    constexpr double ColumnGap = 0.5;
    // The heads share one region across the page: a criteria line that wraps above the
    // left columns moves every head down with it, not only those under it.
    TppRegion& heads = AHeader.AddRegion(0, ATop, AHeader.Report()->PrintableWidth(), 0);
    heads.SetName(QStringLiteral("rgColumnHeads"));
    for (const TColumn& c : AColumns) {
        const QString name = QString::fromLatin1(c.Name);
        TppLabel& first = heads.AddLabel(Tr(c.Header1), c.Left, 0, c.Width, c.Alignment);
        first.SetName(QStringLiteral("lbl") + name);
        first.Font().Bold = true;
        TppLabel& second = heads.AddLabel(*c.Header2 ? Tr(c.Header2) : QString(), c.Left, HeaderLine,
                                          c.Width, c.Alignment);
        heads.SetHeight(std::max(heads.Height(), HeaderLine + second.Height()));
        second.SetName(QStringLiteral("lbl") + name + QStringLiteral("2"));
        second.Font().Bold = true;
        if (!ADetail)
            continue;
        TppTextComponent& text = *c.Field ? static_cast<TppTextComponent&>(ADetail->AddDBText(QString::fromLatin1(c.Field), c.Left,
                                                                                             ADetailTop, c.Width, c.Alignment))
                                          : ADetail->AddLabel(QString(), c.Left, ADetailTop, c.Width, c.Alignment);
        text.SetName(name);
        if (c.Alignment == TppTextAlignment::taLeftJustified) {
            text.SetWordWrap(true);
            text.SetWidth(c.Width - ColumnGap);
        }
    }
}

void SetupLayout(TppReport& AReport, const QString& AName, TppDBPipeline& APipeline, TppOrientation AOrientation,
                 double ALeft, double ATop, double ARight, double ABottom)
{
    AReport.SetName(AName);
    AReport.SetDataPipeline(&APipeline);
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetOrientation(AOrientation);
    AReport.SetMargins(ALeft, ATop, ARight, ABottom);
    TppFont font;
    font.Size = 7;
    AReport.SetDefaultFont(font);
    AReport.OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
}

}   // namespace RoomListReportParts
