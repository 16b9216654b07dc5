// schemagen: reads the schema dictionary's data file (Units/schema/Schema.txt) and writes the
// C++ of the unit VelkadoFX: one table-definition class per table with its name constants,
// and TVelkadoDef with one accessor per table; or, with --tables, every table's accessor
// and base data class with a registry of all base data classes.
//
//   schemagen <Schema.txt> <output folder>
//   schemagen --tables <Schema.txt> <output folder>
//
// Parsing builds a model of the whole file first; each emitter only reads the model.
// A file whose content did not change is not rewritten, so its dependants stay built.
#include "GeneratorSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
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

// ---------------------------------------------------------------------------------------
// Emitter: the tables' accessors and base data classes (folder Units/tables)
// ---------------------------------------------------------------------------------------

class EmitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A column as the definition ends up with it after all its adds: a later add of the same
// name (any case) changes the data type, and a currency add the currency flag; the
// foreign table and result field stay those of the first add.
struct Attribute {
    const AddCall* first = nullptr;
    std::string dataType;
    bool isCurrency = false;
};

std::vector<Attribute> Attributes(const Table& t)
{
    std::vector<Attribute> result;
    for (const AddCall& a : t.adds) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const Attribute& r) { return Lower(r.first->name) == Lower(a.name); });
        if (it == result.end()) {
            result.push_back(Attribute{&a, a.dataType, false});
            it = std::prev(result.end());
        }
        it->dataType = a.dataType;
        if (a.form == AddForm::Currency)
            it->isCurrency = a.isCurrency;
    }
    return result;
}

// The property type of a column and the data class's calls that read and write it.
struct PropertyType {
    std::string type;   // a blob property is a pointer to it
    std::string getter;
    std::string setter;
};

PropertyType PropertyTypeOf(const Table& t, const Attribute& a)
{
    if (a.isCurrency)
        return {"Currency", "GetAsCurrency", "SetAsCurrency"};
    const std::string& d = a.dataType;
    if (d == "ftString" || d == "ftMemo" || d == "ftWideMemo")
        return {"QString", "GetAsString", "SetAsString"};
    if (d == "ftSmallint" || d == "ftInteger" || d == "ftAutoInc" || d == "ftByte" || d == "ftWord" ||
        d == "ftLargeint")
        return {"int", "GetAsInteger", "SetAsInteger"};
    if (d == "ftBoolean")
        return {"bool", "GetAsBoolean", "SetAsBoolean"};
    if (d == "ftFloat")
        return {"double", "GetAsFloat", "SetAsFloat"};
    if (d == "ftFMTBcd")
        return {"Currency", "GetAsCurrency", "SetAsCurrency"};
    if (d == "ftTimeStamp" || d == "ftDate" || d == "ftTime" || d == "ftDateTime")
        return {"TDateTime", "GetAsDateTime", "SetAsDateTime"};
    if (d == "ftBlob")
        return {"TBlobField", "GetAsBlob", "SetAsBlob"};
    throw EmitError("line " + std::to_string(a.first->line) + ": table " + t.name + ", column " + a.first->name +
                    ": no property type for " + d);
}

// C++ keywords and the members an accessor inherits (TObject::ClassName, the protected
// FExtQuery and the base class name): a column of such a name gets a trailing underscore,
// as the column Type gets Type_ in the table definitions. The setter is Set and that name.
const std::set<std::string> ReservedPropertyNames = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
    "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
    "ClassName", "FExtQuery", "TTableAccess", "TObject"};

std::string PropertyName(const std::string& column)
{
    if (column == "Type" || ReservedPropertyNames.count(column))
        return column + "_";
    return column;
}

struct Property {
    std::string name;       // getter; the setter is "Set" + name
    std::string constant;   // the definition's accessor of the column name
    PropertyType type;
};

std::string AccessClassName(const Table& t) { return "T" + t.name + "Access"; }
std::string BaseClassName(const Table& t) { return "TBase" + t.name + "FX"; }
std::string BaseHeaderName(const Table& t) { return "Base" + t.name + "FX.h"; }

