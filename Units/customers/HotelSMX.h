#pragma once
// THotelSMX: a hotel's facts as reports print them: name, address, contact data, country,
// currency and capacity. In a database of several hotels (the central-office type cotMPMS)
// each hotel's facts are its own customer row and per-hotel settings; otherwise the
// database-wide settings describe the one hotel. Hotels are given by hotel number; one
// that no hotel has gives empty texts, 0 and false.
#include "Platform/rtl/Component.h"

#include <QString>

class THotelSMX : public TComponent {
public:
    using TComponent::TComponent;

    // Relaxed, an empty name becomes the names of all hotels.
    static QString HotelName(int AHotelNumber, bool ARelaxed);
    // In a database of several hotels, their names in the shared list's order joined by
    // ADelimiter; otherwise the hotel's name setting.
    static QString HotelNames(const QString& ADelimiter);
    static QString Address(int AHotelNumber);
    static QString ZipCode(int AHotelNumber);
    static QString City(int AHotelNumber);
    static QString PhoneNumber(int AHotelNumber);
    static QString CVRNumber(int AHotelNumber);
    // The hotel's default mail address; relaxed, or in a database of one hotel, the
    // setting hsEMail in its place.
    static QString EmailAddress(int AHotelNumber, bool ARelaxed);
    static QString JournalNumber(int AHotelNumber);
    static int CountryNumber(int AHotelNumber);
    static QString CountryCode(int AHotelNumber);
    static QString CurrencyCode(int AHotelNumber);
    // The hotel currency's number: the country's when the setting says -1.
    static int Currency();
    static bool GetNumberOfBeds(int AHotelNumber, int& ANumber);
    static bool GetNumberOfConferenceRooms(int AHotelNumber, int& ANumber);
    static bool GetNumberOfConferenceSquareMeters(int AHotelNumber, int& ANumber);
    static bool GetNumberOfConferenceParticipants(int AHotelNumber, int& ANumber);
    static bool GetNumberOfStars(int AHotelNumber, int& ANumber);
    // 0 when GetNumberOfBeds gives false.
    static int NumberOfBeds(int AHotelNumber);
};
