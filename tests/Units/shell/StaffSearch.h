#pragma once
// A small concrete search over staff, as a domain supplies one: its criteria object, its
// manager (TPersonnelFX::SelectForSearch), its editing unit. The search windows' tests run
// the search frame on it.
#include "Units/data/BasicClient.h"
#include "Units/foundation/BaseCriteria.h"
#include "Units/gui/HotelSelect.h"
#include "Units/login/PersonnelFX.h"
#include "Units/search/BaseSearchMX.h"

class TStaffCriteria : public TBaseCriteria {
public:
    using TBaseCriteria::TBaseCriteria;
    QString FirstName, LastName, UserID;
    bool Exist() override { return !FirstName.isEmpty() || !LastName.isEmpty() || !UserID.isEmpty(); }
};

class TStaffSearchMX : public TBaseSearchMX {
public:
    TStaffSearchMX(TComponent* AOwner, TDbState* AState, const QString& APropSaverName, int ASubType)
        : TBaseSearchMX(AOwner, AState, APropSaverName, TRecentlyUsedObjectTypes::RecentPersonel, ASubType,
                        FXClass<TPersonnelFX>())
    {
        FStaff = static_cast<TPersonnelFX*>(MasterFX());
    }

    TPersonnelFX* Staff() const { return FStaff; }
    int Searches = 0;
    QString LastVisibleFields;

    bool RefreshData() override
    {
        ++Searches;
        auto* criteria = static_cast<TStaffCriteria*>(Criteria());
        LastVisibleFields = VisibleFieldNames(PropSaverName());
        FStaff->Client()->Close();
        FStaff->SelectForSearch(QString(), false, criteria->BooleanFunction(), criteria->FirstName,
                                criteria->LastName, criteria->UserID, QString(), QString(), LastVisibleFields);
        FStaff->Client()->Open();
        return !FStaff->Client()->IsEmpty();
    }

protected:
    TBaseCriteria* GetCriteria() override
    {
        if (!FSearchCriteria)
            FSearchCriteria = std::make_unique<TStaffCriteria>();
        return FSearchCriteria.get();
    }

private:
    TPersonnelFX* FStaff = nullptr;
};

class TStaffSearchXX : public TBaseSearchXX {
public:
    TStaffSearchXX(TComponent* AOwner, const QString& APropSaverName)
        : TBaseSearchXX(AOwner, false, APropSaverName, TRecentlyUsedObjectTypes::RecentPersonel)
    {
        FMX = new TStaffSearchMX(this, State(), APropSaverName, -1);
    }
    TStaffSearchMX* Staff() { return static_cast<TStaffSearchMX*>(FMX); }

protected:
    TBaseSearchMX* GetMX() override { return FMX; }
};

