// TableReader: loads the packaged tab-separated tables into one process-wide store keyed by table
// name and answers cell queries by row number and column name, with typed conversions.
//
// The cell rule: a cell that is empty, reads "undefined" or is missing (short row) takes the
// default row's cell (row 0) of the same column; row 0's own missing cells read "undefined".
// Queries on a table that is not stored return empty text, 0 rows or row 0 and log nothing.
// Typed getters throw TableFormatError (naming table, row and column) when the text is not a
// number of the required form. Main thread only; the store has no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/TableData.h"
#include "foundation/Decimal.h"

// A cell that is not a value of the form its reader needs.
class TableFormatError : public std::runtime_error {
public:
    TableFormatError(std::string table, int row, std::string column, std::string text, std::string expected);

    const std::string& Table() const { return m_table; }
    int Row() const { return m_row; }
    const std::string& Column() const { return m_column; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_table;
    int m_row;
    std::string m_column;
    std::string m_text;
};

class TableReader {
public:
    using Callback = std::function<void()>;

    // Loads the text resource at `path` (for example "Data/car") and stores it as table `name`.
    // A missing or empty resource stores nothing and does not call back. A name already stored
    // keeps the stored table, logs "table is exist.TableName=<name>" and calls back.
    static void Load(std::string_view path, const std::string& name, const Callback& callback = {});
    // The same from a text already in hand (the part of Load after the resource is read).
    static void LoadFromText(std::string_view text, const std::string& name, const Callback& callback = {});

    static void RemoveTable(std::string_view name);
    // Forgets every table (test isolation).
    static void Clear();

    static bool HasTable(std::string_view name);
    // The stored table, or nullptr.
    static const TableData* GetTable(std::string_view name);

    static int GetRowCount(std::string_view name);
    // Row number of the first row whose first cell equals `key`; 0 when none or not stored.
    static int FindRowIndex(std::string_view name, std::string_view key);
    static std::string GetTitle(std::string_view name);

    // The cell by the cell rule; empty text for a table not stored, a column it lacks or a row
    // number out of range.
    static std::string GetString(std::string_view name, int row, std::string_view column);
    // Integers of the text before the first "." (12.9 -> 12).
    static std::int32_t GetInt(std::string_view name, int row, std::string_view column);
    static std::int64_t GetLong(std::string_view name, int row, std::string_view column);
    static std::uint64_t GetULong(std::string_view name, int row, std::string_view column);
    static float GetFloat(std::string_view name, int row, std::string_view column);
    static double GetDouble(std::string_view name, int row, std::string_view column);
    // Exponent form when the text holds "e" or "E" (1.5e20), else the plain decimal form.
    static Decimal GetDecimal(std::string_view name, int row, std::string_view column);

    // The cell of the first row whose first cell equals `key`; empty text when no row matches.
    static std::string GetStringByKey(std::string_view name, std::string_view key, std::string_view column);
    // GetStringByKey parsed as a whole number of that type; 0 when it does not parse.
    static double GetDoubleByKey(std::string_view name, std::string_view key, std::string_view column);
    static float GetFloatByKey(std::string_view name, std::string_view key, std::string_view column);
    static std::int32_t GetIntByKey(std::string_view name, std::string_view key, std::string_view column);
    static std::int64_t GetLongByKey(std::string_view name, std::string_view key, std::string_view column);
};
