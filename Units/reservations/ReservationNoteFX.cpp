#include "Units/reservations/ReservationNoteFX.h"

#include "Units/data/BasicClient.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

const QString& KeyFields()
{
    static const QString fields = VelkadoDef->ReservationNotes()->ReferenceNumber() + QLatin1Char(';') +
                                  VelkadoDef->ReservationNotes()->GuestNumber() + QLatin1Char(';') +
                                  VelkadoDef->ReservationNotes()->NotePage();
    return fields;
}

}   // namespace

int TReservationNoteFX::HotelColumnValue(int AHotelCustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsNotesPerHotel, 0) ? AHotelCustomerNumber : -1;
}

void TReservationNoteFX::SetProperties(int AReferenceNumber, int AGuestNumber, int ANotePage, int AHotelCustomerNumber)
{
    Properties->SetReferenceNumber(AReferenceNumber);
    Properties->SetGuestNumber(AGuestNumber);
    SetProperties(ANotePage, AHotelCustomerNumber);
}

void TReservationNoteFX::SetProperties(int ANotePage, int AHotelCustomerNumber)
{
    if (ANotePage != -1)
        Properties->SetNotePage(ANotePage);
    Properties->SetFK_HotelCustomerNumber(HotelColumnValue(AHotelCustomerNumber));
}

void TReservationNoteFX::SetProperties(int AReferenceNumber, int AGuestNumber, int ANotePage, const QString& AText,
                                       int AHotelCustomerNumber)
{
    SetProperties(AReferenceNumber, AGuestNumber, ANotePage, AHotelCustomerNumber);
    Properties->SetText(AText);
}

void TReservationNoteFX::CurrentGuest(int& AReferenceNumber, int& AGuestNumber)
{
    // An empty note set has no current row: its pages belong to the reservation and guest
    // row it was opened on.
    if (Client()->IsEmpty()) {
        const TTableDef* def = TableDef();
        const Variant reference = def->GetValues(VelkadoDef->ReservationNotes()->ReferenceNumber());
        const Variant guest = def->GetValues(VelkadoDef->ReservationNotes()->GuestNumber());
        AReferenceNumber = reference.IsNull() || reference.IsEmpty() ? 0 : reference.AsInteger();
        AGuestNumber = guest.IsNull() || guest.IsEmpty() ? 0 : guest.AsInteger();
        return;
    }
    AReferenceNumber = Properties->ReferenceNumber();
    AGuestNumber = Properties->GuestNumber();
}

QString TReservationNoteFX::GetNote(int PageIndex)
{
    if (!HasClient() || !Client()->Active())
        return {};
    int reference = 0, guest = 0;
    CurrentGuest(reference, guest);
    if (!Client()->Locate(KeyFields(), QList<Variant>{Variant(reference), Variant(guest), Variant(PageIndex)}))
        return {};
    return Properties->Text();
}

void TReservationNoteFX::SetNote(int PageIndex, const QString& ANote)
{
    if (!HasClient() || !Client()->Active())
        return;
    TBasicClient* client = Client();
    int reference = 0, guest = 0;
    CurrentGuest(reference, guest);
    if (client->Locate(KeyFields(), QList<Variant>{Variant(reference), Variant(guest), Variant(PageIndex)})) {
        client->Edit();
    } else {
        // A new page is kept for the hotel of the guest row's other pages.
        const int hotel = client->IsEmpty() ? HotelColumnValue(-1) : Properties->FK_HotelCustomerNumber();
        client->Append();
        Properties->SetReferenceNumber(reference);
        Properties->SetGuestNumber(guest);
        Properties->SetNotePage(PageIndex);
        Properties->SetFK_HotelCustomerNumber(hotel);
    }
    Properties->SetText(ANote);
    client->Post();
}

bool TReservationNoteFX::SelectWriteable()
{
    TSQLTableHintSet hints = TableHintSet();
    hints.Include(TSQLTableHint::sthRowLock);
    SetTableHintSet(hints);
    const QString notes = TableDef()->TableName();
    QStringList columns;
    for (int i = 0; i < TableDef()->Count(); ++i) {
        const TAttribute* a = TableDef()->Items(i);
        if (a->KeyNames.isEmpty())
            columns << notes + QLatin1Char('.') + a->FieldName;
    }
    const QString reservations = VelkadoDef->Reservations()->TableName();
    const QString reference = VelkadoDef->Reservations()->ReferenceNumber();
    const QString guest = VelkadoDef->Reservations()->GuestNumber();
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWriteable"),
                    QStringLiteral("SELECT @@spid AS MyId, ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(", %1.%2, %1.%3").arg(reservations, reference, guest));
    SelectSQL().Add(QStringLiteral("FROM ") + notes + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN %1%2ON %1.%3 = %4.%3 AND %1.%5 = %4.%5")
                        .arg(reservations, GetTableHintSQL(), reference, notes, guest));
    SelectSQL().EndUpdate();
    return false;
}

bool TReservationNoteFX::GetAllNote(int AReferenceNumber, int AGuestNumber, QString& ANote1, QString& ANote2,
                                    QString& ANote3, int AHotelCustomerNumber)
{
    ANote1.clear();
    ANote2.clear();
    ANote3.clear();
    TReservationNoteFX notes;
    notes.SetProperties(AReferenceNumber, AGuestNumber, -1, AHotelCustomerNumber);
    notes.Client()->Open();
    ANote1 = notes.GetNote(1);
    ANote2 = notes.GetNote(2);
    ANote3 = notes.GetNote(3);
    return true;
}

bool TReservationNoteFX::Exists(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APageIndex,
                                int AHotelCustomerNumber)
{
    TReservationNoteFX notes(nullptr, AState);
    notes.SetProperties(AReferenceNumber, AGuestNumber, APageIndex, AHotelCustomerNumber);
    notes.Open();
    return !notes.Eof();
}

void TReservationNoteFX::Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APageIndex,
                             const QString& ANoteText, int AHotelCustomerNumber)
{
    TReservationNoteFX notes(nullptr, AState);
    if (Exists(AState, AReferenceNumber, AGuestNumber, APageIndex, AHotelCustomerNumber)) {
        notes.SetProperties(AReferenceNumber, AGuestNumber, APageIndex, AHotelCustomerNumber);
        notes.Edit();
        notes.Properties->SetText(ANoteText);
    } else {
        notes.Insert();
        notes.SetProperties(AReferenceNumber, AGuestNumber, APageIndex, ANoteText, AHotelCustomerNumber);
    }
    notes.ExecSQL();
}
