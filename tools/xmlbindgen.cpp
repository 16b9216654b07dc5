// xmlbindgen: reads the data file of one typed XML document (its node types, the elements each
// stands for and their contents in order) and writes the unit of the document's typed nodes: for
// every node type an interface IXML<type> and a class TXML<type> on the XML document model
// (Platform/xml/XMLDoc.h), with one accessor per content item, the registrations of the child
// node classes, the optional entry point that creates a new document, and the binding's
// description of itself (Platform/xml/XMLBindingModel.h).
//
//   xmlbindgen <data file> <output folder>      writes <unit>.h and <unit>.cpp
//
// The data file, one statement a line ("#" starts a comment line):
//   unit <Name>                    the unit, its files and its C++ namespace
//   title <text>                   a line of the unit's opening comment (repeatable)
//   target-namespace <URI|->       the namespace of every element; "-": none
//   root <element> <Type>          the root element and its node type
//   entry <Function>               the function that creates a new document (optional)
//   node <Type> <element>...       a node type and the elements it stands for; then its
//                                  contents in order:
//     attribute <name>             an attribute: getter and setter of its text
//     text <element>               a text element: getter and setter of its text
//     child <element> <Type>       a child node: getter of the child's interface
//
// A node type's interface declares the getters of all its contents in order, then the setters in
// the same order; its class registers each child's node class by element name in
// AfterConstruction. Everything is checked before anything is written, and a file whose
// content did not change is not rewritten, so its dependants stay built.
#include "GeneratorSupport.h"

#include <algorithm>
#include <cctype>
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

enum class ItemKind { Attribute, Text, Child };

struct Item {
    ItemKind kind = ItemKind::Text;
    std::string name;
    std::string type;   // a child's node type
    int line = 0;
};

struct NodeType {
    std::string name;
    std::vector<std::string> elements;
    std::vector<Item> items;
    int line = 0;
};

struct Binding {
    std::string unit;
    std::vector<std::string> title;
    bool hasNamespace = false;
    std::string targetNamespace;
    std::string rootElement;
    std::string rootType;
    std::string entry;
    std::vector<NodeType> types;

    const NodeType* Find(const std::string& name) const
    {
        for (const NodeType& t : types)
            if (t.name == name)
                return &t;
        return nullptr;
    }
};

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
}

// The members a node class has already (the generic node's and the typed layer's) and the
// C++ keywords: an accessor of such a name would hide or break them.
const std::set<std::string> ReservedNames = {
    "NodeType", "NodeName", "LocalName", "Prefix", "NamespaceURI", "Text", "SetText", "NodeValue",
    "SetNodeValue", "XML", "HasAttribute", "GetAttribute", "SetAttribute", "ChildCount", "ChildNodeAt",
    "FindNode", "ChildNode", "AddChild", "ParentNode", "OwnerDocument", "IsSameNode", "AfterConstruction",
    "RegisterChildNode", "ChildNodeAs", "ChildText", "SetChildText", "AttributeText", "RaiseWrongClass", "Wrap",
    "TXMLNode", "IXMLNode",
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};

// ---------------------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------------------

class Parser {
public:
    explicit Parser(std::string fileName) : FFileName(std::move(fileName)) {}

