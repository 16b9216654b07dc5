// The hall occupancy window's semicolon text file for a spreadsheet: a header of the day
// table's fields (hall columns headed by the hall's number), a line per day row, three
// empty lines, then a line per period row. A value holding the separator, a quote or a line
// break is quoted, so that every later column stays in place. The file is written whole;
// an existing file that cannot be replaced gives way to a new temporary file.
#include "Units/reports/conference/OccupancyHall_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/reports/ReportFormParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QChar Separator = QLatin1Char(';');
const QString LineEnd = QStringLiteral("\r\n");
const QString CsvSuffix = QStringLiteral("csv");
const QString FallbackSuffix = QStringLiteral(".txt");
constexpr int ShowMaximized = 3;
constexpr int EmptyLinesBetweenTables = 3;

TOccupancyHallForm::TSaveDialog& SaveDialog()
{
    static TOccupancyHallForm::TSaveDialog dialog;
    return dialog;
}

TOccupancyHallForm::TFileOpener& FileOpener()
{
    static TOccupancyHallForm::TFileOpener opener;
    return opener;
}

bool StartsWithAny(const QString& AName, std::initializer_list<const char*> APrefixes)
{
    for (const char* prefix : APrefixes)
        if (AName.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

// The day table's fields the file leaves out: the weekday and weekend splits.
bool LeftOutOfDayLine(const QString& AName)
{
    return StartsWithAny(AName, {"NumberOfHoursWeekday", "NumberOfHoursWeekend", "TotalNumberOfHoursWeekday", "TotalNumberOfHoursWeekend"});
}

// The period table's fields the file leaves out: all but the period, the point of sale and
// the occupancy of each hall.
bool LeftOutOfPeriodLine(const QString& AName)
{
    return StartsWithAny(AName, {"NumberOfHours", "PossibleHours", "TotalNumberOfHours", "TotalPossibleHours"});
}

QString Quoted(const QString& AValue)
{
    if (!AValue.contains(Separator) && !AValue.contains(QLatin1Char('"')) && !AValue.contains(QLatin1Char('\n'))
        && !AValue.contains(QLatin1Char('\r')))
        return AValue;
    QString inner = AValue;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool SaveLines(const QString& AFileName, const QStringList& ALines, QString& AError)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        AError = file.errorString();
        return false;
    }
    const QByteArray bytes = (ALines.join(LineEnd) + LineEnd).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        AError = file.errorString();
        return false;
    }
    return true;
}

}   // namespace

void TOccupancyHallForm::SetSaveDialog(TSaveDialog ADialog)
{
    SaveDialog() = std::move(ADialog);
}

void TOccupancyHallForm::SetFileOpener(TFileOpener AOpener)
{
    FileOpener() = std::move(AOpener);
}

QString TOccupancyHallForm::GetCSVHeader() const
{
    QStringList items;
    for (int i = 0; i < clDataSet->FieldCount(); ++i) {
        const QString name = clDataSet->Fields(i)->FieldName();
        if (LeftOutOfDayLine(name))
            continue;
        items << (StartsWithAny(name, {"NumberOfHours"}) ? Quoted(HallCaption(TString::ExtractNumbers(name))) : Quoted(name));
    }
    return items.join(Separator);
}

QString TOccupancyHallForm::GetCSVLine() const
{
    QStringList items;
    for (int i = 0; i < clDataSet->FieldCount(); ++i) {
        const TField* field = clDataSet->Fields(i);
        if (!LeftOutOfDayLine(field->FieldName()))
            items << Quoted(field->AsString());
    }
    return items.join(Separator);
}

QString TOccupancyHallForm::GetCSVOccupancyLine() const
{
    QStringList items;
    for (int i = 0; i < cdsOccupancy->FieldCount(); ++i) {
        const TField* field = cdsOccupancy->Fields(i);
        if (LeftOutOfPeriodLine(field->FieldName()))
            continue;
        const QString value = field->AsString();
        items << (value == QLatin1String("0") ? QString() : Quoted(value));
    }
    return items.join(Separator);
}

bool TOccupancyHallForm::WriteTextFile()
{
    QStringList lines {GetCSVHeader()};
    for (clDataSet->First(); !clDataSet->Eof(); clDataSet->Next())
        lines << GetCSVLine();
    for (int i = 0; i < EmptyLinesBetweenTables; ++i)
        lines << QString();
    for (cdsOccupancy->First(); !cdsOccupancy->Eof(); cdsOccupancy->Next())
        lines << GetCSVOccupancyLine();

    const QString folder = THotelSetupTX::Setting(TSetting::hsExportFileLocation);
    // A hotel name may hold characters a file name cannot.
    const QString proposed = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-')
                             + TString::StripInvalidFileChars(GetHotelNameString(rcblHotel), QStringLiteral("_")) + QLatin1Char('.') + CsvSuffix;
    QString chosen;
    if (const TSaveDialog& dialog = SaveDialog())
        chosen = dialog(this, folder, proposed);
    else
        chosen = ReportFormParts::AskForSaveFile(this, {CsvSuffix, tr("CSV files (*.csv)"), folder, proposed});
    if (chosen.isEmpty())
        return false;
    QString error;
    QString written = chosen;
    const bool existed = QFileInfo::exists(chosen);
    if (!SaveLines(chosen, lines, error)) {
        if (!existed) {
            TDialog::MessageDLGCenter(this, error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
            return false;
        }
        written = TFileCL::GetTmpFileName(FallbackSuffix, QString());
        if (!SaveLines(written, lines, error)) {
            TDialog::MessageDLGCenter(this, error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
            return false;
        }
    }
    if (const TFileOpener& opener = FileOpener())
        opener(written);
    else
        TSystemCL::QXExecuteFile(written, QString(), QString(), ShowMaximized, 0, false);
    return true;
}
