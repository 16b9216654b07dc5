#pragma once
// Internal to the run-time library: the one float-to-text engine behind FloatToStrF,
// CurrToStrF and the float types of Format, with the precision made explicit.
#include "Platform/rtl/SysUtils.h"

namespace rtl_detail {

QString FloatToText(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
QString CurrToText(Currency value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);

}   // namespace rtl_detail