    Binding Parse(std::istream& in)
    {
        Binding b;
        std::string text;
        while (std::getline(in, text)) {
            ++FLine;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            const std::vector<std::string> w = Split(text);
            if (w.empty() || w[0][0] == '#')
                continue;
            const std::string& kw = w[0];
            if (kw == "unit") {
                Expect(w.size() == 2 && IsIdentifier(w[1]), "unit <Name>");
                Expect(b.unit.empty(), "the unit is named twice");
                b.unit = w[1];
            } else if (kw == "title") {
                b.title.push_back(Trim(text.substr(text.find("title") + 5)));
            } else if (kw == "target-namespace") {
                Expect(w.size() == 2, "target-namespace <URI|->");
                Expect(!b.hasNamespace, "the target namespace is given twice");
                Expect(w[1].find_first_of("\"\\") == std::string::npos, "a namespace URI holds no quote or backslash");
                b.hasNamespace = true;
                b.targetNamespace = w[1] == "-" ? "" : w[1];
            } else if (kw == "root") {
                Expect(w.size() == 3 && IsIdentifier(w[1]) && IsIdentifier(w[2]), "root <element> <Type>");
                Expect(b.rootType.empty(), "the root is given twice");
                b.rootElement = w[1];
                b.rootType = w[2];
            } else if (kw == "entry") {
                Expect(w.size() == 2 && IsIdentifier(w[1]), "entry <Function>");
                b.entry = w[1];
            } else if (kw == "node") {
                Expect(w.size() >= 3, "node <Type> <element>...");
                Expect(IsIdentifier(w[1]), "node type names must be identifiers");
                Expect(!b.Find(w[1]), "node type " + w[1] + " is given twice");
                NodeType t{w[1], {}, {}, FLine};
                for (std::size_t i = 2; i < w.size(); ++i) {
                    Expect(IsIdentifier(w[i]), "element names must be identifiers");
                    Expect(std::find(t.elements.begin(), t.elements.end(), w[i]) == t.elements.end(),
                           "element " + w[i] + " is listed twice");
                    t.elements.push_back(w[i]);
                }
                b.types.push_back(std::move(t));
            } else if (kw == "attribute" || kw == "text" || kw == "child") {
                Expect(!b.types.empty(), "contents follow their node line");
                const bool child = kw == "child";
                Expect(w.size() == (child ? 3u : 2u), child ? "child <element> <Type>" : kw + " <name>");
                Expect(IsIdentifier(w[1]) && (!child || IsIdentifier(w[2])), "names must be identifiers");
                Item item{kw == "attribute" ? ItemKind::Attribute : child ? ItemKind::Child : ItemKind::Text, w[1],
                          child ? w[2] : std::string(), FLine};
                b.types.back().items.push_back(std::move(item));
            } else {
                Fail("unknown statement '" + kw + "'");
            }
        }
        return b;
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
    static std::string Trim(const std::string& s)
    {
        const std::size_t from = s.find_first_not_of(" \t");
        const std::size_t to = s.find_last_not_of(" \t");
        return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
    }
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw DataError(FFileName + ":" + std::to_string(FLine) + ": " + message);
    }
    void Expect(bool condition, const std::string& message) const
    {
        if (!condition)
            Fail(message);
    }

    std::string FFileName;
    int FLine = 0;
};

// The whole file's consistency: the root, every child's node type and element, names that
// cannot clash, every node type and every element it lists in use.
void Check(const Binding& b, const std::string& fileName)
{
    auto fail = [&](int line, const std::string& message) {
        throw DataError(fileName + ":" + std::to_string(line) + ": " + message);
    };
    if (b.unit.empty())
        fail(0, "no unit line");
    if (!b.hasNamespace)
        fail(0, "no target-namespace line");
    if (b.rootType.empty())
        fail(0, "no root line");
    const NodeType* root = b.Find(b.rootType);
    if (!root)
        fail(0, "the root's node type " + b.rootType + " is not given");
    if (&b.types.front() != root)
        fail(root->line, "the root's node type comes first");
    if (std::find(root->elements.begin(), root->elements.end(), b.rootElement) == root->elements.end())
        fail(root->line, "node type " + root->name + " does not list the root element " + b.rootElement);
    if (ReservedNames.count(b.entry))
        fail(0, "the entry " + b.entry + " is a reserved name");

    // Which elements each node type is reached as.
    std::map<std::string, std::set<std::string>> reachedAs;
    reachedAs[root->name].insert(b.rootElement);
    for (const NodeType& t : b.types) {
        std::set<std::string> members;
        std::set<std::pair<bool, std::string>> contents;
        for (const Item& item : t.items) {
            if (!contents.insert({item.kind == ItemKind::Attribute, item.name}).second)
                fail(item.line, "node type " + t.name + " holds " + item.name + " twice");
            const bool setter = item.kind != ItemKind::Child;
            for (const std::string& member : setter ? std::vector<std::string>{item.name, "Set" + item.name}
                                                    : std::vector<std::string>{item.name}) {
                if (ReservedNames.count(member))
                    fail(item.line, "the accessor " + member + " would hide a member of the node classes");
                if (!members.insert(member).second)
                    fail(item.line, "node type " + t.name + " would declare " + member + " twice");
            }
            if (item.kind != ItemKind::Child)
                continue;
            const NodeType* child = b.Find(item.type);
            if (!child)
                fail(item.line, "node type " + item.type + " is not given");
            if (child == root)
                fail(item.line, "the root's node type stands below the root");
            if (std::find(child->elements.begin(), child->elements.end(), item.name) == child->elements.end())
                fail(item.line, "node type " + child->name + " does not list the element " + item.name);
            reachedAs[child->name].insert(item.name);
        }
    }
    for (const NodeType& t : b.types)
        for (const std::string& element : t.elements)
            if (!reachedAs[t.name].count(element))
                fail(t.line, "node type " + t.name + " lists " + element + ", which no content of that type is");
}

