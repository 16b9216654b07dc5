// The to-do lists' two layouts, A4 landscape: the standard list (one line per to-do, its
// text in the last column or, zoomed, in full below) and the list with extended reservation
// information (guest type, pax and the reservation's notes, with the pax summed at the end).
// Both share the header with the criteria and the title, and the footer with the status
// criteria of the reservation list and the page.
#include "Units/reports/GroupDepositumForm.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/FollowUpFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/reports/DepositumForm.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

constexpr double PageMargin = 6.35;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 26.723;
constexpr double HeadingTop = HeaderHeight - RowHeight - 1;
// The status column starts this far right of where the reference started when the column
// rule takes the reference, guest, name and phone columns away.
constexpr double RuleGap = 4;
constexpr double NoteLeft = 4;
constexpr double NoteWidth = 270;

constexpr TppTextAlignment L = TppTextAlignment::taLeftJustified;
constexpr TppTextAlignment Rt = TppTextAlignment::taRightJustified;

struct TColumn {
    const char* Heading;
    const char* Field;
    double Left;
    double Width;
    TppTextAlignment Alignment;
};

// Standard list; indexes below name the columns the rule and the run change.
enum { cDate, cPriority, cRef, cGuest, cName, cCompany, cPhone, cStatus, cMadeBy, cText, cColumns };
static_assert(cColumns == TGroupDepositumForm::StandardColumns);
constexpr TColumn Standard[cColumns] = {
    {"Date", "Date", 0, 12, L},           {"Priority", "Priority", 13, 12, L},
    {"Ref.No.", "ReferenceNumber", 26, 22, L}, {"Guest no.", "GuestNumber", 49, 14, Rt},
    {"Name", "LastName", 64, 38, L},      {"Companyname", "ContactCompanyName", 103, 35, L},
    {"Phone", "Phone", 139, 25, L},       {"Status", "State", 165, 18, L},
    // "Made by" reads "Completed by" for the completed to-dos: room for that.
    {"Made by", "UserIDCode", 184, 19, L}, {"Text", "Text", 203.5, 73.5, L},
};

constexpr TColumn Extended[] = {
    {"Date", "Date", 0, 26, L},              {"Ref.No.", "ReferenceNumber", 27, 22, L},
    {"Name", "LastName", 50, 45, L},         {"Companyname", "ContactCompanyName", 96, 45, L},
    {"Guest type", "GuestType", 142, 30, L}, {"Pax", "Pax", 173, 10, Rt},
    {"Text", "Text", 186, 91, L},
};

}   // namespace

QString TGroupDepositumForm::FieldName(const char* AName) const
{
    // The select takes the reference and guest numbers from the link table beside the
    // reservation's own, and the client tells the two apart by a suffix.
    const QString name = QString::fromLatin1(AName);
    const TDataSet& rows = *FFollowupFX->Client();
    if (!rows.FindField(name) && rows.FindField(name + QStringLiteral(":1")))
        return name + QStringLiteral(":1");
    return name;
}

QString TGroupDepositumForm::Field(const char* AName) const
{
    return TodoReportTexts::FieldText(*FFollowupFX->Client(), FieldName(AName).toLatin1().constData());
}

