// settingsgen: reads the hotel settings catalogue (Units/settings/Settings.txt) and writes
// the unit HotelSetupTL (the enumerations TSettingKind, TTabPageName, TSetting and
// TSettingOption) and the constant settings table that the unit HotelSetupKL starts from.
//
//   settingsgen <Settings.txt> <output folder>
//
// The data file is checked whole before anything is written: a line that does not parse,
// a name given twice (in any letter case), an unknown kind, page or flag, or a default
// where the flags say there is none stops the build with the file's name and line.
// A file whose content did not change is not rewritten, so its dependants stay built.
#include "GeneratorSupport.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Kind {
    std::string enumerator;
    std::string letter;
};

struct Page {
    std::string enumerator;
    std::string caption;
};

struct Setting {
    std::string member;
    std::string kind;   // enumerator
    std::string defaultValue;
    bool perHotel = false;
    std::string page;
    std::string searchKey;
    bool secret = false;
    bool addition = false;
    bool translated = false;
    int line = 0;
};

struct Alias {
    std::string name;
    std::string member;
};

struct Catalogue {
    std::vector<Kind> kinds;
    std::vector<Page> pages;
    std::vector<Setting> settings;
    std::vector<Alias> aliases;
};

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (const char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = line.find(separator, start);
        fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return fields;
        start = at + 1;
    }
}

class Parser {
public:
    explicit Parser(std::string fileName) : FFileName(std::move(fileName)) {}

    Catalogue Parse(std::istream& in)
    {
        std::string line;
        while (std::getline(in, line)) {
            ++FLine;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            const std::vector<std::string> f = Split(line, '\t');
            if (f[0] == "kind")
                ParseKind(f);
            else if (f[0] == "page")
                ParsePage(f);
            else if (f[0] == "alias")
                ParseAlias(f);
            else
                ParseSetting(f);
        }
        if (FCatalogue.settings.empty())
            Fail("no settings");
        for (const Alias& a : FCatalogue.aliases)
            if (!FMembers.count(a.member))
                throw std::runtime_error(FFileName + ": alias " + a.name + " names no member " + a.member);
        return std::move(FCatalogue);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw std::runtime_error(FFileName + ":" + std::to_string(FLine) + ": " + message);
    }

    void Expect(const std::vector<std::string>& f, size_t count) const
    {
        if (f.size() != count)
            Fail("expected " + std::to_string(count) + " tab-separated fields, found " + std::to_string(f.size()));
    }

    void TakeName(const std::string& name)
    {
        if (!IsIdentifier(name))
            Fail("not a name: '" + name + "'");
        if (!FNames.insert(Lower(name)).second)
            Fail("name given twice (letter case aside): " + name);
    }

    void ParseKind(const std::vector<std::string>& f)
    {
        Expect(f, 3);
        if (!FCatalogue.settings.empty())
            Fail("kinds come before the settings");
        TakeName(f[1]);
        if (f[2].size() != 1)
            Fail("a kind's letter is one character");
        for (const Kind& k : FCatalogue.kinds)
            if (k.letter == f[2])
                Fail("kind letter given twice: " + f[2]);
        FCatalogue.kinds.push_back({f[1], f[2]});
    }

    void ParsePage(const std::vector<std::string>& f)
    {
        Expect(f, 3);
        if (!FCatalogue.settings.empty())
            Fail("pages come before the settings");
        TakeName(f[1]);
        FCatalogue.pages.push_back({f[1], f[2]});
    }

    void ParseAlias(const std::vector<std::string>& f)
    {
        Expect(f, 3);
        TakeName(f[1]);
        FCatalogue.aliases.push_back({f[1], f[2]});
    }

