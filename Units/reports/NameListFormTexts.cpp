// The computed texts of the name-list layouts and the reservation head of their group
// headers. Each handler is registered by name, so the layouts built in code and a stored
// "NameTag" template bind the same ones; a handler finds its window through the layout it
// prints in, and the row through the layout's pipeline.
#include "Units/reports/NameListForm.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/HotelSMX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QDate>
#include <map>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// An identity number this long or longer loses its last digits outside the one country.
constexpr int IdentityFullLength = 10;
constexpr int IdentityHiddenDigits = 4;
const QString IdentityWholeCountry = QStringLiteral("GB");
constexpr int StatusCaptionLength = 11;
constexpr int TypeCaptionLength = 10;

std::map<const TppReport*, TNamelistReport*>& Owners()
{
    static std::map<const TppReport*, TNamelistReport*> owners;
    return owners;
}

TDataSet* Row(const TppEventSender& ASender)
{
    TppDBPipeline* p = ASender.Report ? ASender.Report->DataPipeline() : nullptr;
    TDataSet* rows = p ? p->DataSet() : nullptr;
    return rows && rows->Active() ? rows : nullptr;
}

QString FieldText(const TppEventSender& ASender, const char* AName)
{
    TDataSet* rows = Row(ASender);
    TField* f = rows ? rows->FindField(QString::fromLatin1(AName)) : nullptr;
    return f ? f->AsString() : QString();
}

QDate DayOf(const QString& AYmd) { return QDate::fromString(AYmd.trimmed().left(8), QStringLiteral("yyyyMMdd")); }

// A "yyyymmdd" text in the locale's short date format; empty for no date.
QString ShortDate(const QString& AYmd)
{
    const QDate day = DayOf(AYmd);
    return day.isValid() ? DateToStr(DateTimeFromQDate(day)) : QString();
}

// The day a date text names: "yyyymmdd", or, for a date column (the certificates' dates),
// the column's own value.
TDateTime DayOfText(const TppEventSender& ASender, const QString& AText)
{
    const QDate day = DayOf(AText);
    if (day.isValid())
        return DateTimeFromQDate(day);
    auto* db = dynamic_cast<TppDBComponentBase*>(ASender.Component);
    TDataSet* rows = Row(ASender);
    TField* f = db && rows ? rows->FindField(db->DataField()) : nullptr;
    if (!f || f->IsNull())
        return TDateTime(0);
    const TFieldType type = f->DataType();
    if (type != TFieldType::ftDateTime && type != TFieldType::ftDate && type != TFieldType::ftTimeStamp)
        return TDateTime(0);
    return f->AsDateTime();
}

// Day and month with the locale's date separator.
QString DayMonth(const QString& AYmd)
{
    const QDate day = DayOf(AYmd);
    return day.isValid() ? FormatDateTime(S("dd/mm"), DateTimeFromQDate(day)) : QString();
}

QString StatusName(const QString& AStatus)
{
    bool ok = false;
    const int status = AStatus.trimmed().toInt(&ok);
    const int index = ok ? status : 0;
    return index >= 0 && index < int(ReservationStatusTexts.size()) ? ReservationStatusTexts[std::size_t(index)] : QString();
}

QString Period(const TppEventSender& ASender, const QString& AFrom, const QString& ATo)
{
    return AFrom + ShortDate(FieldText(ASender, "ArrivalDate")) + ATo + ShortDate(FieldText(ASender, "DepartureDate"));
}

QString Joined(const QList<QCheckBox*>& AToggles, int ALength)
{
    QStringList captions;
    for (QCheckBox* t : AToggles)
        if (t->isChecked() && !t->isHidden())
            captions << t->text().trimmed().left(ALength);
    return captions.join(QStringLiteral(", "));
}

using TTextHandler = void (*)(const TppEventSender&, TNamelistReport*, QString&);

struct TNamedText {
    const char* Name;
    TTextHandler Handler;
};