// The properties of a table in definition order. Columns added under a literal name, or
// through a constant without accessor, have no name constant to pass and get no property.
std::vector<Property> Properties(const Table& t, std::vector<std::string>& skipped)
{
    std::vector<Property> result;
    std::set<std::string> members;
    for (const Attribute& a : Attributes(t)) {
        if (a.dataType == "ftUnknown" || !a.first->fTableName.empty() || !a.first->resultField.empty())
            continue;
        const NameConstant* c = a.first->literalName ? nullptr : t.ConstantFor(a.first->name);
        if (!c || !c->property) {
            skipped.push_back(a.first->name + (c ? " has a name constant without accessor" : " is added under a literal name"));
            continue;
        }
        Property p{PropertyName(c->name), AccessorName(c->name), PropertyTypeOf(t, a)};
        for (const std::string& member : {p.name, "Set" + p.name})
            if (!members.insert(member).second)
                throw EmitError("line " + std::to_string(a.first->line) + ": table " + t.name + ": member " + member +
                                " would be declared twice");
        result.push_back(std::move(p));
    }
    return result;
}

std::string EmitTableHeader(const Table& t)
{
    std::vector<std::string> skipped;
    const std::vector<Property> properties = Properties(t, skipped);
    // A property named like a global the class uses (a column Currency) would change that
    // name's meaning inside the class: such globals are qualified.
    std::set<std::string> names;
    for (const Property& p : properties)
        names.insert(p.name);
    auto global = [&](const std::string& name) { return names.count(name) ? "::" + name : name; };
    const std::string access = AccessClassName(t);
    const std::string base = BaseClassName(t);
    const std::string def = global("VelkadoDef") + "->" + t.name + "()";
    std::ostringstream o;
    o << "#pragma once\n" << GeneratedBanner
      << "// Table " << t.name << ": its accessor, which reads and writes the columns of the data class's\n"
         "// current row (or, while closed, the filter values of its next select) by the dictionary's\n"
         "// column names, and its base data class, which binds the table's definition.\n"
         "#include \"Units/data/ExtQuery.h\"\n"
         "#include \"Units/data/TableAccess.h\"\n"
         "#include \"Units/schema/VelkadoFX.h\"\n\n"
         "#include <memory>\n\n";
    o << "class " << access << " : public TTableAccess {\npublic:\n"
      << "    explicit " << access << "(TExtQuery* Owner) : TTableAccess(Owner) {}\n";
    for (const std::string& s : skipped)
        o << "    // " << s << ": no property.\n";
    for (const Property& p : properties) {
        const std::string type = global(p.type.type);
        const bool blob = p.type.type == "TBlobField";
        const std::string getType = blob ? type + "*" : type;
        const std::string setType = blob ? "const " + type + "*" : p.type.type == "QString" ? "const " + type + "&" : type;
        const std::string name = def + "->" + p.constant + "()";
        o << "\n    " << getType << " " << p.name << "() const { return FExtQuery->" << p.type.getter << "("
          << name << "); }\n"
          << "    void Set" << p.name << "(" << setType << " Value) { FExtQuery->" << p.type.setter << "("
          << name << ", Value); }\n";
    }
    o << "};\n\n";
    o << "class " << base << " : public TExtQuery {\n"
      << "    std::unique_ptr<" << access << "> FProperties;\n\n"
      << "public:\n"
      << "    explicit " << base << "(TObject* AOwner = nullptr, TDbState* AState = nullptr)\n"
      << "        : TExtQuery(AOwner, AState), FProperties(std::make_unique<" << access
      << ">(this)), Properties(FProperties.get())\n"
      << "    {\n"
      << "        SetTableDef(" << def << ");\n"
      << "    }\n\n"
      << "    // Owned by the data class; freed before the data class itself.\n"
      << "    " << access << "* const Properties;\n"
      << "};\n";
    return o.str();
}

