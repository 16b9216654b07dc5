// The CSV exporter of the data exports over 100,000 rows shaped as the sold-rooms export's
// (hotel, hotel name, date, rooms, guests, room revenue, average rate per day), in that kind's
// formats ("." thousands, "," decimals, the double quote around texts, the date as
// "dd-mm-yyyy"): the export module's exporter walking a client dataset and writing the file
// whole; against the same values, held in plain structures, written with fprintf to a file
// (the numbers' thousand groups and decimal comma made by hand).
//
// BM_SoldRoomsCSVRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", the exporter's CPU time over the fprintf side's. The run stops unless both files
// are byte for byte the same. With VELKADO_BENCH_OUT the exporter's file is kept there as
// SoldRooms.csv.
#include "BenchSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/EMSExportDM.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Rows = 100000;
constexpr int Hotels = 20;

// One row as the fprintf side holds it: money and rates in whole cents.
struct TSoldRoomRow {
    int Hotel;
    const char* HotelName;
    int Year, Month, Day;
    int Rooms, Guests;
    long long RevenueCents, RateCents;
};

const char* const HotelNames[] = {"Hotel Nord", "Strandhotel; Syd", "Bjørk \"Inn\"", "Fjeldkro"};

std::vector<TSoldRoomRow> MakeRows()
{
    std::vector<TSoldRoomRow> rows;
    rows.reserve(Rows);
    const QDate first(2024, 1, 1);
    for (int i = 0; i < Rows; ++i) {
        TSoldRoomRow r{};
        r.Hotel = 1 + i % Hotels;
        r.HotelName = HotelNames[r.Hotel % 4];
        const QDate day = first.addDays(i / Hotels);
        r.Year = day.year();
        r.Month = day.month();
        r.Day = day.day();
        r.Rooms = 5 + (i * 7) % 295;
        r.Guests = r.Rooms + (i * 3) % 40;
        r.RateCents = 45000 + (i * 137) % 250000;
        r.RevenueCents = r.RateCents * r.Rooms;
        rows.push_back(r);
    }
    return rows;
}

std::unique_ptr<TClientDataSet> MakeDataSet(const std::vector<TSoldRoomRow>& ARows)
{
    auto set = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = set->FieldDefs();
    defs.Add(S("HotelNumber"), TFieldType::ftInteger);
    defs.Add(S("HotelName"), TFieldType::ftString, 60);
    defs.Add(S("DateStamp"), TFieldType::ftDate);
    defs.Add(S("Rooms"), TFieldType::ftInteger);
    defs.Add(S("Guests"), TFieldType::ftInteger);
    defs.Add(S("RoomRevenue"), TFieldType::ftCurrency);
    defs.Add(S("AverageRate"), TFieldType::ftFloat);
    set->CreateDataSet();
    for (const TSoldRoomRow& r : ARows)
        set->AppendRecord({r.Hotel, S(r.HotelName), EncodeDate(r.Year, r.Month, r.Day), r.Rooms, r.Guests,
                           Currency(r.RevenueCents / 100.0), double(r.RateCents) / 100.0});
    set->First();
    return set;
}

// Cents as "1.234,50".
void PrintGrouped(FILE* AFile, long long ACents)
{
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lld", ACents / 100);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            std::fputc('.', AFile);
        std::fputc(digits[i], AFile);
    }
    std::fprintf(AFile, ",%02lld", ACents % 100);
}

// A text in double quotes, a quote inside doubled.
void PrintQuoted(FILE* AFile, const char* AText)
{
    std::fputc('"', AFile);
    for (const char* c = AText; *c; ++c) {
        if (*c == '"')
            std::fputc('"', AFile);
        std::fputc(*c, AFile);
    }
    std::fputc('"', AFile);
}

void WriteWithFprintf(const std::vector<TSoldRoomRow>& ARows, const QString& AFileName)
{
    FILE* f = std::fopen(QFile::encodeName(AFileName).constData(), "wb");
    if (!f)
        throw std::runtime_error("the fprintf file could not be created");
    std::fputs("\"HotelNumber\";\"HotelName\";\"DateStamp\";\"Rooms\";\"Guests\";\"RoomRevenue\";\"AverageRate\"\r\n", f);
    for (const TSoldRoomRow& r : ARows) {
        std::fprintf(f, "%d;", r.Hotel);
        PrintQuoted(f, r.HotelName);
        std::fprintf(f, ";%02d-%02d-%04d;%d;%d;", r.Day, r.Month, r.Year, r.Rooms, r.Guests);
        PrintGrouped(f, r.RevenueCents);
        std::fputc(';', f);
        PrintGrouped(f, r.RateCents);
        std::fputs("\r\n", f);
    }
    if (std::fclose(f) != 0)
        throw std::runtime_error("the fprintf file could not be written");
}

QByteArray Contents(const QString& AFileName)
{
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("a written file could not be read");
    return f.readAll();
}

void BM_SoldRoomsCSVRatio(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    const std::vector<TSoldRoomRow> rows = MakeRows();
    const std::unique_ptr<TClientDataSet> dataSet = MakeDataSet(rows);
    TdmEMSExport module;
    TEMSExportSettings settings;
    settings.FileName = dir.filePath(S("exporter.csv"));
    settings.DecimalSeparator = S(",");
    settings.ThousandSeparator = S(".");
    settings.DateFormat = S("dd-mm-yyyy");
    settings.DateTimeFormat = S("dd-mm-yyyy");
    settings.Quote = QLatin1Char('"');
    settings.Log = [](const QString&) {};
    const QString plain = dir.filePath(S("fprintf.csv"));

    BenchSupport::AlternateRatio(
        state, [&] { module.Export(TEMSExportKind::ekCSV, *dataSet, settings); }, [&] { WriteWithFprintf(rows, plain); });

    const QByteArray exported = Contents(settings.FileName);
    if (exported != Contents(plain)) {
        state.SkipWithError("the exporter's file differs from the fprintf file");
        return;
    }
    state.counters["rows"] = Rows;
    state.counters["bytes"] = double(exported.size());
    const QByteArray out = qgetenv("VELKADO_BENCH_OUT");
    if (!out.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(out));
        QFile::remove(QString::fromLocal8Bit(out) + S("/SoldRooms.csv"));
        QFile::copy(settings.FileName, QString::fromLocal8Bit(out) + S("/SoldRooms.csv"));
    }
}

}   // namespace

BENCHMARK(BM_SoldRoomsCSVRatio)->Unit(benchmark::kMillisecond)->Iterations(4);
