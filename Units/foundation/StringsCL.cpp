#include "Units/foundation/StringsCL.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/FolioTL.h"

#include <QCoreApplication>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace {

struct TOrdinalText {
    int Ordinal;
    const char* Text;
};

// The folio types a user may choose; hall, main and the markers for none and an invalid
// reservation are not offered.
constexpr TFolioType ChoosableFolioTypes[] = {
    TFolioType::ftSales,
    TFolioType::ftInvoice,
    TFolioType::ftRoom,
    TFolioType::ftTable,
};

constexpr TOrdinalText ChoosablePaymentTypes[] = {
    {int(TPaymentType::ptLedger), "Ledger"},
    {int(TPaymentType::ptVoucher), "Voucher"},
    {int(TPaymentType::ptCash), "Cash"},
    {int(TPaymentType::ptCreditCard), "CreditCard"},
    {int(TPaymentType::ptTransfer), "Transfer"},
    {int(TPaymentType::ptCurrency), "Currency"},
    {int(TPaymentType::ptOther), "Other"},
    {int(TPaymentType::ptTips), "Cash+"},
    {int(TPaymentType::ptReceivedDeposit), "Received deposit"},
    {int(TPaymentType::ptGiftCertificateRedeem), "Gift Cert. Redeem"},
    {int(TPaymentType::ptChargeCard), "Velkado Payment Card"},
    {int(TPaymentType::ptAccountReceivable), "Acc. Receivable"},
    {int(TPaymentType::ptNoCredit), "No credit"},
    {int(TPaymentType::ptBonus), "Bonus"},
};

void FillOrdinalTexts(TStrings& AList, const TOrdinalText* ABegin, const TOrdinalText* AEnd)
{
    AList.BeginUpdate();
    try {
        AList.Clear();
        for (const TOrdinalText* p = ABegin; p != AEnd; ++p)
            AList.AddObject(QString::fromLatin1(p->Text), TTStrings::IntToObject(p->Ordinal));
    } catch (...) {
        AList.EndUpdate();
        throw;
    }
    AList.EndUpdate();
}

// The text before a first character 0.
QStringView UpToNul(const QString& s)
{
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? QStringView(s) : QStringView(s).left(nul);
}

bool ReadInteger(QStringView AText, int& AValue)
{
    const QString trimmed = Trim(AText.toString());
    return !trimmed.isEmpty() && TryStrToInt(trimmed, AValue);
}

class TNumberCollector {
public:
    explicit TNumberCollector(std::vector<int>& ANumbers) : FNumbers(ANumbers) {}

    void AddOne(int AValue)
    {
        if (FNumbers.size() >= size_t(TTStrings::MaxNumbers))
            throw ENumberListTooLong(
                QStringLiteral("The number list holds more than %1 numbers").arg(TTStrings::MaxNumbers));
        FNumbers.push_back(AValue);
    }

    void AddRange(int ALow, int AHigh, QChar AContDelimiter)
    {
        const int64_t count = int64_t(AHigh) - int64_t(ALow) + 1;
        if (int64_t(FNumbers.size()) + count > TTStrings::MaxNumbers)
            throw ENumberListTooLong(QStringLiteral("The number range %1%2%3 holds %4 numbers; a number list "
                                                    "may hold at most %5")
                                         .arg(ALow)
                                         .arg(AContDelimiter)
                                         .arg(AHigh)
                                         .arg(count)
                                         .arg(TTStrings::MaxNumbers));
        FNumbers.reserve(FNumbers.size() + size_t(count));
        for (int64_t v = ALow; v <= AHigh; ++v)
            FNumbers.push_back(int(v));
    }

private:
    std::vector<int>& FNumbers;
};

// Expands the number list into ANumbers. False when AStr holds a character that is
// not allowed (ANumbers then stays empty).
bool ExpandNumbers(const QString& AStr, QChar ADelimiter, QChar AContDelimiter, std::vector<int>& ANumbers)
{
    for (const QChar ch : AStr) {
        if (ch != QLatin1Char(' ') && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != ADelimiter
            && ch != AContDelimiter)
            return false;
    }
    TNumberCollector collector(ANumbers);
    const QStringView all(AStr);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype next = all.indexOf(ADelimiter, pos);
        const QStringView element = next < 0 ? all.mid(pos) : all.mid(pos, next - pos);
        pos = next < 0 ? all.size() : next + 1;
        if (element.isEmpty())
            break;   // an empty element ends the list

        QStringView rest = element;
        const qsizetype cont = element.indexOf(AContDelimiter);
        if (cont >= 0) {
            const QStringView low = element.left(cont);
            rest = element.mid(cont + 1);
            const qsizetype cont2 = rest.indexOf(AContDelimiter);
            const QStringView high = cont2 < 0 ? rest : rest.left(cont2);
            rest = cont2 < 0 ? QStringView() : rest.mid(cont2 + 1);
            int lowValue = 0;
            int highValue = 0;
            if (ReadInteger(low, lowValue) && ReadInteger(high, highValue) && lowValue <= highValue)
                collector.AddRange(lowValue, highValue, AContDelimiter);
        }
        // What is left ("9" of "5-8-9", or the whole element without a range) counts
        // only when it reads as an integer.
        int value = 0;
        if (ReadInteger(rest, value))
            collector.AddOne(value);
    }
    return true;
}

