// schemagen: reads the schema dictionary's data file (Units/schema/Schema.txt) and writes the
// C++ of the unit VelkadoFX: one table-definition class per table with its name constants,
// and TVelkadoDef with one accessor per table.
//
//   schemagen <Schema.txt> <output folder>
//
// Parsing builds a model of the whole file first; each emitter only reads the model, so
// further outputs (the tables' base data classes and accessors) are further emitters.
// A file whose content did not change is not rewritten, so its dependants stay built.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------

enum class AddForm { Main, Currency };

struct AddCall {
    AddForm form = AddForm::Main;
    bool literalName = false;  // added under a literal, not through a name constant
    std::string name;
    bool isCurrency = false;
    int precision = 0;
    std::string dataType;
    int size = 0;
    bool required = false;
    bool visible = false;
    bool keyField = false;
    std::string keyNames;
    std::string fKeyNames;
    std::string fTableName;
    std::string resultField;
    int line = 0;
};

struct NameConstant {
    std::string name;
    bool hasValue = true;   // false: declared but never given a value
    std::string value;
    bool property = true;   // false: no accessor
};

struct Table {
    std::string name;
    std::string className;
    std::vector<NameConstant> constants;  // in declaration order
    std::vector<AddCall> adds;            // in call order
    int line = 0;

    // The constant a call uses, found as the dictionary finds names: ASCII case folded.
    const NameConstant* ConstantFor(const std::string& n) const;
};

struct Schema {
    std::vector<Table> tables;
};

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

const NameConstant* Table::ConstantFor(const std::string& n) const
{
    for (const NameConstant& c : constants)
        if (Lower(c.name) == Lower(n))
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------------------

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const std::set<std::string> KnownFieldTypes = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftBoolean", "ftFloat", "ftBCD",
    "ftDate", "ftTime", "ftAutoInc", "ftBlob", "ftMemo", "ftTimeStamp", "ftFMTBcd",
    "ftWideMemo", "ftByte", "ftWord", "ftLargeint", "ftDateTime", "ftCurrency", "ftWideString"};

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
}

class Parser {
public:
    explicit Parser(std::string fileName) : FFileName(std::move(fileName)) {}

    Schema Parse(std::istream& in)
    {
        Schema schema;
        std::string text;
        while (std::getline(in, text)) {
            ++FLine;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            std::vector<std::string> w = Split(text);
            if (w.empty() || w[0][0] == '#')
                continue;
            const std::string& kw = w[0];
            if (kw == "table") {
                Expect(w.size() == 3, "table <Name> <ClassName>");
                Expect(IsIdentifier(w[1]) && IsIdentifier(w[2]), "table and class names must be identifiers");
                for (const Table& t : schema.tables)
                    Expect(Lower(t.name) != Lower(w[1]), "table " + w[1] + " is given twice");
                schema.tables.push_back(Table{w[1], w[2], {}, {}, FLine});
            } else if (kw == "const") {
                Table& t = Current(schema);
                Expect(w.size() == 4 && (w[3] == "property" || w[3] == "hidden"),
                       "const <Name> <Value|-> <property|hidden>");
                Expect(IsIdentifier(w[1]), "constant names must be identifiers");
                Expect(!t.ConstantFor(w[1]), "constant " + w[1] + " is given twice");
                t.constants.push_back(NameConstant{w[1], w[2] != "-", w[2] == "-" ? "" : w[2], w[3] == "property"});
            } else if (kw == "main" || kw == "main!" || kw == "currency" || kw == "currency!") {
                Table& t = Current(schema);
                AddCall a = kw.rfind("main", 0) == 0 ? ParseMain(w) : ParseCurrency(w);
                a.literalName = kw.back() == '!';
                a.line = FLine;
                // The first add of a name through a constant declares that constant.
                if (!a.literalName && !t.ConstantFor(a.name))
                    t.constants.push_back(NameConstant{a.name, true, a.name, true});
                t.adds.push_back(std::move(a));
            } else {
                Fail("unknown line kind '" + kw + "'");
            }
        }
        return schema;
    }

private:
    static std::vector<std::string> Split(const std::string& s)
    {
        std::istringstream in(s);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        return words;
    }

