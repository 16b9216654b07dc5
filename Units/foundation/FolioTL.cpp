#include "Units/foundation/FolioTL.h"

TFolioTypeSet StrToFolioTypeSet(const QString& AText, bool AThreeIsTable)
{
    TFolioTypeSet result;
    const auto has = [&](char ADigit) { return AText.contains(QLatin1Char(ADigit)); };
    if (has('0'))
        result.Include(TFolioType::ftSales);
    if (has('1'))
        result.Include(TFolioType::ftInvoice);
    if (has('2'))
        result.Include(TFolioType::ftRoom);
    if (has('3'))
        result.Include(AThreeIsTable ? TFolioType::ftTable : TFolioType::ftHall);
    if (has('4'))
        result.Include(TFolioType::ftTable);
    return result;
}
