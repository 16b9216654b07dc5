#include "Units/reports/economy/RoomCountWindow.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringsCL.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/rooms/RoomFX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace RoomListReportParts;

namespace {

// The factor the list multiplies amounts by; neither report shows an amount.
constexpr double CountListVATFactor = 100;
// The spreadsheet's column spacing of both layouts.
constexpr int ExcelColumnSpacing = 18000;
// The printed room number of the count tables.
constexpr int NumberSize = 10;
constexpr int FontSize = 8, TitleFontSize = 12;
constexpr double LineStep = 4, HotelWidth = 90, CriteriaWidth = 180;
constexpr double TitleHeight = 5.5;
constexpr double FooterHeight = 6;
const QColor CriteriaGrey(0x80, 0x80, 0x80);

}   // namespace

const QString TRoomCountWindow::RoomTypeKey = QStringLiteral("RoomType");

void TRunTimeComponents::Clear()
{
    for (const auto& [owner, component] : FItems)
        owner->RemoveComponent(component);
    FItems.clear();
}

TRoomCountWindow::TRoomCountWindow(QWidget* AOwner, const QString& AReportName) : TADIListsStandardMDIForm_W10(AOwner, AReportName)
{
    QWidget* filters = Criteria()->FilterPanel()->widget();
    edRoomNo = AddRoomNumberEdit("edRoomNo", tr("Room No."), btnRoomsAll, btnRoomsNone);
    connect(btnRoomsAll, &QPushButton::clicked, this, [this] { btnRoomsAllClick(); });
    auto* types = new QVBoxLayout;
    FilterLayout()->insertLayout(FilterLayout()->count() - 1, types);
    cxcbRoomType = AddCodeCombo(filters, types, "cxcbRoomType", tr("Room type"));
    // Rooms, not halls: the hall fields of the hotel panel stay hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{editHallNumber, editHallType})
        w->hide();
    HideNotesAndPageControls();
    connect(rcblHotel, &QListWidget::itemChanged, this, [this] { LoadRoomTypes(); });
    pplReservations = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("pplReservations"));
}

TRoomCountWindow::~TRoomCountWindow() = default;

void TRoomCountWindow::Creating()
{
    TADIListsStandardMDIForm_W10::Creating();
    SetHallReport(false);
    LoadRoomTypes();
}

void TRoomCountWindow::SetFormComponents()
{
    TADIListsStandardMDIForm_W10::SetFormComponents();
    cxcbRoomType->SetCheckedAll();
    rbtn_Sort_RoomNumber->setChecked(true);
    edRoomNo->clear();
}

void TRoomCountWindow::PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1SaveProperties(AFile, AKey);
    AFile.WriteString(AKey, RoomTypeKey, CheckedCSV(cxcbRoomType));
}

void TRoomCountWindow::PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey)
{
    TADIListsStandardMDIForm_W10::PropSaveMain1ReadProperties(AFile, AKey);
    if (AFile.SectionExists(AKey)) {
        cxcbRoomType->SetUnCheckedAll();
        SetCheckedCSV(cxcbRoomType, AFile.ReadString(AKey, RoomTypeKey, QString()));
    }
}

void TRoomCountWindow::LoadRoomTypes()
{
    FillRoomTypeCombo(*cxcbRoomType, CheckedHotelNumbers());
    cxcbRoomType->UpdateHeaderText();
}

void TRoomCountWindow::btnRoomsAllClick()
{
    TRoomFX rooms;
    rooms.SelectOwnerSettlement(true, QString(), CheckedHotelNumbers());
    rooms.Open();
    QStringList numbers;
    TDataSet& rows = *rooms.ActiveDataset();
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers << rows.FieldByName(QStringLiteral("Number"))->AsString().trimmed();
    rooms.Close();
    edRoomNo->setText(numbers.join(u','));
}

void TRoomCountWindow::SetPeriodStatuses()
{
    for (QCheckBox* c : {cbWaitingList, cbTentativ, cbProvisional, cbConfirmed, cbGuaranteed, cbInHouse, cbOutOfHouse})
        c->setChecked(true);
    cbXCancelled->setChecked(false);
    cbNoShow->setChecked(false);
}