const TNamedText Texts[] = {
    {"ppDBText16GetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         AText = AForm ? TNamelistReport::GetHotelNameString(AForm->clHotelList) : QString();
     }},
    {"SysinfoGetText", [](const TppEventSender&, TNamelistReport*, QString& AText) { AText = TNamelistReport::GetSystemInfoText(); }},
    {"ppStatusLabelGetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         if (!AForm)
             return;
         // The order of the printed criteria, not of the panel.
         AText = QObject::tr("Status criteria: ") +
                 Joined({AForm->cbConfirmed, AForm->cbTentativ, AForm->cbProvisional, AForm->cbGuaranteed, AForm->cbWaitingList,
                         AForm->cbInHouse, AForm->cbOutOfHouse, AForm->cbXCancelled, AForm->cbNoShow},
                        StatusCaptionLength);
     }},
    {"ppTypeLabelGetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         if (!AForm)
             return;
         AText = QObject::tr("Type criteria: ") +
                 Joined({AForm->cbSingle, AForm->cbGroups, AForm->cbDayRoom, AForm->cbConference, AForm->cbMeetings, AForm->cbWalkIn,
                         AForm->cbOther1, AForm->cbOther2},
                        TypeCaptionLength);
     }},
    {"pplblCriteria3GetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         AText = AForm && !AForm->CheckBoxOwnerReservation1->isHidden() ? AForm->CheckBoxOwnerReservation1->text() : QString();
     }},
    {"pplblVATFactorGetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         AText = AForm ? TNamelistReport::GetReportVATFactorString(AForm->cbCalcWithVATFactor->isChecked(), TNamelistReport::VATFactor())
                       : QString();
     }},
    {"ppDBText6GetText", [](const TppEventSender&, TNamelistReport*, QString& AText) { AText = StatusName(AText).left(1); }},
    {"ppDBText7GetText", [](const TppEventSender&, TNamelistReport*, QString& AText) { AText = DayMonth(AText); }},
    {"ppdbtCourseDateGetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         const TDateTime day = DayOfText(ASender, AText);
         AText = day.Value() > 0 ? DateToStr(day) : QString();
     }},
    {"ppLabel24GetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) { AText = ShortDate(FieldText(ASender, "ArrivalDate")); }},
    {"ppLabel23GetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         AText = QStringLiteral("-") + ShortDate(FieldText(ASender, "DepartureDate"));
     }},
    {"ppLabel96GetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         AText = Period(ASender, QObject::tr("From "), QObject::tr(" to "));
     }},
    {"ppdbtHallProductGetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         AText = FieldText(ASender, "ProductDescription") + Period(ASender, QObject::tr(" from "), QObject::tr(" to "));
     }},
    {"ppLabel122GetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         AText = QObject::tr("Date/Data: ") + ShortDate(FieldText(ASender, "DateStamp"));
     }},
    {"ppdbtHallDOBGetText",
     [](const TppEventSender&, TNamelistReport*, QString& AText) {
         AText = TNamelistReport::IdentityText(AText, THotelSMX::CountryCode(GetLoginSMX().HotelNumber()));
     }},
    {"ppdbtNL2GuestCellGetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         if (AText.trimmed().isEmpty())
             AText = FieldText(ASender, "GuestPhone");
     }},
    {"ppdbtWINDACourseCompDateGetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         const TDateTime day = DayOfText(ASender, AText);
         AText = day.Value() > 0 ? FormatDateTime(S("yyyy/mm/dd"), day) : QString();
     }},
    {"ppDBText18GetText",
     [](const TppEventSender& ASender, TNamelistReport*, QString& AText) {
         const int guest = FieldText(ASender, "GuestNumber").toInt();
         AText = FieldText(ASender, "ReferenceNumber") + (guest > 1 ? QStringLiteral("/") + QString::number(guest) : QString());
     }},
    {"pplblOPITOReportTitleGetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         AText = AForm && AForm->rbOPITO->isChecked() ? QObject::tr("OPITO") : QObject::tr("Certificates");
     }},
    {"pplblCourseReportTitleGetText", [](const TppEventSender&, TNamelistReport*, QString& AText) { AText = QObject::tr("Course programme"); }},
    {"pplblStandardHotelCaptionGetText",
     [](const TppEventSender&, TNamelistReport* AForm, QString& AText) {
         if (AForm)
             AText = QObject::tr("%1 on period: %2 to %3").arg(QObject::tr("Arrivals"), DateToStr(AForm->FromDate()), DateToStr(AForm->ToDate()));
     }},
};

using TMemoHandler = void (*)(const TppEventSender&, QStringList&);
const std::pair<const char*, TMemoHandler> Memos[] = {
    {"ppDBMemo10GetMemo",
     [](const TppEventSender& ASender, QStringList& ALines) {
         ALines = QStringList{FieldText(ASender, "ProductDescription"), Period(ASender, QObject::tr("from "), QObject::tr(" to "))};
     }},
    {"ppDBMemoNL2AddressGetMemo",
     [](const TppEventSender& ASender, QStringList& ALines) {
         ALines.clear();
         for (const char* line : {"GuestAddress1", "GuestAddress2", "GuestAddress3"})
             if (!FieldText(ASender, line).trimmed().isEmpty())
                 ALines << FieldText(ASender, line);
     }},
};

