// The dataset filter: each text compiles against the fields of a small client dataset, with
// the options the first byte picks, and is evaluated on every row; or it raises the
// filter's error.
#include "FuzzSupport.h"
#include "Platform/dataset/ClientDataSet.h"

namespace {

// The room fields of the dataset tests, one of each storage kind, a row with Nulls among them.
TClientDataSet& Rooms()
{
    static TClientDataSet* rooms = [] {
        auto* ds = new TClientDataSet;
        ds->FieldDefs().Add(QStringLiteral("Number"), TFieldType::ftInteger);
        ds->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 10);
        ds->FieldDefs().Add(QStringLiteral("RoomTypeNumber"), TFieldType::ftInteger);
        ds->FieldDefs().Add(QStringLiteral("SubRoomNumber"), TFieldType::ftLargeint);
        ds->FieldDefs().Add(QStringLiteral("Price"), TFieldType::ftCurrency);
        ds->FieldDefs().Add(QStringLiteral("Ratio"), TFieldType::ftFloat);
        ds->FieldDefs().Add(QStringLiteral("Clean"), TFieldType::ftBoolean);
        ds->FieldDefs().Add(QStringLiteral("DateStamp"), TFieldType::ftDateTime);
        ds->FieldDefs().Add(QStringLiteral("Note"), TFieldType::ftMemo);
        ds->CreateDataSet();
        ds->AppendRecord({1, QStringLiteral("Alpha"), 5, 0, Currency(12), 0.5, true, TDateTime(45000), QStringLiteral("sea view")});
        ds->AppendRecord({2, QStringLiteral("beta"), 7, 1, Currency::FromRaw(-1), -1e300, false, TDateTime(45001.75), QString()});
        ds->AppendRecord({3, QString(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
                          Variant::Null(), Variant::Null()});
        ds->MergeChangeLog();
        return ds;
    }();
    return *rooms;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    TClientDataSet& ds = Rooms();
    ds.SetFiltered(false);
    TFilterOptions options;
    if (flags & 1)
        options.Include(TFilterOption::foCaseInsensitive);
    if (flags & 2)
        options.Include(TFilterOption::foNoPartialCompare);
    ds.SetFilterOptions(options);
    ds.SetFilter(input.Text());
    Refusable([&] {
        ds.SetFiltered(true);
        for (ds.First(); !ds.Eof(); ds.Next())
            ds.FieldByName(QStringLiteral("Number"))->AsInteger();
    });
    return 0;
}