void TGroupDepositumForm::BuildLayouts()
{
    if (FReport1) {
        ApplyColumnRule();
        return;
    }
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(FFollowupFX->Client(), QStringLiteral("ppDBPipeline1"));
    FLayout = std::make_unique<TLayout>();
    FReport1 = std::make_unique<TppReport>();
    FReportExt = std::make_unique<TppReport>();
    TLayout& l = *FLayout;
    TppFont font;
    font.Size = FontSize;
    const bool always = THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport);

    const auto setUp = [&](TppReport& r, const QString& AName) {
        r.SetName(AName);
        r.SetDataPipeline(ppDBPipeline1.get());
        r.SetOrientation(TppOrientation::poLandscape);
        r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
        r.SetDefaultFont(font);
        const double width = r.PrintableWidth();
        TppBand& header = r.Header();
        header.SetHeight(HeaderHeight);
        const std::pair<const char*, std::function<QString()>> lines[] = {
            {"lblCriteria1", [this] { return StateCriteriaText(); }},
            {"lblCriteria2", [this] { return TypesText(); }},
            {"lblCriteria3", [this] { return cbOwnerReservation->isHidden() ? QString() : cbOwnerReservation->text(); }}};
        double top = 0;
        for (const auto& [name, text] : lines) {
            TppLabel& line = header.AddLabel(QString(), 0, top, 150);
            line.SetName(QString::fromLatin1(name));
            line.OnGetText = [text = text](QString& AText) { AText = text(); };
            top += 4;
        }
        TppLabel& hotel = header.AddLabel(QString(), width - 100, 0, 100, Rt);
        hotel.SetName(QStringLiteral("lblHotelName"));
        hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
        TppLabel& sysInfo = header.AddLabel(QString(), width - 100, 4.5, 100, Rt);
        sysInfo.SetName(QStringLiteral("lblSysInfo"));
        sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
        header.AddHLine(0, 12.5, width);
        TppLabel& title = header.AddLabel(QString(), 0, 13.5, width, TppTextAlignment::taCentered);
        title.SetName(QStringLiteral("lblTitle"));
        title.Font().Size = 12;
        title.Font().Bold = true;
        title.SetHeight(6);
        title.OnGetText = [this](QString& AText) { AText = TitleText(); };
        header.AddHLine(0, 20, width);
        header.AddHLine(0, HeaderHeight - 0.5, width);
        header.BeforePrint = [this, &r, always] {
            const bool hide = !always && IsExcelFormat() && r.PageNo() > 1;
            r.Header().SetHeight(hide ? 0 : HeaderHeight);
            r.Header().SetVisible(!hide);
        };
        TppBand& footer = r.Footer();
        footer.SetHeight(RowHeight + 2);
        TppLabel& status = footer.AddLabel(QString(), 0, 1, 180);
        status.SetName(QStringLiteral("lblStatusCriteria"));
        status.SetWordWrap(true);
        status.OnGetText = [this](QString& AText) { AText = StatusFooterText(); };
        TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, width - 50, 1, 50, Rt);
        page.SetName(QStringLiteral("lblPageInfo"));
        page.SetDisplayFormat(tr("Page %0:s of %1:s"));
        return width;
    };

    // Standard list.
    TppReport& s = *FReport1;
    setUp(s, QStringLiteral("ppReport1"));
    TppBand& detail = s.Detail();
    detail.SetHeight(RowHeight + RowHeight + 0.5);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (int i = 0; i < cColumns; ++i) {
        const TColumn& c = Standard[i];
        TppLabel& h = s.Header().AddLabel(tr(c.Heading), c.Left, HeadingTop, c.Width, c.Alignment);
        h.Font().Bold = true;
        TppDBText& t = detail.AddDBText(QString::fromLatin1(c.Field), c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbt%1").arg(QString::fromLatin1(c.Field)));
        l.Heading[i] = &h;
        l.Field[i] = &t;
        l.HeadingLeft[i] = l.FieldLeft[i] = c.Left;
        switch (i) {
        case cDate:
            t.OnGetText = [](QString& AText) {
                const QString d = AText.trimmed();
                if (d.size() >= 8)
                    AText = d.mid(6, 2) + FormatSettings().DateSeparator + d.mid(4, 2);
            };
            break;
        case cPriority:
            t.OnGetText = [this](QString& AText) { AText = TodoReportTexts::PriorityText(Field("Priority").toInt()); };
            break;
        case cRef:
            l.RefField = &t;
            t.OnGetText = [this](QString& AText) {
                const int guest = Field("GuestNumber").toInt();
                if (guest > 0)
                    AText += QStringLiteral(" / ") + QString::number(guest);
            };
            break;
        case cGuest:
            l.GuestHeading = &h;
            l.GuestField = &t;
            break;
        case cName:
            t.OnGetText = [this](QString& AText) {
                const QString first = Field("FirstName");
                AText = first.isEmpty() ? Field("LastName") : first + QLatin1Char(' ') + Field("LastName");
                if (AText.trimmed().isEmpty() && cbCustomer->isChecked())
                    AText = Field("CustomerName");
            };
            break;
        case cStatus:
            t.OnGetText = [](QString& AText) { AText = TodoReportTexts::StateName(AText); };
            break;
        case cMadeBy:
            l.MadeByHeading = &h;
            l.MadeByField = &t;
            break;
        default: break;
        }
    }
    l.ZoomRegion = &detail.AddRegion(NoteLeft, RowHeight + 0.5, NoteWidth, RowHeight);
    TppMemo& zoom = l.ZoomRegion->AddMemo({}, 0, 0, NoteWidth, RowHeight);
    zoom.SetName(QStringLiteral("ppMemoZoom"));
    zoom.OnGetMemo = [this](QStringList& ALines) { ALines = Field("Text").split(QLatin1Char('\n')); };
    detail.BeforePrint = [this] {
        FLayout->ZoomRegion->SetVisible(cbZoomNotes->isChecked() && !Field("Text").isEmpty());
    };
    s.OnStartSecondPass = [this] { ApplyColumnRule(); };

    // Extended reservation information.
    TppReport& e = *FReportExt;
    setUp(e, QStringLiteral("ppReportExtResInfo"));
    TppBand& ed = e.Detail();
    ed.SetHeight(RowHeight + 4 * (RowHeight + 0.5));
    ed.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Extended) {
        const QString field = QString::fromLatin1(c.Field);
        TppLabel& h = e.Header().AddLabel(tr(c.Heading), c.Left, HeadingTop, c.Width, c.Alignment);
        h.Font().Bold = true;
        TppDBText& t = ed.AddDBText(field, c.Left, 0, c.Width, c.Alignment);
        t.SetName(QStringLiteral("ppdbtExt") + field);
        if (field == QLatin1String("Date")) {
            t.OnGetText = [](QString& AText) {
                const TDateTime d = TString::ToDateTime(AText.trimmed());
                AText = DateToStr(d) + QLatin1Char(' ') + FormatDateTime(FormatSettings().ShortTimeFormat, d);
            };
        } else if (field == QLatin1String("ReferenceNumber")) {
            l.ExtRefField = &t;
            t.OnGetText = [this](QString& AText) {
                AText = TString::FormatCompleteNumber(Field("ReferenceNumber").toInt(), Field("GuestNumber").toInt());
            };
        } else if (field == QLatin1String("LastName")) {
            t.OnGetText = [this](QString& AText) {
                const QString first = Field("FirstName");
                AText = first.isEmpty() ? Field("LastName") : Field("LastName") + QStringLiteral(", ") + first;
            };
        } else if (field == QLatin1String("GuestType")) {
            // The guest type's text is the select's second column named Text.
            t.SetDataField(QStringLiteral("Text"));
            t.OnGetText = [this](QString& AText) {
                AText = TodoReportTexts::FieldText(*FFollowupFX->Client(), "Text:1");
            };
        } else if (field == QLatin1String("Text")) {
            l.ExtTextHeading = &h;
            l.ExtTextField = &t;
        }
    }
    TodoReportTexts::AddNoteRegions(ed, QStringLiteral("ppRegionExt"),
                                    {cbZoomNotes, cbReservationNotes, cbArrangementNotes, cbSalesNotes},
                                    [this](const char* AName) { return Field(AName); });
    TppBand& summary = e.Summary();
    summary.SetHeight(RowHeight + 2);
    summary.AddHLine(Extended[5].Left - 10, 0.5, Extended[5].Width + 10);
    TppDBCalc& pax = summary.AddDBCalc(QStringLiteral("Pax"), Extended[5].Left - 10, 1, Extended[5].Width + 10,
                                       TppCalcType::dcSum, Rt);
    pax.SetName(QStringLiteral("ppDBCalcPax"));
    pax.Font().Bold = true;
    ApplyColumnRule();
}

