#include "Platform/rtl/Exception.h"

#include "Platform/rtl/Object.h"

Exception::Exception(const QString& msg) : FMessage(msg), FUtf8(msg.toUtf8()) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& msg)
{
    FMessage = msg;
    FUtf8 = msg.toUtf8();
}

QString Exception::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

QString ExceptionMessage(const std::exception& E)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&E))
        return ex->Message();
    return QString::fromUtf8(E.what());
}
