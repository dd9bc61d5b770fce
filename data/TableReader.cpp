// The table store and its cell queries.
#include "data/TableReader.h"

#include <map>
#include <optional>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "foundation/Context.h"
#include "foundation/NumberText.h"

namespace {

// Cell and RawCell return references, so the texts they give for a missing table or cell must
// outlive the call; these two constants do.
const std::string kEmpty;
const std::string kUndefined = "undefined";

// Every loaded table by name, created empty at first use and kept for the run.
struct TableStore {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    // Map nodes do not move, so a table keeps its address while others are added or removed.
    std::map<std::string, TableData, std::less<>> tables;
};
std::map<std::string, TableData, std::less<>>& Store() {
    return Context::Of<TableStore>().tables;
}

// The cell at (row, col) as written: "undefined" for a short row.
const std::string& RawCell(const TableData& t, int row, int col) {
    // The row is not checked here, so the caller must pass one that lies inside Rows; a col past
    // the end of the row is caught below.
    const auto& cells = t.Rows[static_cast<std::size_t>(row)].TableInner;
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : kUndefined;
}

// The cell rule: an empty or "undefined" cell of a later row reads row 0's cell.
const std::string& Cell(std::string_view name, int row, std::string_view column) {
    const TableData* t = TableReader::GetTable(name);
    if (t == nullptr) return kEmpty;
    const int col = t->ColumnIndex(column);
    // Past this check Rows holds at least one row, so the fallback below can read row 0. A table
    // with only a header gives empty text even for row 0.
    if (row < 0 || col < 0 || row >= static_cast<int>(t->Rows.size())) return kEmpty;
    const std::string& cell = RawCell(*t, row, col);
    // The fallback goes one step only. With "5" in row 0, a blank cell in row 3 reads "5"; if row
    // 0 is too short for the column, row 3 reads "undefined".
    if ((cell.empty() || cell == kUndefined) && row != 0) return RawCell(*t, 0, col);
    return cell;
}

template <typename T>
T Require(std::optional<T> value, std::string_view name, int row, std::string_view column,
          const std::string& text, const char* expected) {
    // The text is what Cell returned after its fallback, so the error can name row 3 while quoting
    // a cell of row 0.
    if (!value) throw TableFormatError(std::string(name), row, std::string(column), text, expected);
    return *value;
}

}  // namespace

// The base is built first, while the arguments are still whole; only then do the moves take them.
// A message reads: table "car" row 3 column "price": "abc" is not an int32 integer.
TableFormatError::TableFormatError(std::string table, int row, std::string column, std::string text,
                                   std::string expected)
    : std::runtime_error("table \"" + table + "\" row " + std::to_string(row) + " column \"" + column +
                         "\": \"" + text + "\" is not " + expected),
      m_table(std::move(table)),
      m_row(row),
      m_column(std::move(column)),
      m_text(std::move(text)) {}

void TableReader::Load(std::string_view path, const std::string& name, const Callback& callback) {
    if (path.find("UserLevelData") != std::string_view::npos) eng::Log::Info(path);
    const std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text || text->empty()) return;
    LoadFromText(*text, name, callback);
}

void TableReader::LoadFromText(std::string_view text, const std::string& name, const Callback& callback) {
    if (text.empty()) return;
    auto& store = Store();
    // The first table stored under a name wins, and the new text is not even parsed. To replace a
    // table, call RemoveTable first.
    if (store.find(name) != store.end()) {
        eng::Log::LWarn("table is exist.TableName=" + name);
    } else {
        store.emplace(name, TableData::Parse(text, name));
    }
    // Runs once the table is in the store, so the callback can query it. The test is needed
    // because calling an empty std::function throws.
    if (callback) callback();
}

void TableReader::RemoveTable(std::string_view name) {
    auto& store = Store();
    // Erasing destroys the table, so a pointer to it from GetTable dangles afterwards. An unknown
    // name is ignored.
    if (auto it = store.find(name); it != store.end()) store.erase(it);
}

void TableReader::Clear() {
    Store().clear();
}

bool TableReader::HasTable(std::string_view name) {
    return GetTable(name) != nullptr;
}