std::string EmitRegistryHeader()
{
    std::ostringstream o;
    o << "#pragma once\n" << GeneratedBanner
      << "// Every table's base data class, in the dictionary's order, with a factory.\n"
         "#include <QString>\n\n"
         "#include <functional>\n"
         "#include <memory>\n"
         "#include <vector>\n\n"
         "class TDbState;\n"
         "class TExtQuery;\n"
         "class TObject;\n\n"
         "struct TBaseDataClassEntry {\n"
         "    QString TableName;\n"
         "    // A new base data class of the table. A component owner owns it as well: free it\n"
         "    // before the owner, or pass no owner.\n"
         "    std::function<std::unique_ptr<TExtQuery>(TObject* AOwner, TDbState* AState)> Create;\n"
         "};\n\n"
         "const std::vector<TBaseDataClassEntry>& AllBaseDataClasses();\n\n"
         "namespace BaseDataClasses {\n";
    for (int part = 0; part < TableSourceCount; ++part)
        o << "void AddPart" << part << "(std::vector<TBaseDataClassEntry>& AList);\n";
    o << "} // namespace BaseDataClasses\n";
    return o.str();
}

std::string EmitRegistryPart(const Schema& schema, int part)
{
    const std::size_t n = schema.tables.size();
    const std::size_t from = n * std::size_t(part) / TableSourceCount;
    const std::size_t to = n * std::size_t(part + 1) / TableSourceCount;
    std::ostringstream o;
    o << GeneratedBanner << "#include \"Units/tables/BaseDataClasses.h\"\n\n";
    for (std::size_t i = from; i < to; ++i)
        o << "#include \"Units/tables/" << BaseHeaderName(schema.tables[i]) << "\"\n";
    o << "\nvoid BaseDataClasses::AddPart" << part << "(std::vector<TBaseDataClassEntry>& AList)\n{\n";
    for (std::size_t i = from; i < to; ++i) {
        const Table& t = schema.tables[i];
        o << "    AList.push_back({" << Quoted(t.name) << ", [](TObject* AOwner, TDbState* AState) -> std::unique_ptr<TExtQuery> {\n"
          << "                         return std::make_unique<" << BaseClassName(t) << ">(AOwner, AState);\n"
          << "                     }});\n";
    }
    o << "}\n";
    return o.str();
}

std::string EmitRegistrySource()
{
    std::ostringstream o;
    o << GeneratedBanner << "#include \"Units/tables/BaseDataClasses.h\"\n\n"
      << "const std::vector<TBaseDataClassEntry>& AllBaseDataClasses()\n{\n"
         "    static const std::vector<TBaseDataClassEntry> list = [] {\n"
         "        std::vector<TBaseDataClassEntry> result;\n";
    for (int part = 0; part < TableSourceCount; ++part)
        o << "        BaseDataClasses::AddPart" << part << "(result);\n";
    o << "        return result;\n"
         "    }();\n"
         "    return list;\n"
         "}\n";
    return o.str();
}

void EmitTables(const Schema& schema, const std::filesystem::path& outDir)
{
    for (const Table& t : schema.tables)
        if (AccessClassName(t) == "TTableAccess")
            throw EmitError("line " + std::to_string(t.line) + ": table " + t.name + " would name its accessor as the accessors' base class");
    // Every text is made before anything is written, so a failure leaves the folder as it was.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const Table& t : schema.tables)
        files.emplace_back(outDir / BaseHeaderName(t), EmitTableHeader(t));
    files.emplace_back(outDir / "BaseDataClasses.h", EmitRegistryHeader());
    files.emplace_back(outDir / "BaseDataClasses.cpp", EmitRegistrySource());
    for (int part = 0; part < TableSourceCount; ++part)
        files.emplace_back(outDir / ("BaseDataClasses" + std::to_string(part) + ".cpp"), EmitRegistryPart(schema, part));
    for (const auto& [path, content] : files)
        WriteIfChanged(path, content);
}

} // namespace

int main(int argc, char** argv)
{
    const bool tables = argc == 4 && std::string(argv[1]) == "--tables";
    if (argc != 3 && !tables) {
        std::cerr << "usage: schemagen [--tables] <Schema.txt> <output folder>\n";
        return 2;
    }
    const char* const dataFile = argv[argc - 2];
    const char* const outDir = argv[argc - 1];
    try {
        std::ifstream in(dataFile);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + dataFile);
        const Schema schema = Parser(dataFile).Parse(in);
        if (schema.tables.empty())
            throw std::runtime_error("no tables in " + std::string(dataFile));
        if (tables)
            EmitTables(schema, outDir);
        else
            EmitVelkadoFX(schema, outDir);
    } catch (const std::exception& e) {
        std::cerr << "schemagen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