    [[noreturn]] void Fail(const std::string& message) const
    {
        throw ParseError(FFileName + ":" + std::to_string(FLine) + ": " + message);
    }
    void Expect(bool condition, const std::string& message) const
    {
        if (!condition)
            Fail(message);
    }
    Table& Current(Schema& schema) const
    {
        Expect(!schema.tables.empty(), "a table line must come first");
        return schema.tables.back();
    }
    int Number(const std::string& s) const
    {
        try {
            std::size_t used = 0;
            int n = std::stoi(s, &used);
            if (used == s.size())
                return n;
        } catch (const std::exception&) {
        }
        Fail("'" + s + "' is no number");
    }
    static std::string Text(const std::string& s) { return s == "-" ? std::string() : s; }
    void Flags(AddCall& a, const std::string& flags) const
    {
        if (flags == "-")
            return;
        for (char c : flags) {
            switch (c) {
            case 'R': a.required = true; break;
            case 'V': a.visible = true; break;
            case 'K': a.keyField = true; break;
            default: Fail(std::string("unknown flag '") + c + "'");
            }
        }
    }
    void Type(AddCall& a, const std::string& type) const
    {
        Expect(KnownFieldTypes.count(type) == 1, "unknown field type '" + type + "'");
        a.dataType = type;
    }
    // main <Name> <Type> <Size> <Flags> [<KeyNames> <FKeyNames> <FTableName> [<ResultField>]]
    AddCall ParseMain(const std::vector<std::string>& w) const
    {
        Expect(w.size() == 5 || w.size() == 8 || w.size() == 9,
               "main <Name> <Type> <Size> <Flags> [<KeyNames> <FKeyNames> <FTableName> [<ResultField>]]");
        AddCall a;
        a.form = AddForm::Main;
        a.name = w[1];
        Expect(IsIdentifier(a.name), "names must be identifiers");
        Type(a, w[2]);
        a.size = Number(w[3]);
        Flags(a, w[4]);
        if (w.size() >= 8) {
            a.keyNames = Text(w[5]);
            a.fKeyNames = Text(w[6]);
            a.fTableName = Text(w[7]);
        }
        if (w.size() == 9)
            a.resultField = Text(w[8]);
        return a;
    }
    // currency <Name> <IsCurrency 0|1> <Precision> <Type> <Size> <Flags>
    AddCall ParseCurrency(const std::vector<std::string>& w) const
    {
        Expect(w.size() == 7 && (w[2] == "0" || w[2] == "1"),
               "currency <Name> <IsCurrency 0|1> <Precision> <Type> <Size> <Flags>");
        AddCall a;
        a.form = AddForm::Currency;
        a.name = w[1];
        Expect(IsIdentifier(a.name), "names must be identifiers");
        a.isCurrency = w[2] == "1";
        a.precision = Number(w[3]);
        Type(a, w[4]);
        a.size = Number(w[5]);
        Flags(a, w[6]);
        return a;
    }

    std::string FFileName;
    int FLine = 0;
};

// ---------------------------------------------------------------------------------------
// Output files
// ---------------------------------------------------------------------------------------

