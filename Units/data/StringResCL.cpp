#include "Units/data/StringResCL.h"

QString TStringRes::ReservationStatusToCSV(const TReservationStatusSet& AStatusSet)
{
    return OrdinalsToCSV(AStatusSet, 10);
}

QString TStringRes::SmokerToStr(TSmokerStatus ASmoker)
{
    switch (ASmoker) {
    case TSmokerStatus::ssNotSmoker: return QStringLiteral("No");
    case TSmokerStatus::ssSmoker: return QStringLiteral("Yes");
    default: return QStringLiteral("Unknown");
    }
}

TSmokerStatus TStringRes::StrToSmoker(const QString& AString)
{
    if (AString.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return TSmokerStatus::ssNotSmoker;
    if (AString.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return TSmokerStatus::ssSmoker;
    return TSmokerStatus::ssUnknown;
}

bool TStringRes::SplitReservationNumber(const QString& AResNo, const QString& ADelimiter, int& AReferenceNumber,
                                        int& AGuestNumber)
{
    AReferenceNumber = -999;
    AGuestNumber = -1;
    const int p = ADelimiter.isEmpty() ? -1 : AResNo.indexOf(ADelimiter);
    if (p >= 0) {
        bool ok = false;
        const int reference = AResNo.left(p).toInt(&ok);
        AReferenceNumber = ok ? reference : -999;
        // The last (length - position) characters, position counted from 1.
        const int guest = AResNo.right(AResNo.size() - (p + 1)).toInt(&ok);
        AGuestNumber = ok ? guest : -1;
    }
    return AReferenceNumber >= -998 && AGuestNumber >= 0;
}
