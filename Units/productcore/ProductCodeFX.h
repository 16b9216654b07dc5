#pragma once
// TProductCodeFX: what the three code tables that classify products (product types, sub-types
// and pension types) share: their rows listed by sort number, then name, the name of one code,
// and one process-wide list each that their units hold.
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"

#include <QString>
#include <memory>

template <typename TBase>
class TProductCodeFX : public TBase {
public:
    explicit TProductCodeFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBase(AOwner, AState)
    {
        this->TableDef()->GetItem(QStringLiteral("SortNumber"))->SortNumber = 1;
        this->TableDef()->GetItem(QStringLiteral("Text"))->SortNumber = 2;
    }

protected:
    // The Text of the code numbered ANumber in ATable (key AKeyColumn, bound as "p" and the
    // key's name); empty when there is none. The comment names the query's class and
    // AOperation.
    static QString CodeText(const QString& AOperation, const QString& ATable, const QString& AKeyColumn, int ANumber)
    {
        TExtSQLQuery query(nullptr, TXState::GetDefaultState());
        query.SQL().Add(QStringLiteral("/*") + query.ClassName() + u'.' + AOperation + QStringLiteral("*/ SELECT Text FROM ") +
                        ATable + QStringLiteral(" WITH (NOLOCK)"));
        query.SQL().Add(QStringLiteral("WHERE ") + AKeyColumn + QStringLiteral(" = :p") + AKeyColumn);
        query.ParamByName(QStringLiteral("p") + AKeyColumn).SetAsInteger(ANumber);
        query.Open();
        return query.IsEmpty() || query.Fields(0)->IsNull() ? QString() : query.Fields(0)->AsString();
    }

    // The unit's list in AHolder: made on the default state and opened on first use.
    template <typename T>
    static T* SharedIn(std::unique_ptr<T>& AHolder)
    {
        if (!AHolder) {
            auto made = std::make_unique<T>();
            made->Client()->Open();
            AHolder = std::move(made);
        }
        return AHolder.get();
    }
};