void TRoomCountWindow::SetPeriodAndNotify(TDateTime AFrom, TDateTime ATo)
{
    // The period as given, not moved to the window's year or month.
    TADIListsStandardMDIForm_W10::SetFromDate(AFrom);
    TADIListsStandardMDIForm_W10::SetToDate(ATo);
    SetPeriodStatuses();
    NotifyPeriodChanged();
}

int TRoomCountWindow::RoundHalfEven(double AValue)
{
    // The default rounding mode takes a half to the even neighbour.
    return int(std::nearbyint(AValue));
}

TMemQueryTable& TRoomCountWindow::NewRoomList()
{
    FQueryReservations = NewInHouseRoomList(*this);
    TMemQueryTable& L = *FQueryReservations;
    TListCriteria& c = L.Criteria;
    c.SetArrivalTime(meArrivalsBefore->text());
    c.CustomerNumbers.clear();
    c.Products.clear();
    // Whole numbers only reach the select: "101-103,105" expanded, anything else refused.
    c.SpecifyRoomNumbers = TTStrings::GetNumbers(edRoomNo->text(), QLatin1Char(','), QLatin1Char('-'));
    c.IncludeNotes = false;
    ReportFormParts::TypesIntoCriteria(*this, c);
    ReportFormParts::StatusIntoCriteria(*this, c);
    c.PagePerDay = sbPagePerDay->isChecked();
    c.includeDeposit = false;
    c.VATFactor = CountListVATFactor;
    c.RoomTypeCSV = CheckedCSV(cxcbRoomType);
    TRoomListCriteria& r = L.RoomCriteria;
    r.MinNrOfRooms = 0;
    r.MinRooms = 0;
    r.IncludeGroupSeperator = false;
    r.GroupList = false;
    r.IncludeDayReservations = true;
    return L;
}

TClientDataSet& TRoomCountWindow::CountTable(const std::function<void(TClientDataSet&)>& AFields)
{
    if (!FReservations) {
        FReservations = std::make_unique<TClientDataSet>();
        TFieldDefs& d = FReservations->FieldDefs();
        d.Add(QStringLiteral("RoomNumber"), TFieldType::ftInteger);
        d.Add(QStringLiteral("Number"), TFieldType::ftString, NumberSize);
        d.Add(QStringLiteral("RoomNumberSort"), TFieldType::ftInteger);
        AFields(*FReservations);
        FReservations->CreateDataSet();
    } else {
        FReservations->SetIndexFieldNames(QString());
        FReservations->EmptyDataSet();
    }
    pplReservations->SetDataSet(FReservations.get());
    return *FReservations;
}

void TRoomCountWindow::ForEachStay(TMemQueryTable& AList, const std::function<void(const TRoomStay&)>& AStay)
{
    TField* id = AList.FieldByName(QStringLiteral("RoomNumberId"));
    TField* number = AList.FieldByName(QStringLiteral("RoomNumber"));
    TField* sort = AList.FieldByName(QStringLiteral("RoomNumberSort"));
    TField* type = AList.FieldByName(QStringLiteral("RoomType"));
    TField* line = AList.FieldByName(QStringLiteral("LineNumber"));
    TField* rooms = AList.FieldByName(QStringLiteral("NumberOfRooms"));
    TField* arrival = AList.FieldByName(QStringLiteral("ArrivalDateTime"));
    TField* departure = AList.FieldByName(QStringLiteral("DepartureDateTime"));
    TRoomCountLine l;
    for (AList.First(); !AList.Eof(); AList.Next()) {
        l.RoomId = id->AsInteger();
        l.Number = number->AsString();
        l.Sort = sort->AsInteger();
        l.RoomType = type->AsString();
        l.LineNumber = line->AsInteger();
        l.Rooms = rooms->AsInteger();
        l.Arrival = arrival->AsDateTime();
        l.Departure = departure->AsDateTime();
        AStay(StayOf(l));
    }
}

