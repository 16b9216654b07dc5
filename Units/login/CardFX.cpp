#include "Units/login/CardFX.h"

#include "Units/data/BaseX.h"
#include "Units/settings/InsertedRow.h"

namespace {

// The length HostelCardGenerate pads a card number to.
constexpr int HostelCardNumberLength = 37;

}   // namespace

int TCardFX::CardAdd(TDbState* aState, const QString& aCardString, int aLogNumber, const QString& AControlNo)
{
    TCardFX fx(nullptr, aState);
    fx.Insert();
    fx.Properties->SetCardString(aCardString);
    fx.Properties->SetLogNumber(aLogNumber);
    fx.Properties->SetInactive(false);
    fx.Properties->SetControlNo(AControlNo);
    return ExecInsert(fx, QStringLiteral("CardAdd"));
}

bool TCardFX::CardExist(const QString& aCardString, int& PK_Card)
{
    TCardFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetCardString(aCardString);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY PK_Card DESC"));
    fx.Open();
    PK_Card = fx.IsEmpty() ? 0 : fx.Properties->PK_Card();
    return PK_Card > 0;
}

void TCardFX::CardUpdate(TDbState* aState, int PK_Card, const QString& aCardString)
{
    TCardFX fx(nullptr, aState);
    fx.Properties->SetPK_Card(PK_Card);
    fx.Edit();
    fx.Properties->SetCardString(aCardString);
    fx.ExecSQL(false, true);
}

bool TCardFX::GetCardString(int PK_Card, QString& CardString)
{
    TCardFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetPK_Card(PK_Card);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    CardString = fx.Properties->CardString();
    return true;
}

QString TCardFX::LikeLiteral(const QString& AText)
{
    QString result;
    result.reserve(AText.size());
    for (const QChar c : AText) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            result += QLatin1Char('[') + c + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

bool TCardFX::GetCardStringByCardNo(const QString& aCardNo, QString& CardString)
{
    CardString.clear();
    TBaseQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TCardFX.GetCardStringByCardNo*/DECLARE @CardNo VARCHAR(255)"));
    query.SQL().Add(QStringLiteral("SET @CardNo = :CardNo"));
    query.SQL().Add(QStringLiteral("SELECT CardString FROM dbo.Card WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("WHERE (CardString LIKE '%^%' + @CardNo + ' %'"));
    query.SQL().Add(QStringLiteral("       OR CardString LIKE ' %& ' + @CardNo + '?% ')"));
    query.SQL().Add(QStringLiteral("  AND (CardString LIKE ' %tpbc% ' OR CardString LIKE '%TPBC%')"));
    query.SQL().Add(QStringLiteral("ORDER BY LogNumber DESC"));
    query.ParamByName(QStringLiteral("CardNo")).SetAsString(LikeLiteral(aCardNo));
    query.Open();
    if (query.IsEmpty())
        return false;
    CardString = query.Fields(0)->AsString();
    return true;
}

QString TCardFX::GenerateCardString(const QString& aCardNumber, int APadTo)
{
    if (aCardNumber.isEmpty())
        return QString();
    QString stored;
    if (GetCardStringByCardNo(aCardNumber, stored))
        return stored;
    return QLatin1Char(';') + aCardNumber.rightJustified(APadTo, QLatin1Char('0')) + QLatin1Char('?');
}

QString TCardFX::DummyCardGenerate(const QString& aCardNumber)
{
    return GenerateCardString(aCardNumber, 0);
}

QString TCardFX::HostelCardGenerate(const QString& aCardNumber)
{
    return GenerateCardString(aCardNumber, HostelCardNumberLength);
}