// False when building fails for any reason but the size limit, which reaches the caller.
bool TryExpandNumbers(const QString& AStr, QChar ADelimiter, QChar AContDelimiter, std::vector<int>& ANumbers)
{
    try {
        ExpandNumbers(AStr, ADelimiter, AContDelimiter, ANumbers);
        return true;
    } catch (const ENumberListTooLong&) {
        throw;
    } catch (...) {
        return false;
    }
}

}   // namespace

QString TTStrings::ToCSV(const TStrings& AStrings, const QString& ASeparator, const QString& APrefix,
                         const QString& ASuffix)
{
    const int n = AStrings.Count();
    if (n == 0)
        return QString();
    QString result = APrefix;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            result += ASeparator;
        result += AStrings.Strings(i);
    }
    result += ASuffix;
    return result;
}

void TTStrings::Trim(TStrings& S)
{
    for (int i = 0; i < S.Count(); ++i)
        S.SetStrings(i, ::Trim(S.Strings(i)));
}

void TTStrings::TrimLeft(TStrings& S)
{
    for (int i = 0; i < S.Count(); ++i)
        S.SetStrings(i, ::TrimLeft(S.Strings(i)));
}

void TTStrings::TrimRight(TStrings& S)
{
    for (int i = 0; i < S.Count(); ++i)
        S.SetStrings(i, ::TrimRight(S.Strings(i)));
}

bool TTStrings::StrInStr(const QString& AStr, const QString& AStrComp)
{
    const QStringView needle = UpToNul(AStr);
    const QStringView haystack = UpToNul(AStrComp);
    if (needle.isEmpty() || haystack.isEmpty())
        return false;
    return haystack.contains(needle, Qt::CaseSensitive);
}

bool TTStrings::StrInStringList(const QString& AStr, const TStrings& AStringList)
{
    for (int i = 0; i < AStringList.Count(); ++i)
        if (StrInStr(AStr, AStringList.Strings(i)))
            return true;
    return false;
}

QString TTStrings::StripLine(const QString& Value, int LineCount, bool DirectionFwd)
{
    TStringList lines;
    lines.SetText(Value);
    const int count = lines.Count();
    if (LineCount < count) {
        if (DirectionFwd) {
            for (int i = 0; i < LineCount; ++i)
                lines.Delete(0);
        } else {
            // Backward drops one line more than forward does; callers rely on it.
            for (int i = 0; i <= LineCount && lines.Count() > 0; ++i)
                lines.Delete(lines.Count() - 1);
        }
    }
    lines.SetLineBreak(QStringLiteral("\r\n"));
    return lines.Text();
}

void TTStrings::AddFolioType(TStrings& Value)
{
    Value.BeginUpdate();
    try {
        Value.Clear();
        for (TFolioType folioType : ChoosableFolioTypes)
            Value.AddObject(FolioTypeTexts[size_t(folioType)], IntToObject(int(folioType)));
    } catch (...) {
        Value.EndUpdate();
        throw;
    }
    Value.EndUpdate();
}

void TTStrings::AddPaymentType(TStrings& Value)
{
    FillOrdinalTexts(Value, std::begin(ChoosablePaymentTypes), std::end(ChoosablePaymentTypes));
}

bool TTStrings::ExtractAppParms(TStringList* AParam)
{
    if (AParam == nullptr)
        return false;
    QStringList arguments;
    if (QCoreApplication::instance() != nullptr)
        arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();   // the program itself
    return ExtractAppParms(AParam, arguments);
}

bool TTStrings::ExtractAppParms(TStringList* AParam, const QStringList& AArguments)
{
    if (AParam == nullptr)
        return false;
    bool added = false;
    for (const QString& argument : AArguments) {
        if (argument.contains(QLatin1Char('/'))) {
            AParam->Add(argument.mid(1));
            added = true;
        }
    }
    return added;
}

void TTStrings::FreeObjects(TStrings& AStrings)
{
    for (int i = 0; i < AStrings.Count(); ++i) {
        TObject* object = AStrings.Objects(i);
        AStrings.SetObjects(i, nullptr);   // cleared first, so an owning list cannot free it again
        delete object;
    }
}

int TTStrings::GetIdByNameDef(const TStrings& S, const QString& AStr, int Default)
{
    const int index = S.IndexOf(AStr);
    return index >= 0 ? ObjectToInt(S.Objects(index)) : Default;
}

std::unique_ptr<TStringList> TTStrings::GetNumbersStringList(const QString& AStr, QChar ADelimiter,
                                                             QChar AContDelimiter)
{
    std::vector<int> numbers;
    if (!TryExpandNumbers(AStr, ADelimiter, AContDelimiter, numbers))
        return nullptr;
    try {
        auto list = std::make_unique<TStringList>();
        list->BeginUpdate();
        for (const int number : numbers)
            list->Add(QString::number(number));
        list->EndUpdate();
        return list;
    } catch (...) {
        return nullptr;
    }
}

QString TTStrings::GetNumbers(const QString& AStr, QChar ADelimiter, QChar AContDelimiter)
{
    std::vector<int> numbers;
    if (!TryExpandNumbers(AStr, ADelimiter, AContDelimiter, numbers))
        return QString();
    // Decimal integers never need the quotes of a comma text.
    QString result;
    result.reserve(qsizetype(numbers.size()) * 7);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            result += QLatin1Char(',');
        result += QString::number(numbers[i]);
    }
    return result;
}

TObject* TTStrings::IntToObject(int AValue)
{
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(AValue));
}

int TTStrings::ObjectToInt(const TObject* AObject)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(AObject));
}