// ---------------------------------------------------------------------------------------
// Emitter
// ---------------------------------------------------------------------------------------

std::string Interface(const std::string& type) { return "IXML" + type; }
std::string Class(const std::string& type) { return "TXML" + type; }
std::string Literal(const std::string& s) { return "QStringLiteral(\"" + s + "\")"; }

std::string Banner(const std::string& source)
{
    return "// Generated by tools/xmlbindgen from " + source + ". Do not edit.\n";
}

bool HasChildren(const NodeType& t)
{
    return std::any_of(t.items.begin(), t.items.end(), [](const Item& i) { return i.kind == ItemKind::Child; });
}

std::string Getter(const Item& item)
{
    return item.kind == ItemKind::Child ? "std::shared_ptr<" + Interface(item.type) + "> " + item.name + "()"
                                        : "QString " + item.name + "()";
}

std::string Setter(const Item& item)
{
    return "void Set" + item.name + "(const QString& Value)";
}

std::string EmitHeader(const Binding& b, const std::string& source)
{
    std::ostringstream o;
    o << "#pragma once\n" << Banner(source);
    for (const std::string& line : b.title)
        o << "// " << line << "\n";
    o << "// One interface IXML<type> and one class TXML<type> per node type: the getters of its\n"
         "// contents in order, then the setters of its attributes and text elements. A getter reaches\n"
         "// its element by name or, when absent, appends it empty; an attribute's getter adds the\n"
         "// attribute empty when it is absent.\n"
         "#include \"Platform/xml/XMLBindingModel.h\"\n"
         "#include \"Platform/xml/XMLDoc.h\"\n\n"
         "#include <QStringView>\n\n"
         "#include <memory>\n\n"
      << "namespace " << b.unit << " {\n\n"
      << "// The root element's name and the namespace of every element (empty: none).\n"
      << "inline constexpr QStringView RootTagName = u\"" << b.rootElement << "\";\n"
      << "inline constexpr QStringView TargetNamespace = u\"" << b.targetNamespace << "\";\n\n";
    for (const NodeType& t : b.types)
        o << "class " << Interface(t.name) << ";\n";
    o << "\n";
    for (const NodeType& t : b.types) {
        o << "// Element" << (t.elements.size() > 1 ? "s" : "");
        for (const std::string& e : t.elements)
            o << " \"" << e << "\"";
        o << ".\nclass " << Interface(t.name) << " : public virtual IXMLNode {\npublic:\n";
        for (const Item& item : t.items)
            o << "    virtual " << Getter(item) << " = 0;\n";
        for (const Item& item : t.items)
            if (item.kind != ItemKind::Child)
                o << "    virtual " << Setter(item) << " = 0;\n";
        o << "};\n\n";
    }
    for (const NodeType& t : b.types) {
        o << "class " << Class(t.name) << " : public TXMLNode, public virtual " << Interface(t.name) << " {\npublic:\n"
          << "    using TXMLNode::TXMLNode;\n";
        if (HasChildren(t))
            o << "    void AfterConstruction() override;\n";
        for (const Item& item : t.items)
            o << "    " << Getter(item) << " override;\n";
        for (const Item& item : t.items)
            if (item.kind != ItemKind::Child)
                o << "    " << Setter(item) << " override;\n";
        o << "};\n\n";
    }
    if (!b.entry.empty())
        o << "// The root of a new, empty document (XML version \"1.0\").\n"
          << "std::shared_ptr<" << Interface(b.rootType) << "> " << b.entry << "();\n\n";
    o << "// The node types of this unit with their contents in order, as its data file gives them.\n"
         "const TXMLBindingModel& BindingModel();\n\n"
      << "} // namespace " << b.unit << "\n";
    return o.str();
}