// The group headers that carry the reservation head, and whether it is the hall head.
const std::pair<const char*, bool> Heads[] = {
    {"ppHeaderBand1BeforeGenerate", false},
    {"ppGroupHeaderBand4BeforeGenerate", false},
    {"ppGroupHeaderBand3BeforeGenerate", true},
};

template <typename T>
T* Named(TppContainer& ABand, const char* AName)
{
    return dynamic_cast<T*>(ABand.FindComponent(QString::fromLatin1(AName)));
}

void SetCaption(TppContainer& ABand, const char* AName, const QString& AText)
{
    if (auto* label = Named<TppLabel>(ABand, AName))
        label->SetCaption(AText);
}

}   // namespace

QString TNamelistReport::IdentityText(const QString& AValue, const QString& AHotelCountryCode)
{
    if (AValue.size() >= IdentityFullLength && AHotelCountryCode != IdentityWholeCountry)
        return AValue.left(AValue.size() - IdentityHiddenDigits);
    return AValue;
}

QString TNamelistReport::StatusLetterText(const QString& AStatus) { return StatusName(AStatus).left(1); }

TNamelistReport* TNamelistReport::OwnerOf(const TppReport* AReport)
{
    const auto found = Owners().find(AReport);
    return found == Owners().end() ? nullptr : found->second;
}

void TNamelistReport::SetOwner(const TppReport* AReport, TNamelistReport* AOwner)
{
    if (AOwner)
        Owners()[AReport] = AOwner;
    else
        Owners().erase(AReport);
}

void TNamelistReport::RegisterTexts()
{
    for (const TNamedText& t : Texts)
        TppEventRegistry::Register(QString::fromLatin1(t.Name), [handler = t.Handler](const TppEventSender& ASender, QString& AText) {
            handler(ASender, OwnerOf(ASender.Report), AText);
        });
    for (const auto& memo : Memos)
        TppEventRegistry::Register(QString::fromLatin1(memo.first), [handler = memo.second](const TppEventSender& ASender, QStringList& ALines) {
            handler(ASender, ALines);
        });
    for (const auto& head : Heads)
        TppEventRegistry::Register(QString::fromLatin1(head.first), [hall = head.second](const TppEventSender& ASender) {
            if (TNamelistReport* form = OwnerOf(ASender.Report); form && ASender.Band)
                form->FillHead(*ASender.Band, hall);
        });
    // Notes under a row: each when it holds text and its toggle is checked.
    TppEventRegistry::Register(S("NamelistNotesBeforePrint"), [](const TppEventSender& ASender) {
        TNamelistReport* form = OwnerOf(ASender.Report);
        if (!form || !ASender.Band)
            return;
        const std::pair<const char*, QCheckBox*> notes[] = {
            {"ReceptionNote", form->cbReceptionNote}, {"ArrangementNote", form->cbArrangementNotes}, {"SalesNote", form->cbSalesNotes}};
        for (const auto& [field, toggle] : notes)
            if (auto* region = Named<TppRegion>(*ASender.Band, (S("rg") + S(field)).toLatin1().constData()))
                region->SetVisible(toggle->isChecked() && !FieldText(ASender, field).trimmed().isEmpty());
    });
    // The Norway sign-in prints each note that holds text.
    TppEventRegistry::Register(S("NamelistNorwayNotesBeforePrint"), [](const TppEventSender& ASender) {
        if (!ASender.Band)
            return;
        for (const char* field : {"ReceptionNote", "ArrangementNote", "SalesNote"})
            if (auto* memo = Named<TppDBMemo>(*ASender.Band, field))
                memo->SetVisible(!FieldText(ASender, field).trimmed().isEmpty());
    });
}

void TNamelistReport::UnregisterTexts()
{
    for (const TNamedText& t : Texts)
        TppEventRegistry::Unregister(QString::fromLatin1(t.Name));
    for (const auto& [name, handler] : Memos)
        TppEventRegistry::Unregister(QString::fromLatin1(name));
    for (const auto& [name, hall] : Heads)
        TppEventRegistry::Unregister(QString::fromLatin1(name));
    TppEventRegistry::Unregister(S("NamelistNotesBeforePrint"));
    TppEventRegistry::Unregister(S("NamelistNorwayNotesBeforePrint"));
}

