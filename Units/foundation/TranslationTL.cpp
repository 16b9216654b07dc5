#include "Units/foundation/TranslationTL.h"

#include <QFile>
#include <QIODevice>

#include <memory>

namespace {

QString BuiltIn() { return QStringLiteral("EN"); }

struct TLanguageState {
    QHash<QString, QHash<QString, QString>> Texts;   // by language code, then identifier
    QString Current = BuiltIn();
};

// Units start and the language changes on the main thread only; other threads read the
// arrays, never this state.
TLanguageState& State()
{
    static TLanguageState state;
    return state;
}

std::unique_ptr<TRessourceHandlerList> SharedList;

QString NormalCode(const QString& ACode)
{
    return ACode.trimmed().toUpper();
}

QString Unescape(QStringView AText)
{
    QString result;
    result.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar ch = AText[i];
        if (ch == QLatin1Char('\\') && i + 1 < AText.size()) {
            const QChar next = AText[i + 1];
            if (next == QLatin1Char('r')) {
                result += QLatin1Char('\r');
                ++i;
                continue;
            }
            if (next == QLatin1Char('n')) {
                result += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                result += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        result += ch;
    }
    return result;
}

} // namespace

QString TResourceStrings::BuiltInLanguage()
{
    return BuiltIn();
}

QString TResourceStrings::Language()
{
    return State().Current;
}

bool TResourceStrings::SetLanguage(const QString& ACode)
{
    TLanguageState& state = State();
    const QString code = NormalCode(ACode);
    if (code.isEmpty() || code == BuiltIn()) {
        state.Current = BuiltIn();
        return true;
    }
    if (!state.Texts.contains(code)) {
        QFile file(QStringLiteral(":/languages/%1.txt").arg(code));
        if (!file.open(QIODevice::ReadOnly) || !AddTexts(code, file))
            return false;
    }
    state.Current = code;
    return true;
}

void TResourceStrings::AddTexts(const QString& ACode, const QHash<QString, QString>& ATexts)
{
    TLanguageState& state = State();
    const QString code = NormalCode(ACode);
    if (code.isEmpty() || code == BuiltIn())
        return;   // the built-in texts live in the code
    QHash<QString, QString>& texts = state.Texts[code];
    for (auto it = ATexts.cbegin(); it != ATexts.cend(); ++it)
        texts.insert(it.key(), it.value());
}

bool TResourceStrings::AddTexts(const QString& ACode, QIODevice& ASource)
{
    if (!ASource.isReadable())
        return false;
    const QString content = QString::fromUtf8(ASource.readAll());
    QHash<QString, QString> texts;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString text = Unescape(line.mid(eq + 1));
        if (!text.isEmpty())   // not translated yet
            texts.insert(line.left(eq).trimmed().toString(), text);
    }
    if (texts.isEmpty())
        return false;
    AddTexts(ACode, texts);
    return true;
}

QString TResourceStrings::Load(const TResString& AString)
{
    const QString builtIn = QString::fromUtf8(AString.Text);
    const TLanguageState& state = State();
    if (AString.Id == nullptr || state.Current == BuiltIn())
        return builtIn;
    const auto language = state.Texts.constFind(state.Current);
    if (language == state.Texts.cend())
        return builtIn;
    // A text the language lacks is shown in English rather than as an empty caption.
    return language->value(QString::fromLatin1(AString.Id), builtIn);
}

void TResourceStrings::Reset()
{
    TLanguageState& state = State();
    state.Texts.clear();
    state.Current = BuiltIn();
}

TRessourceHandlerList& TRessourceHandlerList::Shared()
{
    if (!SharedList)
        SharedList = std::make_unique<TRessourceHandlerList>();
    return *SharedList;
}

void TRessourceHandlerList::ChangeLanguage()
{
    if (!SharedList)
        return;
    for (TRessourceArrayHandler* handler : *SharedList)
        handler->Reload();
}

namespace TranslationTL {

void TUnitController::Initialization()
{
    SharedList.reset();
}

void TUnitController::Finalization()
{
    SharedList.reset();
}

} // namespace TranslationTL