std::string EmitSource(const Binding& b, const std::string& source)
{
    std::ostringstream o;
    o << Banner(source) << "#include \"" << std::filesystem::path(source).parent_path().string() << "/" << b.unit
      << ".h\"\n\n"
      << "namespace " << b.unit << " {\n";
    for (const NodeType& t : b.types) {
        const std::string c = Class(t.name);
        o << "\n";
        if (HasChildren(t)) {
            o << "void " << c << "::AfterConstruction()\n{\n";
            for (const Item& item : t.items)
                if (item.kind == ItemKind::Child)
                    o << "    RegisterChildNode(" << Literal(item.name) << ", XMLNodeClass<" << Class(item.type) << ">);\n";
            o << "    TXMLNode::AfterConstruction();\n}\n\n";
        }
        for (const Item& item : t.items) {
            o << (item.kind == ItemKind::Child ? "std::shared_ptr<" + Interface(item.type) + ">" : std::string("QString"))
              << " " << c << "::" << item.name << "()\n{\n    return ";
            switch (item.kind) {
            case ItemKind::Attribute: o << "AttributeText(" << Literal(item.name) << ")"; break;
            case ItemKind::Text: o << "ChildText(" << Literal(item.name) << ")"; break;
            case ItemKind::Child: o << "ChildNodeAs<" << Interface(item.type) << ">(" << Literal(item.name) << ")"; break;
            }
            o << ";\n}\n\n";
        }
        for (const Item& item : t.items) {
            if (item.kind == ItemKind::Child)
                continue;
            o << "void " << c << "::Set" << item.name << "(const QString& Value)\n{\n    "
              << (item.kind == ItemKind::Attribute ? "SetAttribute(" : "SetChildText(") << Literal(item.name)
              << ", Value);\n}\n\n";
        }
    }
    if (!b.entry.empty())
        o << "\nstd::shared_ptr<" << Interface(b.rootType) << "> " << b.entry << "()\n{\n"
          << "    const std::shared_ptr<TXMLDocument> document = NewXMLDocument(QStringLiteral(\"1.0\"));\n"
          << "    return std::dynamic_pointer_cast<" << Interface(b.rootType) << ">(\n"
          << "        document->GetDocBinding(RootTagName.toString(), XMLNodeClass<" << Class(b.rootType)
          << ">, TargetNamespace.toString()));\n}\n";
    o << "\nconst TXMLBindingModel& BindingModel()\n{\n"
         "    static const TXMLBindingModel model = [] {\n"
         "        using K = TXMLContentItem::TKind;\n"
         "        TXMLBindingModel m;\n"
      << "        m.RootElement = " << Literal(b.rootElement) << ";\n"
      << "        m.RootType = " << Literal(Class(b.rootType)) << ";\n"
      << "        m.TargetNamespace = TargetNamespace.toString();\n";
    for (const NodeType& t : b.types) {
        o << "        m.NodeTypes.append({" << Literal(Class(t.name)) << ", {";
        for (std::size_t i = 0; i < t.elements.size(); ++i)
            o << (i ? ", " : "") << Literal(t.elements[i]);
        o << "}, {\n";
        for (const Item& item : t.items) {
            o << "            {"
              << (item.kind == ItemKind::Attribute ? "K::Attribute" : item.kind == ItemKind::Text ? "K::Text" : "K::Child")
              << ", " << Literal(item.name) << ", "
              << (item.kind == ItemKind::Child ? Literal(Class(item.type)) : std::string("QString()")) << "},\n";
        }
        o << "        }});\n";
    }
    o << "        return m;\n"
         "    }();\n"
         "    return model;\n"
         "}\n\n"
      << "} // namespace " << b.unit << "\n";
    return o.str();
}

// The data file's path from the top of the tree ("Units/statistics/X.txt"), as the generated
// files name it and include their header by.
std::string SourceName(const std::filesystem::path& dataFile)
{
    const std::string path = std::filesystem::absolute(dataFile).lexically_normal().generic_string();
    const std::size_t units = path.rfind("/Units/");
    return units == std::string::npos ? dataFile.filename().string() : path.substr(units + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: xmlbindgen <data file> <output folder>\n";
        return 2;
    }
    const std::filesystem::path dataFile = argv[1];
    const std::filesystem::path outDir = argv[2];
    try {
        std::ifstream in(dataFile);
        if (!in)
            throw std::runtime_error("cannot read " + dataFile.string());
        const Binding binding = Parser(dataFile.string()).Parse(in);
        Check(binding, dataFile.string());
        // The build names the outputs after the data file.
        if (binding.unit != dataFile.stem().string())
            throw std::runtime_error(dataFile.string() + ": the unit must be named as its file, " + dataFile.stem().string());
        const std::string source = SourceName(dataFile);
        const std::string header = EmitHeader(binding, source);
        const std::string body = EmitSource(binding, source);
        WriteIfChanged(outDir / (binding.unit + ".h"), header);
        WriteIfChanged(outDir / (binding.unit + ".cpp"), body);
    } catch (const std::exception& e) {
        std::cerr << "xmlbindgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
