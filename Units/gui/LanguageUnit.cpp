#include "Units/gui/LanguageUnit.h"

#include "Platform/os/Paths.h"
#include "Platform/widgets/Application.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/FormCL.h"
#include "Units/login/LoginSMX.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <QWidget>
#include <array>
#include <stdexcept>

namespace {

constexpr uint32_t Crc32Polynomial = 0xEDB88320u;
constexpr int Crc32BlockSize = 32768;
const QString LanguagesFolderName = QStringLiteral("Languages");

struct TLanguageCode {
    int Language;
    const char* Code;
};
const std::array<TLanguageCode, 7> LanguageCodes = {{
    {6, "DA"}, {7, "DE"}, {LanguageEnglish, "EN"}, {20, "NO"}, {29, "SV"}, {31, "TR"}, {45, "EU"},
}};

const std::array<uint32_t, 256>& Crc32Table()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? Crc32Polynomial ^ (c >> 1) : c >> 1;
            t.at(n) = c;
        }
        return t;
    }();
    return table;
}

QString ProgramName()
{
    const QString executable = os::ExecutablePath();
    return executable.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(executable).completeBaseName();
}

// The files of the language in the Languages folder and its subfolders: program name,
// anything, ".", the code.
QStringList LanguageFiles(int ALanguage)
{
    QStringList files;
    const QString code = GetLanguageCode(ALanguage);
    if (code.isEmpty())
        return files;
    QDirIterator it(LanguagesFolder(), {ProgramName() + QStringLiteral("*.") + code}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The catalogue the program carries for a language code; throws when there is none.
QByteArray CatalogueResource(const QString& ACode)
{
    QFile resource(QStringLiteral(":/languages/") + ACode + QStringLiteral(".txt"));
    if (ACode.isEmpty() || !resource.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Resource %1 not found").arg(ACode).toStdString());
    return resource.readAll();
}

// Written whole or not at all.
bool WriteWhole(const QString& AFileName, const QByteArray& ABytes)
{
    QSaveFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size() && file.commit();
}

void LogError(const QString& AText, const QString& ANames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, QStringLiteral("LanguageChange"), AText, ANames, AValues,
                 TParamPrintStyle::ppsBasic);
}

QString UserName()
{
    return GetLoginSMX().UserName();
}

// Leaves the log's method when the switch ends, whatever happens.
class TLogMethod {
public:
    TLogMethod() : FLog(ProcessLog())
    {
        if (FLog)
            FLog->MethodEnter(QStringLiteral("LanguageChange"));
    }
    ~TLogMethod()
    {
        if (FLog)
            FLog->MethodExit();
    }
    TLogMethod(const TLogMethod&) = delete;
    TLogMethod& operator=(const TLogMethod&) = delete;

private:
    TAbstractLogBase* FLog;
};

}   // namespace

QString GetLanguageCode(int ALanguage)
{
    for (const TLanguageCode& entry : LanguageCodes)
        if (entry.Language == ALanguage)
            return QString::fromLatin1(entry.Code);
    return QString();
}

QString LanguagesFolder()
{
    return os::ProgramDataFolder() + QLatin1Char('/') + LanguagesFolderName;
}

QString TranslationFileName(int ALanguage)
{
    QString result = LanguagesFolder() + QLatin1Char('/') + ProgramName() + QLatin1Char('.') + GetLanguageCode(ALanguage);
    QDateTime newest;
    for (const QString& file : LanguageFiles(ALanguage)) {
        const QDateTime time = QFileInfo(file).lastModified();
        if (!newest.isValid() || time > newest) {
            newest = time;
            result = file;
        }
    }
    return result;
}

void DeleteTranslationFiles(int ALanguage)
{
    for (const QString& file : LanguageFiles(ALanguage))
        QFile::remove(file);
}

QString NewTranslationFileName(int ALanguage)
{
    return LanguagesFolder() + QLatin1Char('/') + ProgramName() + QLatin1Char('_') +
           QUuid::createUuid().toString(QUuid::WithBraces) + QLatin1Char('.') + GetLanguageCode(ALanguage);
}

void Crc32Update(const void* ABuffer, int64_t ACount, uint32_t& ACrc)
{
    const auto* bytes = static_cast<const unsigned char*>(ABuffer);
    const auto& table = Crc32Table();
    for (int64_t i = 0; i < ACount; ++i)
        ACrc = table.at((ACrc ^ bytes[i]) & 0xFFu) ^ (ACrc >> 8);
}

void FileCrc32(const QString& AFileName, uint32_t& ACrc, int64_t& ALength, int& AIOResult)
{
    ACrc = 0xFFFFFFFFu;
    ALength = 0;
    AIOResult = 0;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        AIOResult = int(file.error());
        ACrc = ~ACrc;
        return;
    }
    QByteArray block;
    while (!(block = file.read(Crc32BlockSize)).isEmpty()) {
        Crc32Update(block.constData(), block.size(), ACrc);
        ALength += block.size();
    }
    if (file.error() != QFileDevice::NoError)
        AIOResult = int(file.error());
    ACrc = ~ACrc;
}

