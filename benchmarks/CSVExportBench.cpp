// The data exports' CSV exporter writing 100,000 rows of the sold-rooms columns (hotel, day,
// rooms sold, guests, room revenue, average rate) as a sold-rooms job writes them: ";"
// between fields, quoted captions, "." thousands and "," decimals ("#,###,##0.00"), days as
// "dd-mm-yyyy"; against the same text written with plain fprintf from the same values.
//
// BM_CSVExportRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// the exporter's CPU time over fprintf's. The run stops when the two files differ.
#include "BenchSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/DatasetExportFormats.h"
#include "Units/automation/DatasetExporters.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Hotels = 4;
const char* const Captions[] = {"HotelNumber", "Date", "SoldRooms", "Guests", "RoomRevenue", "AverageRate"};

struct TRow {
    int Hotel, Day, Sold, Guests;
    long long RevenueCents, AverageCents;
};

// The values, made once: days of 2024 and 2025, revenue up to a few hundred thousand.
const std::vector<TRow>& Values()
{
    static const std::vector<TRow> rows = [] {
        std::vector<TRow> r;
        r.reserve(Rows);
        const int first = int(EncodeDate(2024, 1, 1).Value());
        for (int i = 0; i < Rows; ++i) {
            const int sold = 1 + (i * 37) % 300;
            const long long revenue = (static_cast<long long>(i) * 7919) % 40000000;
            r.push_back({1 + i % Hotels, first + (i / Hotels) % 730, sold, sold + (i % 3), revenue, revenue / sold});
        }
        return r;
    }();
    return rows;
}

TClientDataSet& DataSet()
{
    static TClientDataSet ds;
    if (!ds.Active()) {
        ds.FieldDefs().Add(QStringLiteral("HotelNumber"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Date"), TFieldType::ftDateTime);
        ds.FieldDefs().Add(QStringLiteral("SoldRooms"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Guests"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("RoomRevenue"), TFieldType::ftCurrency);
        ds.FieldDefs().Add(QStringLiteral("AverageRate"), TFieldType::ftCurrency);
        ds.CreateDataSet();
        for (const TRow& row : Values()) {
            ds.Append();
            ds.Fields(0)->SetAsInteger(row.Hotel);
            ds.Fields(1)->SetAsDateTime(TDateTime(row.Day));
            ds.Fields(2)->SetAsInteger(row.Sold);
            ds.Fields(3)->SetAsInteger(row.Guests);
            ds.Fields(4)->SetAsCurrency(Currency::FromRaw(row.RevenueCents * 100));
            ds.Fields(5)->SetAsCurrency(Currency::FromRaw(row.AverageCents * 100));
            ds.Post();
        }
        ds.MergeChangeLog();
    }
    return ds;
}

QString Folder()
{
    static const QString folder = [] {
        const QString f = QDir::tempPath() + QStringLiteral("/velkado-csvbench");
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

// An amount in cents as "#,###,##0.00" with "." and ",".
void PutAmount(FILE* AFile, long long ACents)
{
    const long long whole = ACents / 100;
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lld", whole);
    char grouped[48];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped[k++] = '.';
        grouped[k++] = digits[i];
    }
    grouped[k] = 0;
    std::fprintf(AFile, "%s,%02lld", grouped, ACents % 100);
}

void WriteDirect(const QString& AFileName)
{
    FILE* file = std::fopen(AFileName.toLocal8Bit().constData(), "wb");
    if (!file)
        throw std::runtime_error("the baseline file could not be opened");
    for (int i = 0; i < 6; ++i)
        std::fprintf(file, i == 0 ? "\"%s\"" : ";\"%s\"", Captions[i]);
    std::fputs("\r\n", file);
    for (const TRow& row : Values()) {
        int year = 0, month = 0, day = 0;
        DecodeDate(TDateTime(row.Day), year, month, day);
        std::fprintf(file, "%d;%02d-%02d-%04d;%d;%d;", row.Hotel, day, month, year, row.Sold, row.Guests);
        PutAmount(file, row.RevenueCents);
        std::fputc(';', file);
        PutAmount(file, row.AverageCents);
        std::fputs("\r\n", file);
    }
    if (std::fclose(file) != 0)
        throw std::runtime_error("the baseline file could not be written");
}

void WriteExport(TEMSDatasetExporter& AExporter, const QString& AFileName)
{
    TEMSExportSettings settings;
    settings.FileName = AFileName;
    settings.DateFormat = QStringLiteral("dd-mm-yyyy");
    settings.DateTimeFormat = QStringLiteral("dd-mm-yyyy");
    settings.Log = [](const QString&) {};
    AExporter.Export(DataSet(), settings);
}

QByteArray Read(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_CSVExportRatio(benchmark::State& state)
{
    const std::unique_ptr<TEMSDatasetExporter> exporter = emsexport::MakeCSVExporter();
    const QString exported = Folder() + QStringLiteral("/export.csv");
    const QString direct = Folder() + QStringLiteral("/direct.csv");
    DataSet();
    WriteExport(*exporter, exported);
    WriteDirect(direct);
    if (Read(exported) != Read(direct)) {
        state.SkipWithError("the exporter's file and the baseline's differ");
        return;
    }
    BenchSupport::AlternateRatio(state, [&] { WriteExport(*exporter, exported); }, [&] { WriteDirect(direct); });
    state.counters["rows"] = Rows;
    QFile::remove(exported);
    QFile::remove(direct);
}

}   // namespace

BENCHMARK(BM_CSVExportRatio)->Unit(benchmark::kMillisecond)->Iterations(3);
