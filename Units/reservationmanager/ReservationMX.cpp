#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/conference/HallFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ExternalReferenceFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationCriteria.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoomLineXTabFX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/CentralOfficeSMX.h"
#include "Units/reservationmanager/ReservationMXRows.h"

#include <functional>

using namespace ReservationMXRows;

namespace {

const QString ReservationPropSaverName = QStringLiteral("ReservationSearchResult");
// The state that deletes the manager's locks when no transaction of its own is open.
const QString UnlockStateName = QStringLiteral("TReservationMX.ReleaseLocks");

// Frees the previous instance and makes a new one on the state, owned by the manager.
template <typename T>
T* Renew(T*& AField, TReservationMX* AOwner, TDbState* AState, TSQLTableHint AHint)
{
    delete AField;
    AField = nullptr;
    AField = new T(AOwner, AState);
    AField->SetTableHintSet(TSQLTableHintSet{AHint});
    return AField;
}

bool Pending(TExtQuery* AFX)
{
    return AFX && AFX->HasClient() && AFX->Client()->Active() && AFX->Client()->UpdatesPending();
}

// A loaded data class whose changes were all written.
bool Applied(TExtQuery* AFX)
{
    if (!AFX || !AFX->HasClient() || !AFX->Client()->Active())
        return false;
    try {
        return AFX->Client()->ExtApplyUpdates();
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the later periods of a stay change its product; a stay whose later periods all
// repeat the first product is one period.
bool ChangesProduct(int AProduct1, int AProduct2, int AProduct3, int AProduct4, int ADay2, int ADay3, int ADay4)
{
    if (ADay2 < 1)
        return false;
    return AProduct2 != AProduct1 || (ADay3 >= 1 && AProduct3 != AProduct1) ||
           (ADay3 >= 1 && ADay4 >= 1 && AProduct3 == AProduct1 && AProduct4 != AProduct1);
}

// The product periods of a guest row or room line (both name their product columns and
// period dates alike).
template <typename TFX>
QList<TReservationProductPeriod> ProductPeriods(TFX& AFX)
{
    auto& p = *AFX.Properties;
    const int products[4] = {p.ProductNumber(), p.ProductNumber2(), p.ProductNumber3(), p.ProductNumber4()};
    const int days[3] = {p.Day2(), p.Day3(), p.Day4()};
    const QString columns[4] = {QStringLiteral("ProductNumber"), QStringLiteral("ProductNumber2"),
                                QStringLiteral("ProductNumber3"), QStringLiteral("ProductNumber4")};
    if (!ChangesProduct(products[0], products[1], products[2], products[3], days[0], days[1], days[2]))
        return {{products[0], AFX.Arrival(), AFX.Departure(), columns[0]}};
    QList<TReservationProductPeriod> periods{{products[0], AFX.Arrival1(), AFX.Departure1(), columns[0]}};
    const std::function<TDateTime()> starts[3] = {[&] { return AFX.Arrival2(); }, [&] { return AFX.Arrival3(); },
                                                  [&] { return AFX.Arrival4(); }};
    const std::function<TDateTime()> ends[3] = {[&] { return AFX.Departure2(); }, [&] { return AFX.Departure3(); },
                                                [&] { return AFX.Departure4(); }};
    for (int i = 0; i < 3; ++i)
        if (days[i] > 0)
            periods.append({products[i + 1], starts[i](), ends[i](), columns[i + 1]});
    return periods;
}

}   // namespace

TReservationMX::TReservationMX(TComponent* AOwner)
    : TBaseSearchMX(AOwner, nullptr, ReservationPropSaverName, TRecentlyUsedObjectTypes::recentReservations, -1)
{
}

TReservationMX::~TReservationMX()
{
    ReleaseLocksQuietly();
}

TBaseCriteria* TReservationMX::GetCriteria()
{
    if (!FSearchCriteria)
        FSearchCriteria = std::make_unique<TSearchReservationCriteria>();
    return FSearchCriteria.get();
}

bool TReservationMX::LoadData(TDbState* aState, int aReferenceNumber, int aGuestNumber)
{
    SetState(aState);
    // A new load replaces the reservation, and with it the locks of the one before (deleted
    // in the new load's transaction). One that cannot be deleted is left to the clean-up,
    // which frees it once this process has ended.
    ReleaseLocksQuietly();
    FLocks.Guests.clear();
    int holder = 0;
    TLockedByFunction holderFunction = TLockedByFunction::lbfChangeRes;
    const int user = GetLoginSMX().UserIDNumber();
    FLocks.Reference = aReferenceNumber;
    FLocks.User = user;
    TLockStatus status = TLockStatus::ecUnlocked;
    try {
        if (aGuestNumber == -1) {
            status = TLockedReservationFX::ReservationGroupLock(aReferenceNumber, TLockedByFunction::lbfChangeRes, aState,
                                                                holder, holderFunction, user, &FLocks.Guests);
        } else {
            status = TLockedReservationFX::ReservationInsert(aReferenceNumber, aGuestNumber, TLockedByFunction::lbfChangeRes,
                                                             aState, holder, holderFunction, user, true);
            if (status == TLockStatus::ecUnlocked)
                FLocks.Guests = {aGuestNumber};
        }
    } catch (...) {
        ReleaseLocksQuietly();
        throw;
    }
    // A refused group lock leaves the rows it locked before the refusal: they go again, so
    // that a load that answers False holds nothing.
    if (status != TLockStatus::ecUnlocked) {
        ReleaseLocksQuietly();
        return false;
    }
    return LoadDataNoLock(aState, aReferenceNumber, aGuestNumber, TSQLTableHint::sthRowLock);
}

bool TReservationMX::ReleaseLocks()
{
    if (FLocks.Guests.isEmpty())
        return true;
    QList<int> failed;
    const auto release = [&](TDbState* AState) {
        for (const int guest : std::as_const(FLocks.Guests))
            if (!TLockedReservationFX::ReservationDelete(FLocks.Reference, guest, TLockedByFunction::lbfChangeRes, AState,
                                                         FLocks.User))
                failed << guest;
    };
    // In the transaction of the load or apply, while it is open on this thread: its commit
    // ends the locks with the work, and its roll back takes the rows it inserted anyway.
    TDbState* state = State();
    if (state && state->HoldsTransaction()) {
        release(state);
    } else {
        TDbState* own = TXState::GetIndependent(UnlockStateName);
        try {
            release(own);
        } catch (...) {
            TXState::Drop(own, false);
            throw;
        }
        TXState::Drop(own, true);
    }
    FLocks.Guests = failed;
    return failed.isEmpty();
}

void TReservationMX::ReleaseLocksQuietly()
{
    try {
        ReleaseLocks();
    } catch (const std::exception&) {
        // The rows stay listed for the next release; the clean-up frees them once this
        // process has ended.
    }
}

void TReservationMX::DiscardData()
{
    ReleaseLocksQuietly();
}

bool TReservationMX::LoadDataNoLock(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                                    TSQLTableHint ATableHintSet)
{
    SetState(aState);
    FModifyAllotment = false;
    const TSQLTableHint hint = ATableHintSet;
    // A group that fails marks the head; the groups after it still open. The failure is
    // also kept apart, as the head's mark cannot tell it under the no-lock hint itself.
    bool groupFailed = false;
    auto group = [&](const std::function<void()>& AOpen) {
        try {
            AOpen();
        } catch (const std::exception&) {
            groupFailed = true;
            if (FReservationMain)
                FReservationMain->SetTableHintSet(TSQLTableHintSet{TSQLTableHint::sthNoLock});
        }
    };
    group([&] {
        Renew(FReservationMain, this, aState, hint);
        FReservationMain->SetAsInteger(QStringLiteral("REFERENCENUMBER"), aReferenceNumber);
        FReservationMain->Client()->Open();
    });
    group([&] {
        Renew(FReservation, this, aState, hint)->SelectLinkedInfo(aReferenceNumber, aGuestNumber, false);
        FReservation->Client()->Open();
        Renew(FReservationRoomLineXTab, this, aState, hint)->SelectByReservationNumber(aReferenceNumber, aGuestNumber);
        FReservationRoomLineXTab->Client()->Open();
    });
    group([&] {
        Renew(FReservationRoomLine, this, aState, hint)->SelectFromReservationNumber(aReferenceNumber, aGuestNumber);
        FReservationRoomLine->Client()->Open();
        Renew(FReservationNote, this, aState, hint);
        FReservationNote->Properties->SetReferenceNumber(aReferenceNumber);
        if (aGuestNumber >= 0)
            FReservationNote->Properties->SetGuestNumber(aGuestNumber);
        FReservationNote->Client()->Open();
    });
    group([&] {
        Renew(FReservationAddress, this, aState, hint)->SelectAddresses(aReferenceNumber, aGuestNumber, TAddressType::atNone);
        FReservationAddress->Client()->Open();
    });
    group([&] {
        Renew(FHallLine, this, aState, hint);
        FHallLine->Properties->SetReferenceNumber(aReferenceNumber);
        FHallLine->Client()->Open();
    });
    const TExtQuery* all[] = {FReservationMain,     FReservation,       FReservationRoomLineXTab, FReservationRoomLine,
                              FReservationNote,     FReservationAddress, FHallLine};
    for (const TExtQuery* fx : all)
        if (!fx || !fx->TableHintSet().Contains(hint))
            return false;
    return !groupFailed;
}

bool TReservationMX::GetModified()
{
    TExtQuery* counted[] = {FReservationMain,     FReservation,      FReservationRoomLineXTab,
                            FReservationRoomLine, FReservationNote, FReservationAddress};
    for (TExtQuery* fx : counted)
        if (Pending(fx))
            return true;
    return false;
}

TBasicClient* TReservationMX::GetMasterDataset()
{
    return FReservation ? FReservation->Client() : nullptr;
}

bool TReservationMX::GetGuestNumberFromLineNumber(int ALineNumber, int& GuestNumber)
{
    GuestNumber = -1;
    if (!Loaded(FReservationRoomLineXTab))
        return false;
    TBasicClient& links = *FReservationRoomLineXTab->Client();
    const TKeepPosition keep(links);
    bool found = false;
    for (links.First(); !links.Eof(); links.Next())
        if (FReservationRoomLineXTab->Properties->LINENUMBER() == ALineNumber) {
            GuestNumber = FReservationRoomLineXTab->Properties->GuestNumber();
            found = true;
            break;
        }
    return found;
}

bool TReservationMX::IsCreatedByChannel()
{
    return Loaded(FReservation) &&
           TPersonnelFX::Shared()->GetUserTypeNumber(FReservation->Properties->USERID()) == TUserType::utChannelBooking;
}

int TReservationMX::HeadHotelNumber()
{
    return Loaded(FReservationMain) ? FReservationMain->Properties->HOTELNUMBER() : 0;
}

bool TReservationMX::ValidateData(bool IgnoreProductConditions)
{
    TValidateDataSet& errors = ValidateDataSet();
    if (errors.Active())
        errors.EmptyDataSet();
    if (Pending(FReservationMain))
        ValidateAllotments();
    if (!IgnoreProductConditions && (Pending(FReservation) || Pending(FReservationMain)))
        ValidateGuestRows();
    if (Loaded(FReservationRoomLine))
        ValidateRoomLines(IgnoreProductConditions);
    return !errors.Active() || errors.RecordCount() == 0;
}

void TReservationMX::ValidateAllotments()
{
    TBasicClient& heads = *FReservationMain->Client();
    auto& head = *FReservationMain->Properties;
    const TKeepPosition keep(heads);
    for (heads.First(); !heads.Eof(); heads.Next())
        if (head.AllotmentNumber() > 0 &&
            !TAllotmentHotelXTABFX::BelongsToHotel(head.AllotmentNumber(), head.FkCustomerHotel()))
            ValidateDataSet().ErrorAdd(FReservationMain->TableDef()->TableName(), heads.RecNo(),
                                       ReservationMXError::AllotmentWrongHotel, QStringLiteral("AllotmentNumber"));
}

void TReservationMX::ValidateGuestRows()
{
    if (!Loaded(FReservation))
        return;
    const int hotel = HeadHotelNumber();
    TBasicClient& rows = *FReservation->Client();
    const TKeepPosition keep(rows);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (FReservation->Properties->GuestNumber() > 0)
            ValidateProducts(FReservation->TableDef()->TableName(), rows.RecNo(), ProductPeriods(*FReservation), hotel,
                             ReservationMXError::GuestProductWrongHotel);
}

void TReservationMX::ValidateRoomLines(bool IgnoreProductConditions)
{
    const bool chain = TCentralOfficeSMX::CentralBookingType() == TCentralOfficeType::cotMPMS;
    TBasicClient& lines = *FReservationRoomLine->Client();
    auto& line = *FReservationRoomLine->Properties;
    const QString table = FReservationRoomLine->TableDef()->TableName();
    const TKeepPosition keep(lines);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // Without the head's hotel every pair look-up would fail: a load fault, not the user's.
        if (chain && !Loaded(FReservationMain))
            throw Exception(FReservationRoomLine->ClassName() +
                            QStringLiteral(".ValidateData.ValidateRoomLine: FReservationMain not assigned so we are "
                                           "missing a hotelnumber!"));
        const int hotel = HeadHotelNumber();
        const bool typeFound =
            chain ? TRoomTypeFX::Shared()->LocateX(QStringLiteral("RoomTypeNumber;HotelNumber"),
                                                   QList<Variant>{line.BookedTypeNumber(), hotel})
                  : TRoomTypeFX::Shared()->LocateX(QStringLiteral("RoomTypeNumber"), Variant(line.BookedTypeNumber()));
        if (!typeFound)
            ValidateDataSet().ErrorAdd(table, lines.RecNo(), ReservationMXError::RoomTypeUnknown,
                                       QStringLiteral("BookedTypeNumber"));
        if (line.RoomNumber() > 0) {
            const bool roomFound =
                chain ? TRoomFX::Shared()->LocateX(QStringLiteral("RoomNumber;HotelNumber"),
                                                   QList<Variant>{line.RoomNumber(), hotel})
                      : TRoomFX::Shared()->LocateX(QStringLiteral("RoomNumber"), Variant(line.RoomNumber()));
            if (!roomFound)
                ValidateDataSet().ErrorAdd(table, lines.RecNo(), ReservationMXError::RoomUnknown,
                                           QStringLiteral("RoomNumber"));
        }
        int guest = -1;
        if (!IgnoreProductConditions && GetGuestNumberFromLineNumber(line.LINENUMBER(), guest) && guest == 0)
            ValidateProducts(table, lines.RecNo(), ProductPeriods(*FReservationRoomLine), hotel,
                             ReservationMXError::RoomLineProductWrongHotel);
    }
}

void TReservationMX::ValidateProducts(const QString& ATableName, int ARecordNo,
                                      const QList<TReservationProductPeriod>& APeriods, int AHotelNumber,
                                      int AFirstCode)
{
    for (const TReservationProductPeriod& period : APeriods)
        for (const TReservationProductCondition condition :
             ProductConditionsFailed(period.Product, AHotelNumber, period.Start, period.End))
            ValidateDataSet().ErrorAdd(ATableName, ARecordNo, AFirstCode + int(condition), period.Column);
}

bool TReservationMX::ApplyData(bool IgnoreProductConditions)
{
    if (!ValidateData(IgnoreProductConditions))
        return false;
    if (!Applied(FReservationMain) || !Applied(FReservation) || !Applied(FReservationNote) ||
        !Applied(FReservationAddress))
        return false;
    const bool linesApplied = ApplyMode() == TApplyMode::amInsert
                                  ? Applied(FReservationRoomLine) && Applied(FReservationRoomLineXTab)
                                  : Applied(FReservationRoomLineXTab) && Applied(FReservationRoomLine);
    if (!linesApplied)
        return false;
    FReservation->UpdateArrivalAndDepartureGroup(0);
    if (FReservationMain)
        FModifyAllotment = false;
    // The work is written: the locks go with it (a lock that cannot be deleted now stays
    // listed for the next release).
    ReleaseLocksQuietly();
    return true;
}

bool TReservationMX::ApplyData()
{
    if (!FReservation)
        return true;
    return ApplyData(false);
}

namespace {

// The search column table's position of the head's cancellation number.
constexpr int CancellationNumberColumn = 22;

}   // namespace

QString TReservationMX::VisibleFieldNames(const QString& ASettingsName) const
{
    QString result = TBaseSearchMX::VisibleFieldNames(ASettingsName);
    if (!result.isEmpty())
        return result;
    for (std::size_t i = 0; i < ReservationSearchColumns.size(); ++i)
        if (ReservationListDefaultColumns.test(i))
            result += QLatin1Char(';') + ReservationSearchColumns[i].FieldName;
    return result + QLatin1Char(';');
}

TDataSet& TReservationMX::Halls()
{
    if (!FHalls) {
        FHalls = new THallFX(this, State());
        FHalls->Client()->Open();
    }
    return *FHalls->Client();
}

bool TReservationMX::ResolveExternalReferences()
{
    auto& criteria = static_cast<TSearchReservationCriteria&>(*GetCriteria());
    const QString confirmation = criteria.CRSConfirmation();
    const QString leg = criteria.CRSLegNo();
    const auto resolve = [&](const QList<TExternalRefPair>& APairs) {
        const QString found = TReservationExternalRefXtabMX::GetReferenceAndGuestNumbers(APairs);
        criteria.SetReferenceNo(found);
        if (found.isEmpty())
            FCRSNotFound = true;
    };
    const QString Confirmation = QStringLiteral("CONFIRMATION"), Leg = QStringLiteral("LEG");
    if (!confirmation.isEmpty() || !leg.isEmpty()) {
        if (leg.isEmpty())
            resolve({{Confirmation, confirmation}});
        else if (confirmation.isEmpty())
            resolve({{Leg, leg}});
        else
            resolve({{Confirmation, confirmation}, {Leg, leg}});
    }
    if (!criteria.CRSCancellation().isEmpty())
        resolve({{QStringLiteral("CANCEL"), criteria.CRSCancellation()}});
    return !FCRSNotFound;
}

bool TReservationMX::RefreshData()
{
    auto& criteria = static_cast<TSearchReservationCriteria&>(*GetCriteria());
    int reference = 0, guest = 0;
    const bool keep = Loaded(FReservation);
    if (keep) {
        reference = FReservation->Properties->ReferenceNumber();
        guest = FReservation->Properties->GuestNumber();
        FReservation->Reset();
    } else {
        delete FReservation;
        FReservation = new TReservationFX(this, State());
    }
    const QString hotels = criteria.HotelChoice() ? criteria.HotelChoice()->HotelCustomerNumbersSelected() : QString();
    const QString visible = VisibleFieldNames(PropSaverName());
    const auto isVisible = [&](const QString& AName) {
        return visible.isEmpty() || TString::PosCSV(AName, visible, 0, QStringLiteral(";")) > 0;
    };
    const auto columnName = [](int AIndex) { return ReservationSearchColumns[AIndex].FieldName; };

    // Look-up columns are made anew on every search: the previous ones go first.
    TTableDef& def = *FReservation->TableDef();
    for (const QString& name : {QStringLiteral("RoomType"), QStringLiteral("ConfRoom"), QStringLiteral("Hotel"),
                                QStringLiteral("Allotment"), QStringLiteral("Room"), QStringLiteral("Segment"),
                                QStringLiteral("POS")})
        def.DeleteAttribute(name);
    if (isVisible(QStringLiteral("RoomType")))
        FReservation->AddRoomTypeLookupField(*TRoomTypeFX::Shared()->ActiveDataset());
    if (isVisible(QStringLiteral("ConfRoom")))
        FReservation->AddConfRoomLookupField(Halls());
    if (!hotels.isEmpty() && isVisible(QStringLiteral("Hotel")))
        FReservation->AddHotelLookupField(*TCustomerFX::SharedHotels()->ActiveDataset());
    if (criteria.CancellationNumber() >= 1 || isVisible(QStringLiteral("Allotment")) ||
        isVisible(columnName(CancellationNumberColumn)))
        FReservation->AddAllotmentLookupField(*TAllotmentFX::Shared()->ActiveDataset());

    FCRSNotFound = false;
    if (!criteria.ReturnSpec()) {
        FReservation->AddRoomLookupField(*TRoomFX::Shared()->ActiveDataset());
        FReservation->AddSegmentLookupField(*TSegmentFX::Shared()->ActiveDataset());
        FReservation->AddPointOfSaleLookupField(*TPointOfSalesFX::Shared()->ActiveDataset());
        ResolveExternalReferences();
    }
    if (FCRSNotFound)
        return false;

    FReservation->SelectSearchResult(criteria, visible);
    if (!keep) {
        const QString referenceNo = criteria.ReferenceNo();
        const int slash = referenceNo.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            reference = referenceNo.left(slash).trimmed().toInt();
            bool number = false;
            guest = referenceNo.mid(slash + 1, 4).trimmed().toInt(&number);
            if (!number)
                guest = 0;
        } else {
            reference = referenceNo.trimmed().toInt();
            guest = -1;
        }
    }
    FReservation->ReloadDataset(reference, guest, true);
    return FReservation->Client()->RecordCount() > 0;
}