    void ParseSetting(const std::vector<std::string>& f)
    {
        Expect(f, 7);
        if (!FCatalogue.aliases.empty())
            Fail("aliases come after the settings");
        Setting s;
        s.line = FLine;
        s.member = f[0];
        if (s.member.size() < 3 || s.member[0] != 'h')
            Fail("a setting's name begins with \"h\" and a second letter: " + s.member);
        TakeName(s.member);
        FMembers.insert(s.member);
        for (const Kind& k : FCatalogue.kinds)
            if (k.letter == f[1])
                s.kind = k.enumerator;
        if (s.kind.empty())
            Fail("unknown kind '" + f[1] + "'");
        s.defaultValue = Unescape(f[2]);
        if (f[3] != "H" && f[3] != "-")
            Fail("the per-hotel field is H or -");
        s.perHotel = f[3] == "H";
        s.page = f[4];
        bool pageKnown = false;
        for (const Page& p : FCatalogue.pages)
            pageKnown = pageKnown || p.enumerator == s.page;
        if (!pageKnown)
            Fail("unknown page '" + s.page + "'");
        s.searchKey = Unescape(f[5]);
        bool emptyDefault = false;
        if (!f[6].empty())
            for (const std::string& flag : Split(f[6], ',')) {
                if (flag == "secret")
                    s.secret = true;
                else if (flag == "addition")
                    s.addition = true;
                else if (flag == "translated")
                    s.translated = true;
                else if (flag == "install" || flag == "computed")
                    emptyDefault = true;
                else
                    Fail("unknown flag '" + flag + "'");
            }
        if (emptyDefault && !s.defaultValue.empty())
            Fail(s.member + ": an installation value or a computed default is empty in the data file");
        if (s.translated && s.kind != "skString")
            Fail(s.member + ": only a string setting has a translated default");
        if (!s.addition && !FCatalogue.settings.empty() && FCatalogue.settings.back().addition)
            Fail(s.member + ": additions come after every other setting");
        FCatalogue.settings.push_back(std::move(s));
    }

    std::string Unescape(const std::string& text) const
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                out += text[i];
                continue;
            }
            if (++i == text.size())
                Fail("a backslash ends the field");
            switch (text[i]) {
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case '\\': out += '\\'; break;
            default: Fail(std::string("unknown escape \\") + text[i]);
            }
        }
        return out;
    }

    std::string FFileName;
    int FLine = 0;
    Catalogue FCatalogue;
    std::set<std::string> FNames;     // lower case: members, kinds, pages and aliases
    std::set<std::string> FMembers;
};

// ---------------------------------------------------------------------------------------
// Emitters
// ---------------------------------------------------------------------------------------

const char* const GeneratedBanner = "// Generated by tools/settingsgen from Units/settings/Settings.txt. Do not edit.\n";