const TableData* TableReader::GetTable(std::string_view name) {
    auto& store = Store();
    auto it = store.find(name);
    return it == store.end() ? nullptr : &it->second;
}

int TableReader::GetRowCount(std::string_view name) {
    const TableData* t = GetTable(name);
    // The header is kept apart in Title and not counted, so valid row numbers run from 0 to this
    // count minus 1.
    return t ? static_cast<int>(t->Rows.size()) : 0;
}

int TableReader::FindRowIndex(std::string_view name, std::string_view key) {
    const TableData* t = GetTable(name);
    if (t == nullptr) return 0;
    for (const TableRow& row : t->Rows)
        if (!row.TableInner.empty() && row.TableInner[0] == key) return row.RowIndex;
    // This is also the number of a real row, so the result alone does not tell a miss from a match
    // in row 0.
    return 0;
}

std::string TableReader::GetTitle(std::string_view name) {
    const TableData* t = GetTable(name);
    return t ? t->Title.Title : std::string();
}

std::string TableReader::GetString(std::string_view name, int row, std::string_view column) {
    return Cell(name, row, column);
}

std::int32_t TableReader::GetInt(std::string_view name, int row, std::string_view column) {
    // A missing table, column or row reaches the parser as empty text, not as a case of its own.
    const std::string& text = Cell(name, row, column);
    return Require(NumberText::ParseInt32BeforePoint(text), name, row, column, text, "an int32 integer");
}

std::int64_t TableReader::GetLong(std::string_view name, int row, std::string_view column) {
    const std::string& text = Cell(name, row, column);
    return Require(NumberText::ParseInt64BeforePoint(text), name, row, column, text, "an int64 integer");
}

std::uint64_t TableReader::GetULong(std::string_view name, int row, std::string_view column) {
    const std::string& text = Cell(name, row, column);
    return Require(NumberText::ParseUInt64BeforePoint(text), name, row, column, text, "a uint64 integer");
}

float TableReader::GetFloat(std::string_view name, int row, std::string_view column) {
    const std::string& text = Cell(name, row, column);
    return Require(NumberText::ParseFloat(text), name, row, column, text, "a float number");
}

double TableReader::GetDouble(std::string_view name, int row, std::string_view column) {
    const std::string& text = Cell(name, row, column);
    return Require(NumberText::ParseDouble(text), name, row, column, text, "a double number");
}

Decimal TableReader::GetDecimal(std::string_view name, int row, std::string_view column) {
    const std::string& text = Cell(name, row, column);
    return Require(Decimal::TryParse(text), name, row, column, text, "a decimal number in range");
}

std::string TableReader::GetStringByKey(std::string_view name, std::string_view key,
                                        std::string_view column) {
    const TableData* t = GetTable(name);
    if (t == nullptr) return {};
    // The key is compared with the first cell as written, but the value goes through Cell. If "7"
    // matches row 2 and the wanted cell there is blank, row 0's cell is returned.
    for (const TableRow& row : t->Rows)
        if (!row.TableInner.empty() && row.TableInner[0] == key) return Cell(name, row.RowIndex, column);
    return {};
}

double TableReader::GetDoubleByKey(std::string_view name, std::string_view key, std::string_view column) {
    // Unlike GetDouble, text that does not parse gives 0 and no exception, so a 0 may also stand
    // for bad text.
    return NumberText::ParseDouble(GetStringByKey(name, key, column)).value_or(0.0);
}

float TableReader::GetFloatByKey(std::string_view name, std::string_view key, std::string_view column) {
    return NumberText::ParseFloat(GetStringByKey(name, key, column)).value_or(0.0f);
}

std::int32_t TableReader::GetIntByKey(std::string_view name, std::string_view key, std::string_view column) {
    // GetInt uses the BeforePoint parser; here the whole text is handed over, with no cut at a "."
    // requested.
    return NumberText::ParseInt32(GetStringByKey(name, key, column)).value_or(0);
}

std::int64_t TableReader::GetLongByKey(std::string_view name, std::string_view key, std::string_view column) {
    return NumberText::ParseInt64(GetStringByKey(name, key, column)).value_or(0);
}