void StreamCrc32(QIODevice& AStream, uint32_t& ACrc, int& AIOResult)
{
    ACrc = 0xFFFFFFFFu;
    AIOResult = 0;
    AStream.seek(0);
    QByteArray block;
    while (!(block = AStream.read(Crc32BlockSize)).isEmpty())
        Crc32Update(block.constData(), block.size(), ACrc);
    ACrc = ~ACrc;
}

uint32_t Crc32(const QByteArray& ABytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    Crc32Update(ABytes.constData(), ABytes.size(), crc);
    return ~crc;
}

bool TranslationFileDiffers(const QString& AFileName, const QByteArray& ACatalogue)
{
    uint32_t crc = 0;
    int64_t length = 0;
    int ioResult = 0;
    FileCrc32(AFileName, crc, length, ioResult);
    return crc != Crc32(ACatalogue);
}

bool LoadTranslationModule(const QString& AFileName)
{
    const QString code = QFileInfo(AFileName).suffix().toUpper();
    QFile file(AFileName);
    if (file.open(QIODevice::ReadOnly) && TResourceStrings::AddTexts(code, file) && TResourceStrings::SetLanguage(code))
        return true;
    LogError(QStringLiteral("Resource DLL could not be loaded"), QStringLiteral("User;FileName"),
             TConstArray{UserName(), AFileName});
    return false;
}

bool ReadFormResources(QWidget* AInstance)
{
    if (!AInstance)
        return false;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(AInstance, &change);
    return true;
}

void RereadOpenForms()
{
    QWidget* main = TApplication::MainForm();
    if (main)
        TTForm::LockWindowDraw(main, 0);
    for (QWidget* form : QApplication::topLevelWidgets())
        if (form->isVisible() || form == main)
            ReadFormResources(form);
    if (main)
        TTForm::LockWindowDraw(main, 1);
}

int LanguageChange(int ALanguage, bool AReinitForms)
{
    const TLogMethod method;
    const QString code = GetLanguageCode(ALanguage);
    QString path = TranslationFileName(ALanguage);
    int result = lcSwitched;
    if (ALanguage != LanguageEnglish) {
        try {
            const QByteArray catalogue = CatalogueResource(code);
            if (catalogue.isEmpty()) {
                result = lcNoResource;
            } else {
                QDir().mkpath(QFileInfo(path).absolutePath());
                if (!QFileInfo::exists(path) || TranslationFileDiffers(path, catalogue)) {
                    DeleteTranslationFiles(ALanguage);
                    if (!WriteWhole(path, catalogue)) {
                        path = NewTranslationFileName(ALanguage);
                        if (!WriteWhole(path, catalogue))
                            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
                        LogError(QStringLiteral("Resource DLL was locked. New one created!"),
                                 QStringLiteral("User;ID;Code;FileName"), TConstArray{UserName(), ALanguage, code, path});
                    }
                }
            }
        } catch (const std::exception& e) {
            LogError(QStringLiteral("Error extracting Resource DLL"), QStringLiteral("User;ID;Code;FileName;E"),
                     TConstArray{UserName(), ALanguage, code, path, QString::fromUtf8(e.what())});
            result = lcNoResource;
        }
    }
    if (result == lcSwitched) {
        if (code.isEmpty() || ALanguage == LanguageEnglish)
            TResourceStrings::SetLanguage(TResourceStrings::BuiltInLanguage());
        else if (!LoadTranslationModule(path))
            result = lcLoadFailed;
    }
    if (result == lcSwitched) {
        if (AReinitForms)
            RereadOpenForms();
        GetNotificationSMX().DoNotify(nullptr, TNotificationType::ntLanguageChanged, nullptr);
    }
    return result;
}
