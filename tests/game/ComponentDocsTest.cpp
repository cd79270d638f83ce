// The designers' page of component types, docs/assets-components.md, lists exactly what the
// registry offers: every registered type and field, and nothing else.
//
// How the page is read: a "### A, B" heading opens the section of types A and B ("####" and
// "##" headings close it). In a section, a table whose header starts "| field |" lists fields of
// every type of the section; one whose header starts "| type | field |" names the type in its
// first column (a word such as "all three" or "both" means every type of the section). A field
// cell may name several fields that share a row: "`headTrans`, `bodyTrans`". The
// table whose header is "| type | what it does |" lists types without fields. Other tables
// (file keys, listener keys) are not fields.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/resources/ComponentRegistry.h"

namespace {

constexpr const char* DocsFile = QUIVER_TEST_DOCS_DIR "/assets-components.md";

struct DocumentedType {
    std::string where;  // the heading or table that names it, for messages
    std::set<std::string> fields;
};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "`name`" -> "name"; anything not wholly in backticks -> "".
std::string CodeName(const std::string& cell) {
    const std::string text = Trim(cell);
    if (text.size() < 3 || text.front() != '`' || text.back() != '`') return "";
    return text.substr(1, text.size() - 2);
}

// "`a`, `b`" -> {"a", "b"}: a row may give fields that share a description together.
std::vector<std::string> CodeNames(const std::string& cell) {
    std::vector<std::string> names;
    std::stringstream in(cell);
    for (std::string part; std::getline(in, part, ',');) names.push_back(CodeName(part));
    return names;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    return cells;
}

std::map<std::string, DocumentedType> ReadDocumentedTypes(std::istream& page) {
    enum class Table { None, Fields, TypedFields, FieldlessTypes };
    std::map<std::string, DocumentedType> types;
    std::vector<std::string> section;
    std::string heading;
    Table table = Table::None;
    bool inTable = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("#", 0) == 0) {
            section.clear();
            heading = line;
            if (line.rfind("### ", 0) == 0) {
                std::stringstream names(line.substr(4));
                for (std::string name; std::getline(names, name, ',');) {
                    name = Trim(name);
                    section.push_back(name);
                    types[name].where = "'" + line + "'";
                }
            }
        }
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (!inTable) {  // the header row
            inTable = true;
            table = Table::None;
            if (!cells.empty() && cells[0] == "field") table = Table::Fields;
            if (cells.size() > 1 && cells[0] == "type" && cells[1] == "field") table = Table::TypedFields;
            if (cells.size() > 1 && cells[0] == "type" && cells[1] == "what it does") table = Table::FieldlessTypes;
            continue;
        }
        if (line.rfind("|---", 0) == 0 || cells.empty()) continue;
        switch (table) {
            case Table::None:
                break;
            case Table::FieldlessTypes:
                types[CodeName(cells[0])].where = "the table of types without fields";
                break;
            case Table::Fields:
                for (const auto& type : section)
                    for (const auto& field : CodeNames(cells[0])) types[type].fields.insert(field);
                break;
            case Table::TypedFields: {
                const std::string named = CodeName(cells[0]);
                if (cells.size() < 2) break;
                for (const auto& field : CodeNames(cells[1])) {
                    if (!named.empty()) types[named].fields.insert(field);
                    for (const auto& type : section)
                        if (named.empty()) types[type].fields.insert(field);
                }
                break;
            }
        }
    }
    return types;
}

TEST(ComponentDocsTest, ThePageListsEveryRegisteredTypeAndFieldAndNothingElse) {
    Project::RegisterGameComponents();
    std::ifstream page(DocsFile);
    ASSERT_TRUE(page) << "cannot read " << DocsFile;
    const auto documented = ReadDocumentedTypes(page);

    std::set<std::string> registeredNames;
    for (const auto& type : Platform::ComponentRegistry::Global().Types()) {
        registeredNames.insert(type->Name());
        const auto found = documented.find(type->Name());
        if (found == documented.end()) {
            ADD_FAILURE() << "docs/assets-components.md does not list the component type '" << type->Name()
                          << "': add a '### " << type->Name() << "' section with a '| field | kind | default | "
                          << "what it does |' table of its fields (" << type->FieldNames()
                          << "), or, for a type without fields, a row in the table of types without fields";
            continue;
        }
        std::set<std::string> registeredFields;
        for (const auto& field : type->Fields()) {
            registeredFields.insert(field->Name());
            if (!found->second.fields.count(field->Name()))
                ADD_FAILURE() << "docs/assets-components.md: the field '" << field->Name() << "' of '" << type->Name()
                              << "' is missing: add a row | `" << field->Name()
                              << "` | kind | default | what it does | to the table under " << found->second.where;
        }
        for (const auto& field : found->second.fields)
            if (!registeredFields.count(field))
                ADD_FAILURE() << "docs/assets-components.md lists a field '" << field << "' of '" << type->Name()
                              << "' (under " << found->second.where << ") that the type does not register: remove "
                              << "the row, or register the field in " << type->Name() << "::Describe";
    }
    for (const auto& [name, type] : documented)
        if (!registeredNames.count(name))
            ADD_FAILURE() << "docs/assets-components.md describes a component type '" << name << "' (" << type.where
                          << ") that is not registered: remove it, or register the type in its module's "
                          << "Register...Components function";
}

// The reader itself: each kind of table, and that other tables are not taken for fields.
TEST(ComponentDocsTest, ThePageReaderKnowsItsTables) {
    std::istringstream page(R"(# Title
| type | what it does |
|---|---|
| `Bare` | no fields |

### Alpha, Beta
| type | field | kind |
|---|---|---|
| both | `shared` | number |
| `Beta` | `own` | number |

#### A sub-topic
| key | kind |
|---|---|
| `notAField` | text |

### Gamma
| field | kind |
|---|---|
| `speed` | number |
| `head`, `body` | reference |
)");
    const auto types = ReadDocumentedTypes(page);
    ASSERT_EQ(types.size(), 4u);
    EXPECT_TRUE(types.at("Bare").fields.empty());
    EXPECT_EQ(types.at("Alpha").fields, (std::set<std::string>{"shared"}));
    EXPECT_EQ(types.at("Beta").fields, (std::set<std::string>{"shared", "own"}));
    EXPECT_EQ(types.at("Gamma").fields, (std::set<std::string>{"speed", "head", "body"}));
}

}  // namespace
