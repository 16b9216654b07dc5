#pragma once
// FormatFloat masks and FormatDateTime patterns read once: an export or report that writes
// many values under one mask keeps it parsed instead of reading its text for every value.
// FormatFloat, FormatCurr and FormatDateTime are these, made for the one call.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"

#include <QString>
#include <memory>
#include <vector>

// A FormatFloat mask (see SysUtils.h) with its sections and placeholders read.
class TFloatMask {
public:
    explicit TFloatMask(const QString& AMask);
    ~TFloatMask();
    TFloatMask(TFloatMask&&) noexcept;
    TFloatMask& operator=(TFloatMask&&) noexcept;

    QString Format(double AValue, const TFormatSettings& AFs) const;
    QString Format(Currency AValue, const TFormatSettings& AFs) const;
    // The same text appended to AOut.
    void AppendTo(QString& AOut, double AValue, const TFormatSettings& AFs) const;
    void AppendTo(QString& AOut, Currency AValue, const TFormatSettings& AFs) const;

    struct TSection;

private:
    std::vector<TSection> FSections;
};

// A FormatDateTime pattern (see SysUtils.h) read into its parts. The patterns it names in
// the settings (c, ddddd, dddddd, t, tt) are read from the settings of each call.
class TDateTimeMask {
public:
    explicit TDateTimeMask(const QString& APattern);
    ~TDateTimeMask();
    TDateTimeMask(TDateTimeMask&&) noexcept;
    TDateTimeMask& operator=(TDateTimeMask&&) noexcept;

    QString Format(TDateTime AValue, const TFormatSettings& AFs) const;
    // The same text appended to AOut.
    void AppendTo(QString& AOut, TDateTime AValue, const TFormatSettings& AFs) const;

    struct TPart;

private:
    QString FPattern;
    std::vector<TPart> FParts;
};
