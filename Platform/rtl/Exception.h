#pragma once
// The base of every exception the program raises: a message, as the platform's Exception.
// The lowest piece of the run-time library besides the value types: it includes none of
// them, so that they and the formatting (SysUtils.h) can raise it. A caller of the
// formatting constructor includes VarRec.h (or SysUtils.h) for its arguments.
#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

class TVarRec;
using TVarRecs = QList<TVarRec>;

class Exception : public std::exception {
public:
    explicit Exception(const QString& msg);
    // CreateFmt: the message is Format(fmt, args); defined beside Format (Format.cpp).
    Exception(const QString& fmt, const TVarRecs& args);
    ~Exception() override;

    static Exception Create(const QString& msg) { return Exception(msg); }
    static Exception CreateFmt(const QString& fmt, const TVarRecs& args) { return Exception(fmt, args); }

    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& msg);
    QString ClassName() const;
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// The message of any exception: an Exception's Message, otherwise what() as UTF-8.
QString ExceptionMessage(const std::exception& E);

// Declares an exception class that adds nothing but its type, with the base's constructors.
#define VELKADO_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {                \
    public:                                   \
        using Base::Base;                     \
    }

// The platform's standard exception classes that the program catches by type.
VELKADO_DECLARE_EXCEPTION(EConvertError, Exception);
VELKADO_DECLARE_EXCEPTION(EArgumentException, Exception);
VELKADO_DECLARE_EXCEPTION(EListError, Exception);
VELKADO_DECLARE_EXCEPTION(EStringListError, EListError);
VELKADO_DECLARE_EXCEPTION(EIntOverflow, Exception);
VELKADO_DECLARE_EXCEPTION(ERangeError, Exception);
VELKADO_DECLARE_EXCEPTION(EOverflow, Exception);
VELKADO_DECLARE_EXCEPTION(EZeroDivide, Exception);
VELKADO_DECLARE_EXCEPTION(EVariantError, Exception);
VELKADO_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
VELKADO_DECLARE_EXCEPTION(EInOutError, Exception);
VELKADO_DECLARE_EXCEPTION(EFCreateError, EInOutError);
VELKADO_DECLARE_EXCEPTION(EFOpenError, EInOutError);
VELKADO_DECLARE_EXCEPTION(EInvalidCast, Exception);
VELKADO_DECLARE_EXCEPTION(EInvalidOperation, Exception);
// A silent exception: the operation was abandoned and the user was told already.
VELKADO_DECLARE_EXCEPTION(EAbort, Exception);