TRoomStay TRoomCountWindow::StayOf(const TRoomCountLine& ALine)
{
    TRoomStay stay;
    stay.RoomId = ALine.RoomId;
    stay.Number = ALine.Number;
    stay.Sort = ALine.Sort;
    stay.RoomType = ALine.RoomType;
    stay.LineNumber = ALine.LineNumber;
    stay.Rooms = ALine.Rooms;
    stay.Arrival = DayNumber(ALine.Arrival);
    stay.Departure = DayNumber(ALine.Departure);
    return stay;
}

void TRoomCountWindow::NewCountLayout(const QString& AName, const double (&AMargins)[4], double AHeaderHeight, double ATitleTop,
                                      const std::vector<TTextLine>& ACriteria, std::function<QString()> ATitle)
{
    FReportObj.Clear();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(AName);
    r.SetDataPipeline(pplReservations.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(AMargins[0], AMargins[1], AMargins[2], AMargins[3]);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();
    TppBand& header = r.Header();
    header.SetHeight(AHeaderHeight);
    ListLayoutParts::AddTextLines(header, 0, CriteriaWidth, LineStep, ACriteria);
    for (const TTextLine& line : ACriteria)
        Find<TppLabel>(header, QString::fromLatin1(line.Name)).Font().Color = CriteriaGrey;
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, LineStep, ATitleTop, TitleHeight, TitleFontSize},
                                           std::move(ATitle), [this] { return GetHotelNameString(rcblHotel); });
    for (const char* name : {"Title", "HotelName", "SysInfo"})
        Find<TppLabel>(header, QStringLiteral("lbl") + QString::fromLatin1(name)).SetName(QStringLiteral("pplbl") + QString::fromLatin1(name));
    header.BeforePrint = [this, &r, &header, AHeaderHeight] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : AHeaderHeight);
        header.SetVisible(!hide);
    };
    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    TppLabel& note = footer.AddLabel(tr("Occupancy % is not comparable with Occupancy report/plan"), 0, 1.5, width / 2);
    note.SetName(QStringLiteral("pplblExplanation"));
    ListLayoutParts::AddPageCount(footer, width, 1.5).SetName(QStringLiteral("pplblPageInfo"));
}

TppReport* TRoomCountWindow::FinishCountReport(TppReport* ANoReport, const QString& ASubject)
{
    CloseProgress();
    if (FReservations->IsEmpty()) {
        ShowNoReservations();
        return ANoReport;
    }
    GetEmailInfo()->Subject = ASubject;
    FReport->SetDataPipeline(pplReservations.get());
    FReport->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    TReportBuilderComponent::SetExcelColSpacing(ExcelColumnSpacing);
    return FReport.get();
}

TppLabel& TRoomCountWindow::AddHead(TppBand& ABand, const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth,
                                    double AHeight, TppTextAlignment AAlignment, double AFontSize)
{
    TppLabel& l = ABand.AddLabel(ACaption, ALeft, ATop, AWidth, AAlignment);
    l.SetName(QString::fromLatin1(AName));
    l.SetHeight(AHeight);
    l.Font().Size = AFontSize;
    return l;
}

void TRoomCountWindow::SetSnappedFromDate(TDateTime AValue, TDateTime AFrom)
{
    TADIListsStandardMDIForm_W10::SetFromDate(AValue);
    TADIListsStandardMDIForm_W10::SetFromDate(AFrom);
    lblFrom->setText(DateToStr(AFrom));
    if (OnUpdateFromDate)
        OnUpdateFromDate(this, AFrom);
    SetPeriodStatuses();
}

void TRoomCountWindow::SetSnappedToDate(TDateTime AValue, TDateTime ATo)
{
    TADIListsStandardMDIForm_W10::SetToDate(AValue);
    TADIListsStandardMDIForm_W10::SetToDate(ATo);
    lblTo->setText(DateToStr(ATo));
    if (OnUpdateToDate)
        OnUpdateToDate(this, ATo);
}

void TRoomCountWindow::AppendRoomRow(int ARoomId, const TRoomStay& ARoom)
{
    TClientDataSet& t = *FReservations;
    t.Append();
    t.FieldByName(QStringLiteral("RoomNumber"))->SetAsInteger(ARoomId);
    t.FieldByName(QStringLiteral("Number"))->SetAsString(ARoom.Number);
    t.FieldByName(QStringLiteral("RoomNumberSort"))->SetAsInteger(ARoom.Sort);
}