void TNamelistReport::FillHead(TppBand& ABand, bool AHall)
{
    TDataSet* rows = ReportDataSet();
    FFullFirmData.Clear();
    TField* reference = rows && rows->Active() ? rows->FindField(S("ReferenceNumber")) : nullptr;
    if (reference) {
        const int number = reference->AsInteger();
        auto head = FHeadData.find(number);
        if (head == FHeadData.end())
            head = FHeadData.emplace(number, TArrangementFirms::GetFullData(number, false, -1)).first;
        FFullFirmData = head->second;
    }
    const TFullFirmData& d = FFullFirmData;
    SetCaption(ABand, "lblReferenceNumber", reference ? reference->AsString() : QString());
    // The firm goes on the shown-name line; the firm line then names who is shown.
    const bool firm = !d.FirmName.isEmpty();
    SetCaption(ABand, "FirmName", firm ? d.ShownName : QString());
    SetCaption(ABand, "ShownName", firm ? d.FirmName : d.ShownName);
    SetCaption(ABand, "ppCaption", firm ? d.ShownName : QString());
    SetCaption(ABand, "lblAddress1", d.Address1);
    SetCaption(ABand, "lblAddress2", d.Address2);
    SetCaption(ABand, "lblAddress3", d.Address3);
    SetCaption(ABand, "lblContact", d.ContactName);
    SetCaption(ABand, "lblPhone", d.Phone);
    const bool mail = THotelSetupTX::SettingBool(TSetting::hsArrReportShowEmail);
    SetCaption(ABand, "lblFaxCaption", mail ? tr("E-mail") : tr("Fax"));
    SetCaption(ABand, "lblFax", mail ? d.EMail : d.Fax);
    SetCaption(ABand, "lblArrival", ShortDate(d.ArrivalDate));
    SetCaption(ABand, "lblDeparture", ShortDate(d.DepartureDate));
    SetCaption(ABand, "lblArrivalTime", d.ArrivalTime);
    SetCaption(ABand, "lblStatusName", StatusName(d.Status));
    const std::tuple<const char*, const char*, const QString*, const QString*, const QString*> changes[] = {
        {"lblCreatedID", "lblCreatedText", &d.CreateID, &d.CreateDate, &d.CreateText},
        {"lblChange1ID", "lblChange1Text", &d.Change1ID, &d.Change1Date, &d.Change1Text},
        {"lblChange2ID", "lblChange2Text", &d.Change2ID, &d.Change2Date, &d.Change2Text},
    };
    for (const auto& [idName, textName, id, date, text] : changes) {
        const bool filled = !date->isEmpty();
        SetCaption(ABand, idName, filled ? *id : QString());
        SetCaption(ABand, textName, filled ? *date + QLatin1Char(' ') + *text : QString());
    }
    if (AHall) {
        SetCaption(ABand, "lblPaxInternalCaption", THeader::GetEANHeader(true));
        SetCaption(ABand, "lblPaxExternalCaption", THeader::GetPassportHeader(true));
        SetCaption(ABand, "lblPaxInternal", QString::number(d.PaxInternal));
        SetCaption(ABand, "lblPaxExternal", QString::number(d.PaxExternal));
        SetCaption(ABand, "lblGuestTypeCaption", THeader::GetGuestTypeHeader(true));
        SetCaption(ABand, "lblGuestType", d.GuestType);
        return;
    }
    const std::tuple<const char*, const QString*, QCheckBox*> notes[] = {
        {"mmReceptionNote", &d.ReceptionNote, cbReceptionNote},
        {"mmArrangementNote", &d.ArrangementNote, cbArrangementNotes},
        {"mmSalesNote", &d.SalesNote, cbSalesNotes},
    };
    for (const auto& [name, note, toggle] : notes)
        if (auto* memo = Named<TppMemo>(ABand, name)) {
            memo->SetLines(note->split(QRegularExpression(QStringLiteral("\r?\n"))));
            memo->SetVisible(!note->isEmpty() && toggle->isChecked());
        }
}

void TNamelistReport::CourseSiteList2PrintDialogClose(TppProducer& ASender)
{
    TReportBuilderComponent::OnPrintDialogClose(ASender);
    auto* report = dynamic_cast<TppReport*>(&ASender);
    if (!report)
        return;
    const TppPrintDialogChoice& choice = ASender.PrintDialogChoice();
    report->Header().SetVisible(!(ASender.HasPrintDialog() && choice.PrintToFile && choice.DeviceType == TextFileDevice));
}
