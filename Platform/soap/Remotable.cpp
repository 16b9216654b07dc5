#include "Platform/soap/Remotable.h"

#include "Platform/soap/SoapXml.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace soap {

namespace {

ESoapError NoValue(const QString& AWhat, const QString& AText, const char* AType)
{
    return ESoapError(QStringLiteral("\"%1\" holds \"%2\", which is no %3.").arg(AWhat, AText.left(80), QLatin1String(AType)));
}

QByteArray WithoutWhitespace(const QString& AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (QChar c : AText) {
        if (c.isSpace())
            continue;
        // Anything beyond Latin-1 is no base64 digit; '*' fails the decoding below.
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '*');
    }
    return bytes;
}

}   // namespace

QString TSoapRoots::Resolve(const TSoapUri& AUri) const
{
    if (AUri.Root.isEmpty())
        return AUri.Path;
    const QString root = FValues.value(AUri.Root);
    if (root.isEmpty())
        throw ESoapError(QStringLiteral("The namespace root \"%1\" has no value.").arg(AUri.Root));
    // One slash between the root and the path, however the root's value ends.
    QString value = root;
    while (value.endsWith(QLatin1Char('/')) && AUri.Path.startsWith(QLatin1Char('/')))
        value.chop(1);
    return value + AUri.Path;
}

QString TSoapEnumType::Text(int AOrdinal) const
{
    if (AOrdinal < 0 || AOrdinal >= FValues.size())
        throw ESoapError(QStringLiteral("%1 has no value of ordinal %2.").arg(FName).arg(AOrdinal));
    return FValues.at(AOrdinal);
}

// ---------------------------------------------------------------------------------------
QString SoapText(const QString& AValue)
{
    return AValue;
}

QString SoapText(qint32 AValue)
{
    return QString::number(AValue);
}

QString SoapText(quint32 AValue)
{
    return QString::number(AValue);
}

QString SoapText(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString SoapText(double AValue)
{
    if (std::isnan(AValue))
        return QStringLiteral("NaN");
    if (std::isinf(AValue))
        return AValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(AValue, 'g', QLocale::FloatingPointShortest);
}

QString SoapText(const QDateTime& AValue)
{
    if (!AValue.isValid())
        throw ESoapError(QStringLiteral("A date-time to send is not valid."));
    // A local time goes with its offset, so that the receiver reads the same moment.
    const QDateTime moment = AValue.timeSpec() == Qt::UTC ? AValue : AValue.toOffsetFromUtc(AValue.offsetFromUtc());
    return moment.toString(moment.time().msec() != 0 ? Qt::ISODateWithMs : Qt::ISODate);
}

QString SoapText(const QByteArray& AValue)
{
    return QString::fromLatin1(AValue.toBase64());
}

int SoapParseEnum(const TSoapEnumType& AType, const QString& AText, const QString& AWhat)
{
    const int ordinal = int(AType.Values().indexOf(AText.trimmed()));
    if (ordinal < 0)
        throw ESoapError(QStringLiteral("\"%1\" holds \"%2\", which is no value of %3.").arg(AWhat, AText.left(80), AType.Name()));
    return ordinal;
}

void SoapParse(const QString& AText, const QString&, QString& AValue)
{
    AValue = AText;
}

void SoapParse(const QString& AText, const QString& AWhat, qint32& AValue)
{
    bool ok = false;
    const qint32 value = AText.trimmed().toInt(&ok);
    if (!ok)
        throw NoValue(AWhat, AText, "32-bit integer");
    AValue = value;
}

void SoapParse(const QString& AText, const QString& AWhat, quint32& AValue)
{
    bool ok = false;
    const QString text = AText.trimmed();
    const quint32 value = text.toUInt(&ok);
    if (!ok || text.startsWith(QLatin1Char('-')))
        throw NoValue(AWhat, AText, "unsigned 32-bit integer");
    AValue = value;
}

void SoapParse(const QString& AText, const QString& AWhat, bool& AValue)
{
    const QString text = AText.trimmed();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        AValue = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        AValue = false;
    else
        throw NoValue(AWhat, AText, "Boolean");
}

void SoapParse(const QString& AText, const QString& AWhat, double& AValue)
{
    const QString text = AText.trimmed();
    if (text == QLatin1String("INF")) {
        AValue = std::numeric_limits<double>::infinity();
        return;
    }
    if (text == QLatin1String("-INF")) {
        AValue = -std::numeric_limits<double>::infinity();
        return;
    }
    if (text == QLatin1String("NaN")) {
        AValue = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw NoValue(AWhat, AText, "number");
    AValue = value;
}

void SoapParse(const QString& AText, const QString& AWhat, QDateTime& AValue)
{
    const QDateTime value = QDateTime::fromString(AText.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid())
        throw NoValue(AWhat, AText, "date-time");
    AValue = value;
}

void SoapParse(const QString& AText, const QString& AWhat, QByteArray& AValue)
{
    const auto decoded = QByteArray::fromBase64Encoding(WithoutWhitespace(AText), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw NoValue(AWhat, AText, "base64 text");
    AValue = *decoded;
}

// ---------------------------------------------------------------------------------------
void TSoapSlot::Write(TSoapXmlWriter& AWriter, const TRemotableField& AField, const QString& AOwnerUri) const
{
    if (!IsSet() && !AField.AlwaysWritten)
        return;
    const QString uri = detail::ElementUri(AWriter, AField.Namespace, AOwnerUri);
    if (IsNil()) {
        if (!AField.Nillable)
            throw ESoapError(QStringLiteral("\"%1\" cannot be nil.").arg(AField.Name));
        AWriter.Start(uri, AField.Name);
        AWriter.Nil();
        AWriter.End();
        return;
    }
    WriteValue(AWriter, AField, uri);
}

void TSoapSlot::Read(const TSoapElement& AElement, const TRemotableField& AField)
{
    if (AElement.Nil)
        SetNil();
    else
        ReadValue(AElement, AField);
}

// ---------------------------------------------------------------------------------------
TRemotableClass::TRemotableClass(QString AXmlName, TSoapUri ANamespace, QList<TRemotableField> AFields,
                                 std::function<std::unique_ptr<TRemotable>()> ACreate)
    : FXmlName(std::move(AXmlName)), FNamespace(std::move(ANamespace)), FFields(std::move(AFields)), FCreate(std::move(ACreate))
{
}

const TRemotableField* TRemotableClass::FieldNamed(QStringView AName) const
{
    for (const TRemotableField& field : FFields)
        if (field.Name == AName)
            return &field;
    return nullptr;
}

TRemotable::~TRemotable() = default;

// ---------------------------------------------------------------------------------------
ERemotableException::ERemotableException() : Exception(QString()) {}

ERemotableException::ERemotableException(const QString& AMessage) : Exception(AMessage) {}

const TRemotableClass& ERemotableException::Class()
{
    static const auto c = TRemotableClass::Of<ERemotableException>(QString(), {}, {});
    return c;
}

const TRemotableClass& ERemotableException::RemotableClass() const
{
    return Class();
}

void ERemotableException::Raise()
{
    throw std::move(*this);
}

}   // namespace soap