// The code points of a UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& text, const std::string& where)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            throw std::runtime_error(where + ": not UTF-8");
        }
        if (i + size_t(extra) >= text.size() && extra > 0)
            throw std::runtime_error(where + ": not UTF-8");
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                throw std::runtime_error(where + ": not UTF-8");
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// A UTF-16 literal of the text, ASCII only in the generated source.
std::string U16Literal(const std::string& text, const std::string& where)
{
    std::ostringstream out;
    out << "u\"";
    for (const uint32_t cp : CodePoints(text, where)) {
        if (cp == '"' || cp == '\\')
            out << '\\' << char(cp);
        else if (cp == '\r')
            out << "\\r";
        else if (cp == '\n')
            out << "\\n";
        else if (cp == '\t')
            out << "\\t";
        else if (cp >= 0x20 && cp < 0x7F)
            out << char(cp);
        else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, cp > 0xFFFF ? "\\U%08X" : "\\u%04X", cp);
            out << buffer;
        }
    }
    out << '"';
    return out.str();
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string EmitHeader(const Catalogue& c)
{
    std::ostringstream o;
    o << "#pragma once\n" << GeneratedBanner
      << "// The hotel settings' types: the kinds of value, the pages of the setup screens and the\n"
         "// members of TSetting in the catalogue's order. A member's ordinal is the setting's number\n"
         "// in the database (table HotelSetup_DefaultValues).\n"
         "#include \"Platform/rtl/Set.h\"\n\n#include <cstdint>\n\n";
    o << "enum class TSettingKind : uint8_t {\n";
    for (const Kind& k : c.kinds)
        o << "    " << k.enumerator << ",\n";
    o << "};\nconstexpr int SettingKindCount = " << c.kinds.size() << ";\n\n";
    o << "enum class TTabPageName : uint8_t {\n";
    for (const Page& p : c.pages)
        o << "    " << p.enumerator << ",\n";
    o << "};\nconstexpr int TabPageNameCount = " << c.pages.size() << ";\n\n";
    int catalogued = 0;
    int translated = 0;
    for (const Setting& s : c.settings) {
        catalogued += s.addition ? 0 : 1;
        translated += s.translated ? 1 : 0;
    }
    o << "enum class TSetting : uint16_t {\n";
    bool additions = false;
    for (const Setting& s : c.settings) {
        if (s.addition && !additions) {
            o << "    // Settings other parts of the suite name, appended to the catalogue.\n";
            additions = true;
        }
        o << "    " << s.member << ",\n";
    }
    if (!c.aliases.empty())
        o << "    // Other names of members, used by code only.\n";
    for (const Alias& a : c.aliases)
        o << "    " << a.name << " = " << a.member << ",\n";
    o << "};\n"
      << "// Every member, and the members of the original catalogue (the additions follow them).\n"
      << "constexpr int SettingCount = " << c.settings.size() << ";\n"
      << "constexpr int CatalogueSettingCount = " << catalogued << ";\n"
      << "// The settings whose default is a translated text.\n"
      << "constexpr int TranslatedDefaultCount = " << translated << ";\n\n"
      << "// Options of a settings read.\n"
         "enum class TSettingOption { shoBreakOnFirstDiffDefault };\n"
         "using TSettingOptionSet = Set<TSettingOption>;\n";
    return o.str();
}

std::string EmitTable(const Catalogue& c)
{
    std::ostringstream o;
    o << GeneratedBanner
      << "// The constant settings table, one record per member of TSetting in its order, the\n"
         "// captions of the setup pages and the translated defaults.\n"
         "#include \"Units/settings/HotelSetupKL.h\"\n\n";
    o << "const TSettingConst SettingCatalogue[SettingCount] = {\n";
    for (const Setting& s : c.settings) {
        const std::string where = "line " + std::to_string(s.line);
        o << "    {TTabPageName::" << s.page << ", " << U16Literal(s.searchKey, where) << ", "
          << U16Literal(s.defaultValue, where) << ", TSetting::" << s.member << ", TSettingKind::" << s.kind << ", "
          << Bool(s.perHotel) << ", " << Bool(s.secret) << ", " << Bool(s.addition) << ", \"" << s.member << "\"},\n";
    }
    o << "};\n\n";
    o << "const char16_t* const TabPageCaptions[TabPageNameCount] = {\n";
    for (const Page& p : c.pages)
        o << "    " << U16Literal(p.caption, p.enumerator) << ",\n";
    o << "};\n\n";
    std::vector<const Setting*> translated;
    for (const Setting& s : c.settings)
        if (s.translated)
            translated.push_back(&s);
    o << "const TTranslatedDefault TranslatedDefaults[TranslatedDefaultCount] = {\n";
    for (const Setting* s : translated) {
        for (const uint32_t cp : CodePoints(s->defaultValue, s->member))
            if (cp >= 0x80 || cp == '"' || cp == '\\')
                throw std::runtime_error(s->member + ": a translated default is plain ASCII text");
        o << "    {TSetting::" << s->member << ", {\"HotelSetupKL." << s->member << "\", \"" << s->defaultValue
          << "\"}},\n";
    }
    o << "};\n";
    return o.str();
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: settingsgen <Settings.txt> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const Catalogue catalogue = Parser(argv[1]).Parse(in);
        const std::filesystem::path out = argv[2];
        WriteIfChanged(out / "HotelSetupTL.h", EmitHeader(catalogue));
        WriteIfChanged(out / "HotelSetupCatalogue.cpp", EmitTable(catalogue));
    } catch (const std::exception& e) {
        std::cerr << "settingsgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
