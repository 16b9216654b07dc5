// The formatting routines: the first byte picks Format, FormatFloat, FormatCurr or
// FormatDateTime, the next eight give the value (as a double, or as the raw currency), and
// the rest is the format. Format gets one argument of every kind, so that any directive
// can find its match through an index.
#include "FuzzSupport.h"
#include "Platform/rtl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput input(data, size);
    const uint8_t which = input.Byte();
    const int64_t raw = input.Value<int64_t>();
    double value = 0;
    static_assert(sizeof value == sizeof raw);
    std::memcpy(&value, &raw, sizeof value);
    const QString format = input.Text();
    Refusable([&] {
        switch (which % 4) {
        case 0:
            Format(format, {int(raw), raw, value, QStringLiteral("text"), Currency::FromRaw(raw), 'c', uint64_t(raw), static_cast<const void*>(nullptr)});
            break;
        case 1: FormatFloat(format, value); break;
        case 2: FormatCurr(format, Currency::FromRaw(raw)); break;
        default: FormatDateTime(format, TDateTime(value)); break;
        }
    });
    return 0;
}