void TGroupDepositumForm::ApplyColumnRule()
{
    TLayout& l = *FLayout;
    // Each run starts from the full list: the columns the rule took come back.
    for (int i = 0; i < cColumns; ++i) {
        l.Heading[i]->SetVisible(true);
        l.Field[i]->SetVisible(true);
        l.Heading[i]->SetLeft(l.HeadingLeft[i]);
        l.Field[i]->SetLeft(l.FieldLeft[i]);
    }
    const bool rooms = !RoomPanel->isHidden();
    l.GuestHeading->SetCaption(rooms ? tr("Room no.") : tr("Guest no."));
    l.GuestField->SetDataField(rooms ? FieldName("RoomNumber") : FieldName("GuestNumber"));
    l.RefField->SetDataField(FieldName("ReferenceNumber"));
    l.ExtRefField->SetDataField(FieldName("ReferenceNumber"));
    const bool created = rbCreatedBy->isChecked();
    l.MadeByHeading->SetCaption(created ? tr("Created by") : tr("Completed by"));
    l.MadeByField->SetDataField(created ? QStringLiteral("UserIdCode") : QStringLiteral("UserIdCodeCompleted"));
    const bool zoom = cbZoomNotes->isChecked();
    l.Heading[cText]->SetVisible(!zoom);
    l.Field[cText]->SetVisible(!zoom);
    l.ExtTextHeading->SetVisible(!zoom);
    l.ExtTextField->SetVisible(!zoom);
    if ((cbPrivate->isChecked() || cbShared->isChecked()) && !FAllSelected) {
        for (int i : {cRef, cGuest, cName, cPhone}) {
            l.Heading[i]->SetVisible(false);
            l.Field[i]->SetVisible(false);
        }
        const double shift = l.FieldLeft[cStatus] - l.FieldLeft[cRef] - RuleGap;
        for (int i : {cStatus, cMadeBy, cText}) {
            l.Heading[i]->SetLeft(l.HeadingLeft[i] - shift);
            l.Field[i]->SetLeft(l.FieldLeft[i] - shift);
        }
    }
}
