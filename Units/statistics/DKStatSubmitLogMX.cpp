#include "Units/statistics/DKStatSubmitLogMX.h"

#include "Units/customers/CountryFX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/statistics/DKStatSubmitLogFX.h"

#include <array>

namespace {

// The text columns of the details are as wide as the report's texts may be.
constexpr int IdTextSize = 40;
constexpr int TypeTextSize = 30;
constexpr int ArrivalTypeTextSize = 10;

struct TDetailField {
    const char* Name;
    TFieldType Type;
    int Size;
};

const std::array<TDetailField, 9> DetailFields{{
    {TDKStatSubmitLogMX::FKIdField, TFieldType::ftInteger, 0},
    {"AccommodationTotal", TFieldType::ftInteger, 0},
    {"BedCapacity", TFieldType::ftInteger, 0},
    {"HostelId", TFieldType::ftString, IdTextSize},
    {"Month", TFieldType::ftInteger, 0},
    {"RoomCapacity", TFieldType::ftInteger, 0},
    {"RoomsRented", TFieldType::ftInteger, 0},
    {"SystemId", TFieldType::ftString, IdTextSize},
    {"Year", TFieldType::ftInteger, 0},
}};

const std::array<TDetailField, 4> ArrivalFields{{
    {TDKStatSubmitLogMX::FKIdField, TFieldType::ftInteger, 0},
    {"AccommodationType", TFieldType::ftString, TypeTextSize},
    {"ArrivalType", TFieldType::ftString, ArrivalTypeTextSize},
    {"Count", TFieldType::ftInteger, 0},
}};

const std::array<TDetailField, 4> AccommodationFields{{
    {TDKStatSubmitLogMX::FKIdField, TFieldType::ftInteger, 0},
    {"ISO2", TFieldType::ftString, TypeTextSize},
    {"AccommodationType", TFieldType::ftString, TypeTextSize},
    {"Count", TFieldType::ftInteger, 0},
}};

// The list emptied, or made with its fields when it does not exist yet; open.
template <size_t N>
void PrepareDetail(TComponent* AOwner, TBasicClient*& AList, const std::array<TDetailField, N>& AFields)
{
    if (AList) {
        if (!AList->Active())
            AList->Open();
        AList->SetFiltered(false);
        AList->EmptyDataSet();
        return;
    }
    auto* list = new TBasicClient(AOwner);
    for (const TDetailField& field : AFields)
        list->FieldDefs().Add(QString::fromLatin1(field.Name), field.Type, field.Size);
    list->CreateDataSet();
    AList = list;
}

const QString DanishArrival = QStringLiteral("D");
const QString DanishArrivalText = QStringLiteral("Danske");
const QString ForeignArrivalText = QStringLiteral("Udlandet");

}   // namespace

bool TDKStatSubmitLogMX::RefreshData(TDbState* AState, int AHotelCustomerNumber, TDKStatLogType ALogType)
{
    // 1.
    PrepareDetail(this, FDetail, DetailFields);
    PrepareDetail(this, FDetailArrival, ArrivalFields);
    PrepareDetail(this, FDetailAccommondation, AccommodationFields);
    // 2.
    if (FDKStatSubmitLogFX) {
        FDKStatSubmitLogFX->Client()->Close();
        FDKStatSubmitLogFX->Reset();
    } else {
        FDKStatSubmitLogFX = new TDKStatSubmitLogFX(this, AState);
    }
    // 3.
    FDKStatSubmitLogFX->SelectForView(AHotelCustomerNumber, ALogType);
    FDKStatSubmitLogFX->Client()->AfterScroll = [this](TDataSet&) { MasterAfterScroll(); };
    FDKStatSubmitLogFX->Client()->Open();
    return true;
}

void TDKStatSubmitLogMX::MasterAfterScroll()
{
    TBasicClient* master = FDKStatSubmitLogFX ? FDKStatSubmitLogFX->Client() : nullptr;
    const bool listOpen = master && master->Active();
    for (TBasicClient* list : {FDetail, FDetailArrival, FDetailAccommondation}) {
        if (!list || !list->Active())
            continue;
        list->DisableControls();
        try {
            // 1.
            list->SetFiltered(false);
            // 2. An open list without rows has no current row either.
            const bool onRow = listOpen && !master->IsEmpty();
            list->SetFilter(QString::fromLatin1(FKIdField) + u'=' +
                            QString::number(onRow ? FDKStatSubmitLogFX->Properties->Id() : NoRowId));
            // 3.
            list->SetFiltered(true);
            // The details of a row are read once: the report's figures tell whether they were.
            if (onRow && list == FDetail && list->IsEmpty())
                LoadDetailFromXML();
            if (!list->Active())
                list->Open();
        } catch (...) {
            list->EnableControls();
            throw;
        }
        list->EnableControls();
    }
}

QString TDKStatSubmitLogMX::SegmentTextOfAccommodationType(const QString& AAccommodationType)
{
    // A segment without a type never matches an arrival without one.
    if (AAccommodationType.isEmpty())
        return {};
    TSegmentFX* segments = TSegmentFX::Shared();
    const Variant text = segments->Client()->Lookup(QStringLiteral("ExternalAccommodationType"), Variant(AAccommodationType),
                                                    QStringLiteral("Text"));
    return text.IsNull() ? QString() : text.AsString();
}

QString TDKStatSubmitLogMX::ArrivalTypeText(const QString& AArrivalType)
{
    return AArrivalType.toUpper() == DanishArrival ? DanishArrivalText : ForeignArrivalText;
}

QString TDKStatSubmitLogMX::CountryNameOfISO2(const QString& AISO2)
{
    if (AISO2.isEmpty())
        return {};
    TCountryFX* countries = TCountryFX::Shared();
    const Variant name = countries->Client()->Lookup(QStringLiteral("ISO_3166_A2"), Variant(AISO2), QStringLiteral("CountryName"));
    return name.IsNull() ? QString() : name.AsString();
}

TBasicClient* TDKStatSubmitLogMX::GetMasterDataset()
{
    return FDKStatSubmitLogFX ? FDKStatSubmitLogFX->Client() : nullptr;
}

bool TDKStatSubmitLogMX::ValidateData()
{
    // The log is read only: there is nothing to check.
    ValidateDataSet().EmptyDataSet();
    return true;
}
