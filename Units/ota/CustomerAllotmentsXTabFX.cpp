#include "Units/ota/CustomerAllotmentsXTabFX.h"

void TCustomerAllotmentsXTabFX::SelectAllotment(int aCustomerNumber, int aHotelNumber)
{
    WhereSQL().Add(QStringLiteral("AND %1 = %2 AND %3 = %4")
                       .arg(VelkadoDef->CustomerAllotmentsXTab()->CustomerNumber())
                       .arg(aCustomerNumber)
                       .arg(VelkadoDef->CustomerAllotmentsXTab()->HotelNumber())
                       .arg(aHotelNumber));
}