// Writes the file only when its content changed.
void WriteIfChanged(const std::filesystem::path& path, const std::string& content)
{
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::ostringstream buffer;
            buffer << old.rdbuf();
            if (buffer.str() == content)
                return;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

const char* const GeneratedBanner =
    "// Generated by tools/schemagen from Units/schema/Schema.txt. Do not edit.\n";

std::string Quoted(const std::string& s)
{
    return s.empty() ? "QString()" : "QStringLiteral(\"" + s + "\")";
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

// The accessor of a name constant; a column named Type gets Type_.
std::string AccessorName(const std::string& name)
{
    return name == "Type" ? "Type_" : name;
}

// ---------------------------------------------------------------------------------------
// Emitter: the table-definition classes and TVelkadoDef (unit VelkadoFX)
// ---------------------------------------------------------------------------------------

constexpr int TableSourceCount = 8;  // constructors spread over this many files

std::string EmitVelkadoHeader(const Schema& schema)
{
    std::ostringstream o;
    o << "#pragma once\n" << GeneratedBanner
      << "// The definitions of the tables of the suite's database and the database definition\n"
         "// that holds one of each.\n"
         "#include \"Units/schema/DataClasses.h\"\n\n";
    for (const Table& t : schema.tables) {
        o << "class " << t.className << " : public TTableDef {\npublic:\n"
          << "    explicit " << t.className << "(bool AValue);\n";
        for (const NameConstant& c : t.constants)
            if (c.property)
                o << "    const QString& " << AccessorName(c.name) << "() const { return F" << c.name << "; }\n";
        o << "\nprivate:\n";
        for (const NameConstant& c : t.constants)
            o << "    QString F" << c.name << ";\n";
        o << "};\n\n";
    }
    o << "class TVelkadoDef : public TDatabaseDef {\npublic:\n"
         "    explicit TVelkadoDef(bool AValue);\n";
    for (const Table& t : schema.tables)
        o << "    const " << t.className << "* " << t.name << "() const { return F" << t.name << "; }\n";
    o << "\nprivate:\n";
    for (const Table& t : schema.tables)
        o << "    " << t.className << "* F" << t.name << " = nullptr;\n";
    o << "};\n\n"
         "// The database definition of the whole run: made by Initialization before anything\n"
         "// reads the schema, then only read (by any thread, without locks), and freed by\n"
         "// Finalization.\n"
         "extern const TVelkadoDef* VelkadoDef;\n\n"
         "namespace VelkadoFX {\n"
         "class TUnitController {\npublic:\n"
         "    static void Initialization();\n"
         "    static void Finalization();\n"
         "};\n"
         "} // namespace VelkadoFX\n";
    return o.str();
}

void EmitConstructor(std::ostringstream& o, const Table& t)
{
    o << t.className << "::" << t.className << "(bool AValue) : TTableDef(AValue)\n{\n";
    for (const NameConstant& c : t.constants)
        if (c.hasValue)
            o << "    F" << c.name << " = " << Quoted(c.value) << ";\n";
    o << "    SetTableName(" << Quoted(t.name) << ");\n";
    for (const AddCall& a : t.adds) {
        const std::string name = a.literalName ? Quoted(a.name) : "F" + t.ConstantFor(a.name)->name;
        o << "    Add(" << name << ", ";
        if (a.form == AddForm::Currency)
            o << Bool(a.isCurrency) << ", " << a.precision << ", ";
        o << "TFieldType::" << a.dataType << ", " << a.size << ", " << Bool(a.required) << ", "
          << Bool(a.visible) << ", " << Bool(a.keyField) << ", 0, 0, " << Quoted(a.keyNames) << ", "
          << Quoted(a.fKeyNames) << ", " << Quoted(a.fTableName) << ", " << Quoted(a.resultField) << ");\n";
    }
    o << "}\n\n";
}

std::string EmitTableSource(const Schema& schema, int part)
{
    std::ostringstream o;
    o << GeneratedBanner << "#include \"Units/schema/VelkadoFX.h\"\n\n";
    const std::size_t n = schema.tables.size();
    const std::size_t from = n * std::size_t(part) / TableSourceCount;
    const std::size_t to = n * std::size_t(part + 1) / TableSourceCount;
    for (std::size_t i = from; i < to; ++i)
        EmitConstructor(o, schema.tables[i]);
    return o.str();
}

std::string EmitDatabaseSource(const Schema& schema)
{
    std::ostringstream o;
    o << GeneratedBanner << "#include \"Units/schema/VelkadoFX.h\"\n\n#include <memory>\n\n"
      << "TVelkadoDef::TVelkadoDef(bool AValue) : TDatabaseDef(AValue)\n{\n";
    // Held until all are made, so that a failure part-way frees those already made.
    for (const Table& t : schema.tables)
        o << "    auto p" << t.name << " = std::make_unique<" << t.className << ">(true);\n";
    for (const Table& t : schema.tables)
        o << "    F" << t.name << " = p" << t.name << ".get();\n";
    for (const Table& t : schema.tables)
        o << "    AddObject(p" << t.name << ".release());\n";
    o << "}\n";
    return o.str();
}

void EmitVelkadoFX(const Schema& schema, const std::filesystem::path& outDir)
{
    WriteIfChanged(outDir / "VelkadoFX.h", EmitVelkadoHeader(schema));
    for (int part = 0; part < TableSourceCount; ++part)
        WriteIfChanged(outDir / ("VelkadoFX_Tables" + std::to_string(part) + ".cpp"), EmitTableSource(schema, part));
    WriteIfChanged(outDir / "VelkadoFX_Database.cpp", EmitDatabaseSource(schema));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: schemagen <Schema.txt> <output folder>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const Schema schema = Parser(argv[1]).Parse(in);
        if (schema.tables.empty())
            throw std::runtime_error("no tables in " + std::string(argv[1]));
        EmitVelkadoFX(schema, argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "schemagen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
