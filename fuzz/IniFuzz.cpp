// Ini texts: each input becomes the lines of an ini in memory; every section and key is
// read back as text, number, truth value and date, the ini written out as lines again, and
// a key changed and a section erased. No file is touched.
#include "FuzzSupport.h"
#include "Platform/rtl/IniFiles.h"
#include "Platform/rtl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TStringList lines;
    lines.SetText(TFuzzInput(data, size).Text());
    TMemIniFile ini(QString{});
    Refusable([&] {
        ini.SetStrings(lines);
        TStringList sections, keys, values;
        ini.ReadSections(sections);
        for (const QString& section : sections) {
            ini.ReadSection(section, keys);
            ini.ReadSectionValues(section, values);
            for (const QString& key : keys) {
                ini.ReadString(section, key, QString());
                ini.ReadInteger(section, key, 0);
                ini.ReadInt64(section, key, 0);
                ini.ReadBool(section, key, false);
                ini.ReadFloat(section, key, 0);
                ini.ReadDateTime(section, key, TDateTime());
                ini.ValueExists(section, key);
            }
            ini.SectionExists(section);
        }
        if (sections.Count() > 0) {
            ini.WriteString(sections[0], QStringLiteral("Added"), QStringLiteral("x=y"));
            if (keys.Count() > 0)
                ini.DeleteKey(sections[0], keys[0]);
            ini.EraseSection(sections[sections.Count() - 1]);
        }
        TStringList out;
        ini.GetStrings(out);
    });
    return 0;
}
